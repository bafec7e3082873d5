/*
 * Finds the tags of a page source one at a time and keeps a stack of the elements they leave open.
 * NextSourceTag looks for the next "<" that begins markup and fills a SourceTag with offsets into
 * the source; it keeps no state, so a caller goes on from Tag.End. OpenElements::Take expects
 * those tags in source order: a start tag first closes what it implies and is then pushed, an end
 * tag cuts the stack back. The name tables compare exactly, so they rely on the lower-case names
 * NextSourceTag produces.
 */
#include "html/viewer/HtmlSourceTags.h"

#include <algorithm>

namespace norlo {

namespace {

// Deeper nesting than this is not followed: what lies deeper is treated as text of the
// deepest element kept, which bounds the walk on a hostile page.
constexpr size_t kMaxOpenElements = 512;

bool IsAsciiLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

bool IsNameChar(char16_t C) {
  return IsAsciiLetter(C) || (C >= u'0' && C <= u'9') || C == u'-' || C == u'_' || C == u':';
}

char16_t Lower(char16_t C) {
  return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
}

bool OneOf(std::u16string_view Name, std::initializer_list<std::u16string_view> Names) {
  return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

bool IsRawTextElement(std::u16string_view Name) {
  return OneOf(Name, {u"script", u"style", u"textarea", u"title", u"xmp"});
}

// Start tags of these close an open paragraph.
bool ClosesParagraph(std::u16string_view Name) {
  return OneOf(Name, {u"p",       u"div",     u"ul",     u"ol",      u"dl",         u"table",
                      u"h1",      u"h2",      u"h3",     u"h4",      u"h5",         u"h6",
                      u"pre",     u"hr",      u"form",   u"address", u"blockquote", u"center",
                      u"section", u"article", u"header", u"footer",  u"nav",        u"aside",
                      u"figure",  u"li",      u"dd",     u"dt",      u"fieldset",   u"menu"});
}

// The position of the next ">" that ends a tag from From, outside quoted values.
size_t TagEnd(std::u16string_view S, size_t From, size_t Limit) {
  char16_t Quote = 0;
  for (size_t k = From; k < Limit; ++k) {
    const char16_t C = S[k];
    if (Quote) {
      if (C == Quote) Quote = 0;
    } else if (C == u'"' || C == u'\'') {
      // A quote opens a value only after "=" (with spaces between).
      size_t b = k;
      // Steps back over blanks to the character before the quote. In title = "a>b" that is "=", so
      // the ">" inside is skipped; in title=it's it is "t", so the apostrophe opens nothing.
      while (b > From &&
             (S[b - 1] == u' ' || S[b - 1] == u'\t' || S[b - 1] == u'\n' || S[b - 1] == u'\r'))
        --b;
      if (b > From && S[b - 1] == u'=') Quote = C;
    } else if (C == u'>') {
      return k;
    }
  }
  return std::u16string_view::npos;
}

}  // namespace

bool IsVoidElement(std::u16string_view Name) {
  return OneOf(
      Name, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link", u"meta",
             u"param", u"source", u"track", u"wbr", u"basefont", u"frame", u"isindex", u"keygen"});
}

bool NextSourceTag(std::u16string_view Source, size_t From, size_t Limit, SourceTag& Tag) {
  Limit = std::min(Limit, Source.size());
  for (size_t i = Source.find(u'<', From); i != std::u16string_view::npos && i < Limit;
       i = Source.find(u'<', i + 1)) {
    if (i + 1 >= Source.size()) return false;
    const char16_t Next = Source[i + 1];
    Tag = SourceTag{};
    Tag.Start = i;
    if (Next == u'!' || Next == u'?') {
      const bool Comment = Source.substr(i).starts_with(u"<!--");
      // The search starts after the opening dashes, so "<!-->" is not closed by its own two.
      const size_t Close = Comment ? Source.find(u"-->", i + 4) : Source.find(u'>', i + 2);
      // Markup that is never closed runs to the end of the source.
      Tag.End = Close == std::u16string_view::npos ? Source.size() : Close + (Comment ? 3 : 1);
      Tag.NameEnd = Tag.Start + 2;
      return true;
    }
    const bool Closing = Next == u'/';
    size_t n = i + (Closing ? 2 : 1);
    // In "a < b" or "</ " no letter follows, so the search goes on with the next "<".
    if (n >= Source.size() || !IsAsciiLetter(Source[n])) continue;  // a "<" of the text
    while (n < Source.size() && IsNameChar(Source[n])) Tag.Name.push_back(Lower(Source[n++]));
    Tag.NameEnd = n;
    Tag.Closing = Closing;
    // Limit only bounds where a tag starts. Its end is looked for in the whole source, so Tag.End
    // can lie past Limit.
    const size_t Gt = TagEnd(Source, n, Source.size());
    Tag.End = Gt == std::u16string_view::npos ? Source.size() : Gt + 1;
    Tag.SelfClosing = Gt != std::u16string_view::npos && Gt > n && Source[Gt - 1] == u'/';
    if (!Closing && IsRawTextElement(Tag.Name)) {
      // The element's text holds no tags: the walk goes on after its end tag.
      const std::u16string EndTag = u"</" + Tag.Name;
      size_t k = Tag.End;
      for (;;) {
        k = Source.find(u"</", k);
        if (k == std::u16string_view::npos) {
          Tag.End = Source.size();
          break;
        }
        bool Match = k + EndTag.size() <= Source.size();
        // The "</" has matched already, so the comparison starts at the name, ignoring ASCII case.
        for (size_t c = 2; Match && c < EndTag.size(); ++c)
          Match = Lower(Source[k + c]) == EndTag[c];
        if (Match) {
          // For "<title>A</title>" End becomes 8, the "<" of the end tag, not 7, the place after
          // the start tag.
          Tag.End = k;  // the end tag is the walk's next tag
          break;
        }
        k += 2;
      }
      Tag.SelfClosing = true;  // nothing of its content stays open
    }
    return true;
  }
  return false;
}

// Searches from the innermost element outwards and cuts the stack at the first match, dropping
// whatever was opened inside it. The name is tested before StopAt, and reaching a StopAt element
// first leaves the stack as it was.
void OpenElements::CloseNearest(std::u16string_view Name,
                                std::initializer_list<std::u16string_view> StopAt) {
  for (size_t k = FElements.size(); k-- > 0;) {
    if (FElements[k].Name == Name) {
      FElements.resize(k);
      return;
    }
    if (OneOf(FElements[k].Name, StopAt)) return;
  }
}

void OpenElements::Take(const SourceTag& Tag) {
  if (Tag.Name.empty()) return;
  const std::u16string& N = Tag.Name;
  if (Tag.Closing) {
    CloseNearest(N, {});
    return;
  }
  if (ClosesParagraph(N))
    CloseNearest(u"p", {u"td", u"th", u"table", u"li", u"div", u"blockquote", u"body", u"button",
                        u"dd", u"dt"});
  if (N == u"li") CloseNearest(u"li", {u"ul", u"ol", u"menu", u"dir", u"table"});
  if (N == u"dt" || N == u"dd") {
    // Each search stops at the other name, so it cannot pass an open dd to reach a dt further out.
    CloseNearest(u"dt", {u"dl", u"table", u"dd"});
    CloseNearest(u"dd", {u"dl", u"table", u"dt"});
  }
  if (N == u"td" || N == u"th") {
    CloseNearest(u"td", {u"tr", u"table", u"th"});
    CloseNearest(u"th", {u"tr", u"table", u"td"});
  }
  if (N == u"tr" || N == u"thead" || N == u"tbody" || N == u"tfoot") {
    // Cells go before their row, and rows before the sections below. Stopping at "table" keeps a
    // row of a nested table from closing the outer table's cell.
    CloseNearest(u"td", {u"tr", u"table"});
    CloseNearest(u"th", {u"tr", u"table"});
    CloseNearest(u"tr", {u"table"});
  }
  if (N == u"thead" || N == u"tbody" || N == u"tfoot")
    for (std::u16string_view Section : {u"thead", u"tbody", u"tfoot"})
      CloseNearest(Section, {u"table"});
  if (N == u"option") CloseNearest(u"option", {u"select", u"datalist"});
  // The implied closing above has happened by now, so an hr still ends an open paragraph although
  // it is never pushed itself.
  if (Tag.SelfClosing || IsVoidElement(N) || FElements.size() >= kMaxOpenElements) return;
  FElements.push_back(Element{N, Tag.Start, Tag.End});
}

}  // namespace norlo
