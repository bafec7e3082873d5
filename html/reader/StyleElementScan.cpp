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
      Found.push_back({i, Body, End});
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
