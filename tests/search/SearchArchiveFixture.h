// An archive written by the test and indexed through the real zip component
// and compression library, as the browser indexes it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "search/ArchiveIndexer.h"
#include "search/Searcher.h"
#include "tests/support/zip/TempZipFile.h"

namespace norlo::search::test {

// Member name and content.
using Members = std::vector<std::pair<std::string, std::string>>;

class IndexedArchive {
 public:
  explicit IndexedArchive(const Members& Pages, ArchiveIndexLimits Limits = {});

  const ArchiveIndexResult& Result() const { return FResult; }
  const SearchIndex& Index() const { return *FResult.Index; }
  std::vector<SearchHit> Search(const std::string& Query) const { return FSearcher->Search(Query); }

 private:
  std::unique_ptr<testing::TempZipFile> FFile;
  ArchiveIndexResult FResult;
  std::unique_ptr<Searcher> FSearcher;
};

// A page with a title and a body.
std::string TitledPage(const std::string& Title, const std::string& Body);

// Options that find the compression library in the build's output folder.
ArchiveIndexOptions TestIndexOptions();

// "kind target", e.g. "heading Functions.html#open", for comparing rankings.
std::string Describe(const SearchHit& Hit);
std::vector<std::string> Describe(const std::vector<SearchHit>& Hits);

}  // namespace norlo::search::test
