// Text to rules: the same bytes read as a linked sheet, as the body of a
// style element and as a style attribute. The linked sheet is also recorded and
// done again on a second list, which must end up as the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "html/reader/DocumentDecoder.h"
#include "html/styles/RecordedSheet.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/StyleSheetParser.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TProperties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  using namespace norlo;
  const std::u16string Text =
      DecodeDocumentBytes(std::string_view(reinterpret_cast<const char*>(Data), Size));
  const int Mode = Size > 0 ? Data[0] % 3 : 0;
  const std::u16string BasePath = Mode == 0   ? u""
                                  : Mode == 1 ? u"C:\\docs\\css\\"
                                              : u"http://host/css/";

  {
    // Sometimes the lists have taken sequence numbers already and have little budget
    // left, as a page's list has after its own sheets.
    const bool Used = Size > 1 && Data[1] % 2 == 1;
    THtmlStyleList Read, Replayed;
    for (THtmlStyleList* Styles : {&Read, &Replayed}) {
      if (!Used) continue;
      Styles->SeqNo = 97;
      Styles->Budget = StyleBudget(static_cast<std::int64_t>(Size) * 40);
    }
    StyleSheetParser::ParseLinkedSheet(Read, Text, BasePath);
    if (const auto Sheet = RecordedSheet::Record(Replayed, Text, BasePath)) {
      Sheet->ReplayInto(Replayed, nullptr);
      if (!Read.SameRulesAs(Replayed)) std::abort();
    }
  }
  {
    THtmlStyleList Styles;
    std::size_t Pos = 0;
    const auto Next = [&]() -> char16_t { return Pos < Text.size() ? Text[Pos++] : u'\0'; };
    const auto Peek = [&]() -> char16_t { return Pos < Text.size() ? Text[Pos] : u'\0'; };
    // Each stop at a "<" hands back to the page; the next style element
    // starts after it, as a page full of them would.
    for (int Elements = 0; Elements < 64 && Pos < Text.size(); ++Elements) {
      char16_t Ch = u'>';
      StyleSheetParser::ParseStyleSheet(Styles, Ch, Next, false, u"", Peek);
    }
  }
  {
    TProperties Props;
    StyleSheetParser::ParseStyleAttribute(Text, Props);
  }
  return 0;
}
