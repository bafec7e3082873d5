#include "html/reader/StyleElementScan.h"

#include <array>

#include "platform/AsciiCase.h"
#include "platform/FindCodeUnit.h"

namespace norlo {

namespace {

bool IsAsciiLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// Whether Doc holds Name at At, in any case.
bool NameAt(std::u16string_view Doc, std::size_t At, std::u16string_view Name) {
  return At <= Doc.size() && platform::AsciiStartsWithIgnoreCase(Doc.substr(At), Name);
}

// Whether the tag name that starts at At is exactly Name.
bool TagNameIs(std::u16string_view Doc, std::size_t At, std::u16string_view Name) {
  return NameAt(Doc, At, Name) &&
         (At + Name.size() == Doc.size() || !IsAsciiLetter(Doc[At + Name.size()]));
}

// The "<" of the end tag of Name from At on, or the end of the text.
std::size_t EndTagFrom(std::u16string_view Doc, std::size_t At, std::u16string_view Name) {
  for (std::size_t i = platform::FindCodeUnit(Doc, u'<', At); i != std::u16string_view::npos;
       i = platform::FindCodeUnit(Doc, u'<', i + 1))
    if (i + 1 < Doc.size() && Doc[i + 1] == u'/' && TagNameIs(Doc, i + 2, Name)) return i;
  return Doc.size();
}

// The position after the ">" that closes the tag begun at At; quoted values
// may hold ">".
std::size_t TagEndFrom(std::u16string_view Doc, std::size_t At) {
  char16_t Quote = 0;
  for (std::size_t i = At; i < Doc.size(); ++i) {
    const char16_t C = Doc[i];
    if (Quote != 0) {
      if (C == Quote) Quote = 0;
    } else if (C == u'"' || C == u'\'') {
      Quote = C;
    } else if (C == u'>') {
      return i + 1;
    }
  }
  return Doc.size();
}

bool IsTagBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f' || C == u'/';
}

// The value of attribute Name in the start tag Tag (after its name, up to its ">"),
// quoted or not; nothing when the tag has none.
std::optional<std::u16string> AttributeOf(std::u16string_view Tag, std::u16string_view Name) {
  std::size_t i = 0;
  while (i < Tag.size()) {
    while (i < Tag.size() && IsTagBlank(Tag[i])) ++i;
    const std::size_t NameAtI = i;
    while (i < Tag.size() && !IsTagBlank(Tag[i]) && Tag[i] != u'=' && Tag[i] != u'>') ++i;
    const std::u16string_view Found = Tag.substr(NameAtI, i - NameAtI);
    if (Found.empty()) return std::nullopt;  // the ">"
    while (i < Tag.size() && IsTagBlank(Tag[i]) && Tag[i] != u'/') ++i;
    std::u16string Value;
    if (i < Tag.size() && Tag[i] == u'=') {
      ++i;
      while (i < Tag.size() && IsTagBlank(Tag[i]) && Tag[i] != u'/') ++i;
      if (i < Tag.size() && (Tag[i] == u'"' || Tag[i] == u'\'')) {
        const char16_t Quote = Tag[i++];
        const std::size_t Start = i;
        while (i < Tag.size() && Tag[i] != Quote) ++i;
        Value.assign(Tag.substr(Start, i - Start));
        if (i < Tag.size()) ++i;
      } else {
        const std::size_t Start = i;
        while (i < Tag.size() && !IsTagBlank(Tag[i]) && Tag[i] != u'>') ++i;
        Value.assign(Tag.substr(Start, i - Start));
      }
    }
    if (Found.size() == Name.size() && platform::AsciiStartsWithIgnoreCase(Found, Name))
      return Value;
  }
  return std::nullopt;
}

}  // namespace

std::vector<StyleElementText> FindStyleElements(std::u16string_view Doc, std::size_t From,
                                                std::size_t MaxCount) {
  static constexpr std::array<std::u16string_view, 4> RawText = {u"script", u"textarea", u"xmp",
                                                                 u"title"};
  std::vector<StyleElementText> Found;
  std::size_t i =
      From < Doc.size() ? platform::FindCodeUnit(Doc, u'<', From) : std::u16string_view::npos;
  while (i != std::u16string_view::npos && Found.size() < MaxCount) {
    std::size_t Next = i + 1;
    // The names looked for are told apart by their first letter before they are compared.
    const char16_t First = i + 1 < Doc.size() ? platform::AsciiToLower(Doc[i + 1]) : u'\0';
    if (First == u'!' && NameAt(Doc, i, u"<!--")) {
      const std::size_t End = Doc.find(u"-->", i + 4);
      if (End == std::u16string_view::npos) break;
      Next = End + 3;
    } else if (First == u'p' && TagNameIs(Doc, i + 1, u"plaintext")) {
      break;
    } else if (First == u's' && TagNameIs(Doc, i + 1, u"style")) {
      const std::size_t Body = TagEndFrom(Doc, i + 6);
      const std::size_t End = EndTagFrom(Doc, Body, u"style");
      Found.push_back({i, Body, End, AttributeOf(Doc.substr(i + 6, Body - i - 6), u"media")});
      Next = End;
    } else if (IsAsciiLetter(First) || First == u'/') {
      // Any other tag is passed whole, so that a "<" in a quoted value starts nothing.
      Next = TagEndFrom(Doc, i + 1);
      for (const std::u16string_view Name : RawText)
        if (Name.front() == First && TagNameIs(Doc, i + 1, Name)) {
          Next = EndTagFrom(Doc, Next, Name);
          break;
        }
    }
    if (Next >= Doc.size()) break;
    i = platform::FindCodeUnit(Doc, u'<', Next);
  }
  return Found;
}

}  // namespace norlo
