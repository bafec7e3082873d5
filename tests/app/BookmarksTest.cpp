#include "app/Bookmarks.h"
#include "platform/CodePages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

class BookmarksTest : public ::testing::Test {
 protected:
  BookmarksTest() {
    std::string pattern = (fs::temp_directory_path() / "norlo-marks-XXXXXX").string();
    FFolder = std::string(mkdtemp(pattern.data())) + "/";
    FPath = Bookmarks::FileFor(FFolder, "/srv/help/Norlo_API.zip");
  }
  ~BookmarksTest() override {
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
  }

  std::string FFolder;
  std::string FPath;
};

TEST_F(BookmarksTest, KeptPerArchiveAcrossRuns) {
  {
    Bookmarks marks(FPath);
    EXPECT_TRUE(marks.Add({u"Caf\u00E9\tfunctions", u"sub/Funcs.html", u"open", 480}));
    EXPECT_TRUE(marks.Add({u"", u"Types.html", u"", std::nullopt}));
    EXPECT_TRUE(marks.Add({u"Third", u"Third.html", u"", -5}));
    EXPECT_TRUE(marks.Rename(1, u"All types"));
    EXPECT_TRUE(marks.Remove(2));
    EXPECT_FALSE(marks.Remove(2));
    EXPECT_FALSE(marks.Rename(7, u"x"));
    EXPECT_FALSE(marks.Add({u"No page", u"", u"", std::nullopt}));
  }
  const Bookmarks again(FPath);
  ASSERT_EQ(again.Entries().size(), 2u);
  EXPECT_EQ(again.Entries()[0].title, u"Caf\u00E9 functions");  // a tab would split the line
  EXPECT_EQ(again.Entries()[0].page, u"sub/Funcs.html");
  EXPECT_EQ(again.Entries()[0].fragment, u"open");
  EXPECT_EQ(again.Entries()[0].position, 480);
  EXPECT_EQ(again.Entries()[1].title, u"All types");
  EXPECT_FALSE(again.Entries()[1].position.has_value());

  // Another archive has its own file; the same archive named another way, the same.
  EXPECT_NE(Bookmarks::FileFor(FFolder, "/srv/other/Norlo_API.zip"), FPath);
  EXPECT_EQ(Bookmarks::FileFor(FFolder, "/srv/help/../help/Norlo_API.zip"), FPath);
}

TEST_F(BookmarksTest, AHostileFileIsReadWithinBounds) {
  {
    std::ofstream out(FPath, std::ios::binary);
    out << "\n\t\t\t\n"            // no page
        << "T\tPage.html\t\t-7\n"  // a position out of range is dropped
        << "T\tPage.html\t\t99999999999999999999\n"
        << "T\tPage.html\tx\t12x\r\n"
        << std::string(5000, 'A') << "\tLong.html\n"  // a title past the field limit is cut
        << "\xFF\xFE\tBroken\xC3.html\t\t3\n";        // bytes that are not UTF-8
    for (int i = 0; i < 3000; ++i) out << "M" << i << "\tMany" << i << ".html\t\t" << i << "\n";
  }
  const Bookmarks marks(FPath);
  ASSERT_EQ(marks.Entries().size(), Bookmarks::MaxBookmarks);
  EXPECT_FALSE(marks.Entries()[0].position.has_value());
  EXPECT_FALSE(marks.Entries()[1].position.has_value());
  EXPECT_FALSE(marks.Entries()[2].position.has_value());
  EXPECT_EQ(marks.Entries()[2].fragment, u"x");
  EXPECT_EQ(marks.Entries()[3].title.size(), Bookmarks::MaxFieldLength);
  EXPECT_EQ(marks.Entries()[4].position, 3);
  EXPECT_EQ(marks.Entries()[5].page, u"Many0.html");

  // A file far too large is read only up to its cap, and nothing else fails.
  {
    std::ofstream out(FPath, std::ios::binary | std::ios::trunc);
    out << "Big\tBig.html\t\t1\n"
        << std::string(static_cast<std::size_t>(Bookmarks::MaxFileBytes), 'x');
  }
  const Bookmarks big(FPath);
  ASSERT_EQ(big.Entries().size(), 1u);  // the rest is one line without a page
  EXPECT_EQ(big.Entries()[0].page, u"Big.html");
  // A folder in its place reads as none.
  fs::remove(FPath);
  fs::create_directory(FPath);
  EXPECT_TRUE(Bookmarks(FPath).Entries().empty());
  EXPECT_TRUE(Bookmarks("").Entries().empty());
}

}  // namespace
}  // namespace norlo::testing
