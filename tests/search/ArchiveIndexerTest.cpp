// Indexing whole archives: which members become pages, and hostile members
// kept within their caps.
#include <gtest/gtest.h>

#include "tests/search/SearchArchiveFixture.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::search::test {
namespace {

TEST(ArchiveIndexerTest, IndexesHtmlMembersOnly) {
  // The extension decides, in either letter case; the style sheet, the text file and the folder
  // entry give no page. Pages keep the order of their members, and a page's name includes its
  // folder.
  const IndexedArchive Archive(Members{{"a.html", "<p>alpha"},
                                       {"docs/B.HTM", "<p>beta"},
                                       {"style.css", "p { gamma: 1 }"},
                                       {"notes.txt", "delta"},
                                       {"folder/", ""}});
  ASSERT_EQ(Archive.Index().PageCount(), 2u);
  EXPECT_EQ(Archive.Index().PageAt(0).Name, "a.html");
  EXPECT_EQ(Archive.Index().PageAt(1).Name, "docs/B.HTM");
  EXPECT_TRUE(Archive.Search("gamma").empty());
  EXPECT_EQ(Describe(Archive.Search("beta")), std::vector<std::string>{"text docs/B.HTM"});
}

TEST(ArchiveIndexerTest, LinkedSheetsHideTheirBlocksFromThePageText) {
  const std::string Page =
      "<link rel=stylesheet href=\"../theme/style.css\"><link rel=stylesheet href=big.css>"
      "<link rel=stylesheet href=\"../../outside.css\">"
      "<div class=side>sidebar</div><div class=huge>large</div><div class=out>outer</div>body";
  const IndexedArchive Archive(Members{
      {"theme/style.css", ".side { display: none }"},
      {"docs/big.css", ".huge { display: none }" + std::string(2u << 20, ' ')},
      {"outside.css", ".out { display: none }"},
      {"docs/a.html", Page},
      {"docs/b.html", Page},
  });
  ASSERT_EQ(Archive.Index().PageCount(), 2u);
  // Both pages lose the blocks the sheet they link hides; a sheet past the
  // size cap and a name that climbs out of the archive are not read.
  for (std::uint32_t P = 0; P < 2; ++P)
    EXPECT_EQ(Archive.Index().PageAt(P).Text, "large outer body");
  EXPECT_TRUE(Archive.Search("sidebar").empty());
}

TEST(ArchiveIndexerTest, HostileMembersStayWithinTheirCaps) {
  // Two of the five members are left out, the huge and the binary one. The deep and the wide page
  // are indexed within their limits, and the fine page shows that bad neighbours do not stop the
  // rest.
  std::string Binary = "<html>";
  for (int K = 0; K < 4000; ++K) Binary += static_cast<char>(K % 7);
  std::string Deep;
  for (int K = 0; K < 100000; ++K) Deep += "<h1><a name=x" + std::to_string(K) + "><div>";
  Deep += "bottom";
  std::string Wide;
  // The words alone come to about 169,000 bytes, more than three times the text limit set below,
  // so this page has to be truncated.
  for (int K = 0; K < 20000; ++K) Wide += "<p>word" + std::to_string(K);
  ArchiveIndexLimits Limits;
  // 4 MiB, against the 5 MiB of huge.html.
  Limits.MaxMemberBytes = 4u << 20;
  Limits.Page.MaxTextBytes = 50000;
  const IndexedArchive Archive(Members{{"huge.html", std::string(5u << 20, 'x')},
                                       {"binary.html", Binary},
                                       {"deep.html", Deep},
                                       {"wide.html", Wide},
                                       {"fine.html", "<p>fine page"}},
                               Limits);
  EXPECT_EQ(Archive.Result().PagesIndexed, 3u);
  EXPECT_EQ(Archive.Result().MembersSkipped, 2u);
  // Anchors are numbered from x0 and those past the cap are dropped. "bottom" follows all 100,000
  // of them, so it is filed under the last one kept, x16383, the 16,384th.
  EXPECT_EQ(Describe(Archive.Search("bottom")), std::vector<std::string>{"text deep.html#x16383"});
  // Page 0 is deep.html and page 1 wide.html, because skipped members take no page number.
  EXPECT_EQ(Archive.Index().PageAt(0).AnchorCount(), PageTextLimits{}.MaxAnchors);
  EXPECT_TRUE(Archive.Index().PageAt(1).Truncated);
  EXPECT_LE(Archive.Index().PageAt(1).Text.size(), 50000u);
  EXPECT_FALSE(Archive.Search("fine").empty());
}

// Thousands of central entries naming one large member's data (or its name)
// cost the reading of that member once.
TEST(ArchiveIndexerTest, EntriesThatRepeatAnotherAreReadOnce) {
  std::string Big = "<title>Big</title>";
  while (Big.size() < 1200000) Big += "<p>alpha beta gamma delta function returns value handle";
  testing::ZipWriter Writer;
  Writer.Add("big.html", Big);
  for (int K = 0; K < 2000; ++K) {
    testing::ZipMember Alias;
    Alias.name = "alias" + std::to_string(K) + ".html";
    Alias.sharesDataOf = 0;
    Alias.localOffsetShift = K % 2 == 0 ? 0 : 40;  // the same header, or a place in its data
    Writer.Add(Alias);
  }
  Writer.Add("BIG.HTML", "<p>a name the lookup answers with big.html");
  const testing::TempZipFile File(Writer.Build());
  const ArchiveIndexResult Result = IndexArchive(File.Path(), TestIndexOptions());
  ASSERT_TRUE(Result.Index);
  EXPECT_EQ(Result.PagesIndexed, 1u);
  EXPECT_EQ(Result.MembersRepeated, 2001u);
  EXPECT_EQ(Result.MembersSkipped, 0u);
  EXPECT_EQ(Result.Index->PageAt(0).Name, "big.html");
}

// What the members inflate to together is held to the archive's size times
// a ratio, with a floor: members past the budget are skipped, smaller ones
// that still fit are read.
TEST(ArchiveIndexerTest, MembersPastTheArchivesBudgetAreSkipped) {
  testing::ZipWriter Writer;
  for (int K = 0; K < 8; ++K)
    Writer.Add("p" + std::to_string(K) + ".html", "<p>" + std::string(100000, 'x'));
  Writer.Add("small.html", "<p>small page");
  const std::string Bytes = Writer.Build();
  const testing::TempZipFile File(Bytes);
  ArchiveIndexOptions Options = TestIndexOptions();
  Options.Limits.MinExtractBytes = 250000;
  Options.Limits.ExtractBytesPerArchiveByte = 1;  // the members inflate far past the archive's size
  ArchiveIndexResult Result = IndexArchive(File.Path(), Options);
  ASSERT_TRUE(Result.Index);
  EXPECT_EQ(Result.PagesIndexed, 3u);  // two large pages and the small one
  EXPECT_EQ(Result.MembersSkipped, 6u);
  // The ratio gives the room when it is the larger.
  Options.Limits.ExtractBytesPerArchiveByte = 900000 / Bytes.size() + 1;
  Result = IndexArchive(File.Path(), Options);
  EXPECT_EQ(Result.PagesIndexed, 9u);
}

TEST(ArchiveIndexerTest, ReportsProgressAndStopsWhenAsked) {
  testing::ZipWriter Writer;
  for (int K = 0; K < 10; ++K) Writer.Add("p" + std::to_string(K) + ".html", "<p>page");
  const testing::TempZipFile File(Writer.Build());
  ArchiveIndexOptions Options = TestIndexOptions();
  std::vector<std::size_t> Seen;
  // The callback's answer decides whether indexing goes on. It returns false at the fourth report,
  // so no fifth one comes, and the result is marked as cancelled without a partial index.
  Options.OnProgress = [&](std::size_t Done, std::size_t Total) {
    EXPECT_EQ(Total, 10u);
    Seen.push_back(Done);
    return Done < 4;
  };
  const ArchiveIndexResult Result = IndexArchive(File.Path(), Options);
  EXPECT_TRUE(Result.Cancelled);
  EXPECT_FALSE(Result.Index);
  EXPECT_EQ(Seen, (std::vector<std::size_t>{1, 2, 3, 4}));
}

TEST(ArchiveIndexerTest, AnArchiveThatCannotBeReadGivesNoIndex) {
  const testing::TempZipFile NotZip("this is not a zip archive");
  for (const std::string& Path :
       {NotZip.Path(), NotZip.Folder() + "/missing.zip", NotZip.Folder()}) {
    const ArchiveIndexResult Result = IndexArchive(Path, TestIndexOptions());
    EXPECT_FALSE(Result.Index) << Path;
    EXPECT_FALSE(Result.Error.empty()) << Path;
  }
}

}  // namespace
}  // namespace norlo::search::test
