// Bytes as a page the search indexes: the part before the first zero byte is
// the page, the rest the text of every sheet it links. The page's text,
// headings and anchors go into an index of their own, whose symbols and
// hits are then looked up by words of every kind.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/CodePages.h"
#include "search/HiddenSelectors.h"
#include "search/PageTextExtractor.h"
#include "search/SearchIndex.h"
#include "search/Searcher.h"

namespace {

using namespace norlo::search;

constexpr const char* Queries[] = {"a",   "show", "get",         "\"the a\"", "init",
                                   "a_b", "a::b", "Widget.show", "vecins",    "index-"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  const std::size_t Zero = Bytes.find('\0');
  const std::string_view Page = Bytes.substr(0, Zero);
  HiddenSelectors Sheet;
  if (Zero != std::string_view::npos)
    Sheet.AddSheet(norlo::platform::DecodeUtf8Lenient(Bytes.substr(Zero + 1)));
  const PageTextResult Read =
      ExtractPageText(std::span(reinterpret_cast<const std::uint8_t*>(Page.data()), Page.size()),
                      {}, [&](std::u16string_view) { return &Sheet; });
  if (!Read.Parsed) return 0;
  SearchIndex Index;
  Index.AddPage("docs/page.html", Read.Page);
  Index.AddPage("docs/m.html", Read.Page);
  Index.Finish();
  const Searcher Search(Index);
  for (const char* Query : Queries) Search.Search(Query);
  return 0;
}
