/*
 * Packs a test's pages into a temporary zip file, indexes that file and sets up a searcher on the
 * result; hits are turned into short strings so that whole rankings can be compared.
 */
#include "tests/search/SearchArchiveFixture.h"

#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::search::test {

ArchiveIndexOptions TestIndexOptions() {
  ArchiveIndexOptions Options;
  const std::string BinDir = NORLO_TEST_BIN_DIR;
  // Widens byte by byte, so the folder's path must be plain ASCII.
  Options.LibraryFolder = std::u16string(BinDir.begin(), BinDir.end());
  return Options;
}

IndexedArchive::IndexedArchive(const Members& Pages, ArchiveIndexLimits Limits) {
  testing::ZipWriter Writer;
  for (const auto& [Name, Content] : Pages) Writer.Add(Name, Content);
  FFile = std::make_unique<testing::TempZipFile>(Writer.Build());
  ArchiveIndexOptions Options = TestIndexOptions();
  Options.Limits = Limits;
  FResult = IndexArchive(FFile->Path(), Options);
  EXPECT_TRUE(FResult.Index) << FResult.Error;
  // Index() and the searcher both dereference this pointer, so after a failed run, already
  // recorded above, an empty index takes its place and the test can go on.
  if (!FResult.Index) FResult.Index = std::make_unique<SearchIndex>();
  FSearcher = std::make_unique<Searcher>(*FResult.Index);
}

std::string TitledPage(const std::string& Title, const std::string& Body) {
  return "<html><head><title>" + Title + "</title></head><body>" + Body + "</body></html>";
}

std::string Describe(const SearchHit& Hit) {
  return std::string(HitKindName(Hit.Found)) + " " + platform::EncodeUtf8(Hit.Target());
}

std::vector<std::string> Describe(const std::vector<SearchHit>& Hits) {
  std::vector<std::string> Out;
  for (const SearchHit& Hit : Hits) Out.push_back(Describe(Hit));
  return Out;
}

}  // namespace norlo::search::test
