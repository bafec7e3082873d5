#include "html/viewer/HtmlClipFragment.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "html/viewer/HtmlSourceTags.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr std::u16string_view kCharsetMeta = u"<meta charset=\"utf-8\">";
// The longest character reference looked for around a cut ("&thetasym;", "&#x10FFFF;").
constexpr size_t kMaxReferenceLength = 12;

bool IsReferenceChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
         c == u'#';
}

// A cut at Pos keeps no half of a tag or of a character reference: inside either, it
// moves back to where that starts.
size_t CutOutsideMarkup(std::u16string_view D, size_t Pos) {
  for (size_t k = Pos; k-- > 0;) {
    if (D[k] == u'>') break;
    if (D[k] == u'<') return k;
  }
  for (size_t k = Pos, n = 0; k-- > 0 && n < kMaxReferenceLength; ++n) {
    if (D[k] == u'&') return k;
    if (!IsReferenceChar(D[k])) break;
  }
  return Pos;
}

// The end moves back over white space and tags to the last character of text, but never
// to the first selected character or before it.
size_t EndAtLastText(std::u16string_view Source, size_t S, size_t E) {
  size_t Cut = std::min(S + 1, E);
  for (size_t k = E; k > S + 1;) {
    const char16_t c = Source[k - 1];
    if (c >= 1 && c <= 32) {
      --k;
      continue;
    }
    if (c == u'>') {
      const size_t Open = Source.substr(0, k - 1).rfind(u'<');
      if (Open == std::u16string_view::npos || Open <= S) break;
      k = Open;
      continue;
    }
    Cut = k;
    break;
  }
  if (Cut == S + 1 && S < Source.size() && Source[S] == u'<') Cut = S;
  return Cut;
}

// Declarations for an attribute value: quotes and ampersands as references.
std::u16string AttributeText(std::u16string_view Text) {
  std::u16string Out;
  for (const char16_t c : Text) {
    if (c == u'"')
      Out += u"&quot;";
    else if (c == u'&')
      Out += u"&amp;";
    else
      Out.push_back(c);
  }
  return Out;
}

bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Where the value of a tag's style attribute lies: [Begin, End) in the tag's text,
// Quote the character round it (0 unquoted). False when the tag has none.
struct AttributeValue {
  size_t Begin = 0, End = 0;
  char16_t Quote = 0;
};

bool FindStyleValue(std::u16string_view Tag, size_t From, AttributeValue& Value) {
  size_t k = From;
  while (k < Tag.size()) {
    while (k < Tag.size() && (IsSpace(Tag[k]) || Tag[k] == u'/')) ++k;
    if (k >= Tag.size() || Tag[k] == u'>') return false;
    const size_t NameBegin = k;
    while (k < Tag.size() && !IsSpace(Tag[k]) && Tag[k] != u'=' && Tag[k] != u'>' && Tag[k] != u'/')
      ++k;
    const bool IsStyle = platform::AsciiLowerCase(Tag.substr(NameBegin, k - NameBegin)) == u"style";
    size_t v = k;
    while (v < Tag.size() && IsSpace(Tag[v])) ++v;
    if (v >= Tag.size() || Tag[v] != u'=') continue;
    ++v;
    while (v < Tag.size() && IsSpace(Tag[v])) ++v;
    AttributeValue Found;
    if (v < Tag.size() && (Tag[v] == u'"' || Tag[v] == u'\'')) {
      Found.Quote = Tag[v];
      Found.Begin = v + 1;
      const size_t Close = Tag.find(Found.Quote, Found.Begin);
      Found.End = Close == std::u16string_view::npos ? Tag.size() : Close;
      k = Close == std::u16string_view::npos ? Tag.size() : Close + 1;
    } else {
      Found.Begin = v;
      while (v < Tag.size() && !IsSpace(Tag[v]) && Tag[v] != u'>') ++v;
      Found.End = v;
      k = v;
    }
    if (IsStyle) {
      Value = Found;
      return true;
    }
  }
  return false;
}

// A start tag with Styles put in front of its own style attribute's declarations (which
// so keep the last word), or in a style attribute of its own.
std::u16string StartTagWithStyles(std::u16string_view Source, const SourceTag& Tag,
                                  const std::u16string& Styles) {
  const std::u16string_view Text = Source.substr(Tag.Start, Tag.End - Tag.Start);
  if (Styles.empty()) return std::u16string(Text);
  const size_t NameEnd = Tag.NameEnd - Tag.Start;
  AttributeValue Value;
  if (!FindStyleValue(Text, NameEnd, Value)) {
    std::u16string Out(Text.substr(0, NameEnd));
    Out += u" style=\"" + AttributeText(Styles) + u"\"";
    Out += Text.substr(NameEnd);
    return Out;
  }
  std::u16string Own(Text.substr(Value.Begin, Value.End - Value.Begin));
  std::u16string Out(Text.substr(0, Value.Quote ? Value.Begin - 1 : Value.Begin));
  Out += u"\"" + AttributeText(Styles) + u"; ";
  // The page's own value as it was written, its quotes now written as references.
  for (const char16_t c : Own) {
    if (c == u'"')
      Out += u"&quot;";
    else
      Out.push_back(c);
  }
  Out += u"\"";
  Out += Text.substr(Value.Quote && Value.End < Text.size() ? Value.End + 1 : Value.End);
  return Out;
}

bool OutsideBody(std::u16string_view Name) {
  return Name == u"html" || Name == u"head" || Name == u"body";
}

std::u16string Ascii(std::string_view Text) {
  return std::u16string(Text.begin(), Text.end());
}

std::u16string HexColor(platform::Color C) {
  const platform::Color Rgb = platform::ResolveColor(C);
  char Buffer[8];
  std::snprintf(Buffer, sizeof Buffer, "#%02x%02x%02x", Rgb & 0xFF, (Rgb >> 8) & 0xFF,
                (Rgb >> 16) & 0xFF);
  return Ascii(Buffer);
}

// A family list as CSS writes it: names quoted, generic families bare.
std::u16string FamilyList(std::u16string_view Families) {
  std::u16string Out;
  size_t From = 0;
  while (From <= Families.size()) {
    size_t Comma = Families.find(u',', From);
    if (Comma == std::u16string_view::npos) Comma = Families.size();
    std::u16string Name;
    for (const char16_t c : Families.substr(From, Comma - From))
      if (c != u'"' && c != u'\'' && c != u';' && c != u'\\') Name.push_back(c);
    while (!Name.empty() && IsSpace(Name.back())) Name.pop_back();
    while (!Name.empty() && IsSpace(Name.front())) Name.erase(Name.begin());
    if (!Name.empty()) {
      if (!Out.empty()) Out += u", ";
      const std::u16string Lower = platform::AsciiLowerCase(Name);
      const bool Generic = Lower == u"serif" || Lower == u"sans-serif" || Lower == u"monospace" ||
                           Lower == u"cursive" || Lower == u"fantasy" || Lower == u"system-ui";
      Out += Generic ? Lower : u"\"" + Name + u"\"";
    }
    From = Comma + 1;
  }
  return Out;
}

}  // namespace

std::u16string CssDeclarationsFor(std::u16string_view Element,
                                  const platform::FontDescription& Font, platform::Color Text,
                                  platform::Color Background) {
  const auto OneOf = [Element](std::initializer_list<std::u16string_view> Names) {
    return std::find(Names.begin(), Names.end(), Element) != Names.end();
  };
  const bool BoldByItself =
      OneOf({u"b", u"strong", u"th", u"h1", u"h2", u"h3", u"h4", u"h5", u"h6", u"dt"});
  const bool ItalicByItself = OneOf({u"i", u"em", u"cite", u"var", u"dfn", u"address"});
  const bool UnderlinedByItself = OneOf({u"u", u"ins", u"a"});
  const bool StruckByItself = OneOf({u"s", u"strike", u"del"});
  std::u16string Out;
  const std::u16string Families = FamilyList(Font.family);
  if (!Families.empty()) Out += u"font-family: " + Families + u"; ";
  // A negative height asks for the character height, which is what CSS sizes.
  const int Size = Font.height < 0 ? -Font.height : Font.height;
  if (Size > 0) Out += u"font-size: " + Ascii(std::to_string(Size)) + u"px; ";
  if (Font.IsBold() != BoldByItself)
    Out += Font.IsBold() ? u"font-weight: bold; " : u"font-weight: normal; ";
  if (Font.italic != ItalicByItself)
    Out += Font.italic ? u"font-style: italic; " : u"font-style: normal; ";
  if (Font.underline != UnderlinedByItself || Font.strikeOut != StruckByItself) {
    Out += u"text-decoration:";
    if (Font.underline) Out += u" underline";
    if (Font.strikeOut) Out += u" line-through";
    if (!Font.underline && !Font.strikeOut) Out += u" none";
    Out += u"; ";
  }
  if (Text != platform::kColorNone) Out += u"color: " + HexColor(Text) + u"; ";
  if (Background != platform::kColorNone)
    Out += u"background-color: " + HexColor(Background) + u"; ";
  while (!Out.empty() && Out.back() == u' ') Out.pop_back();
  if (!Out.empty() && Out.back() == u';') Out.pop_back();
  return Out;
}

std::u16string BuildHtmlClipFragment(std::u16string_view Source, HtmlClipSelection Selection,
                                     const HtmlClipStyles& StylesAfter) {
  const size_t Length = Source.size();
  size_t S = Selection.StartSource < 0
                 ? 0
                 : std::min<size_t>(static_cast<size_t>(Selection.StartSource), Length);
  size_t E = Selection.EndSource < 0
                 ? Length
                 : std::min<size_t>(static_cast<size_t>(Selection.EndSource), Length);
  S = CutOutsideMarkup(Source, S);
  E = CutOutsideMarkup(Source, std::max(E, S));
  E = std::max(E, S);
  const size_t Cut = EndAtLastText(Source, S, E);

  // A tag that starts before S ends before it as well (the cut moved S out of tags),
  // except a raw-text element's, which holds its text.
  OpenElements Open;
  SourceTag Tag;
  for (size_t At = 0; NextSourceTag(Source, At, S, Tag) && Tag.End <= S; At = Tag.End)
    Open.Take(Tag);

  const auto Styles = [&](const SourceTag& T) {
    if (!StylesAfter || T.Closing || T.Name.empty() || IsVoidElement(T.Name) || OutsideBody(T.Name))
      return std::u16string();
    const size_t Next = Source.find(u'<', T.End);
    const size_t NextTag = Next == std::u16string_view::npos ? Length : Next;
    return StylesAfter(T.Name, static_cast<int>(std::min<size_t>(T.End, INT32_MAX)),
                       static_cast<int>(std::min<size_t>(NextTag, INT32_MAX)));
  };

  std::u16string D(kCharsetMeta);
  for (const OpenElements::Element& Element : Open.Elements()) {
    if (OutsideBody(Element.Name)) continue;
    SourceTag Start;
    if (!NextSourceTag(Source, Element.TagStart, Element.TagStart + 1, Start)) continue;
    D += StartTagWithStyles(Source, Start, Styles(Start));
  }
  size_t At = S;
  while (At < Cut) {
    if (!NextSourceTag(Source, At, Cut, Tag)) {
      D += Source.substr(At, Cut - At);
      break;
    }
    D += Source.substr(At, Tag.Start - At);
    const size_t TagEnd = std::min(Tag.End, Cut);
    const std::u16string Lowered = platform::AsciiLowerCase(
        Source.substr(Tag.Start, std::min<size_t>(TagEnd - Tag.Start, 10)));
    if (Tag.Name == u"meta" || Lowered.starts_with(u"<!doctype")) {
      // The page's own meta elements and doctype stay behind.
    } else if (!Tag.Closing && !Tag.Name.empty() && Tag.End <= Cut) {
      D += StartTagWithStyles(Source, Tag, Styles(Tag));
    } else {
      D += Source.substr(Tag.Start, TagEnd - Tag.Start);
    }
    if (Tag.End <= Cut) Open.Take(Tag);
    At = TagEnd;
  }
  const auto& Still = Open.Elements();
  for (size_t k = Still.size(); k-- > 0;)
    if (!OutsideBody(Still[k].Name)) D += u"</" + Still[k].Name + u">";
  return D;
}

}  // namespace norlo
