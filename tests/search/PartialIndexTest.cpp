// Indexes of the pages read so far, handed over while an archive is read:
// when they come, what they hold, and that the index being built goes on
// unchanged.
#include <gtest/gtest.h>

#include "tests/search/SearchArchiveFixture.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::search::test {
namespace {

TEST(PartialIndexTest, SnapshotsComeAsThePagesDoubleAndAnswerFromTheirPages) {
  testing::ZipWriter Zip;
  for (int K = 0; K < 300; ++K)
    Zip.Add("p" + std::to_string(K) + ".html",
            "<h1 id=h>Page" + std::to_string(K) + "</h1><p>common words");
  const testing::TempZipFile File(Zip.Build());
  ArchiveIndexOptions Options = TestIndexOptions();
  Options.FirstSnapshotPages = 50;
  std::vector<std::size_t> Sizes;
  Options.OnSnapshot = [&](std::unique_ptr<SearchIndex> Partial) {
    ASSERT_TRUE(Partial && Partial->Finished());
    Sizes.push_back(Partial->PageCount());
    const Searcher Search(*Partial);
    // Its last page is found, the next one is not there yet.
    EXPECT_EQ(Search.Search("page" + std::to_string(Partial->PageCount() - 1) + " ").size(), 1u);
    EXPECT_TRUE(Search.Search("page" + std::to_string(Partial->PageCount()) + " ").empty());
    EXPECT_EQ(Search.Search("common ", {.MaxTextHits = 1000}).size(), Partial->PageCount());
  };
  const ArchiveIndexResult Result = IndexArchive(File.Path(), Options);
  EXPECT_EQ(Sizes, (std::vector<std::size_t>{50, 100, 200}));
  ASSERT_TRUE(Result.Index);
  EXPECT_EQ(Result.Index->PageCount(), 300u);
  const ArchiveIndexResult Plain = IndexArchive(File.Path(), TestIndexOptions());
  EXPECT_EQ(Describe(Searcher(*Result.Index).Search("page299")),
            Describe(Searcher(*Plain.Index).Search("page299")));
  EXPECT_EQ(Result.Index->TermCount(), Plain.Index->TermCount());
}

}  // namespace
}  // namespace norlo::search::test
