// Bytes as a search index's records, the way a damaged or hostile cache file
// offers them once its checksum is sealed: the layout is read, the records
// are checked, and an index that opens answers queries of every kind (words,
// prefixes, phrases), which reach its pages, headings, anchors, dictionary,
// words and postings. The same bytes also go through the whole file reader.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "search/IndexCacheFile.h"
#include "search/IndexImage.h"
#include "search/Searcher.h"

namespace {

using namespace norlo::search;

constexpr const char* Queries[] = {"a", "ab",  "b c",  "\"a b\"", "\"a b c\"",
                                   "z", "a_b", "a::b", "abc"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  IndexCacheFile::Decode(std::string_view(reinterpret_cast<const char*>(Data), Size),
                         ArchiveStamp{1, 2});

  // The records start aligned, as in the copy of a cache file.
  std::vector<std::uint64_t> Aligned((Size + 7) / 8);
  if (Size > 0) std::memcpy(Aligned.data(), Data, Size);
  const std::optional<IndexSections> Sections =
      ReadIndexImage(std::string_view(reinterpret_cast<const char*>(Aligned.data()), Size));
  if (!Sections) return 0;
  const std::unique_ptr<SearchIndex> Index = SearchIndex::Open(*Sections, nullptr);
  if (!Index) return 0;
  const Searcher Search(*Index);
  for (const char* Query : Queries) Search.Search(Query);
  return 0;
}
