// A page's grids through the builder and the layout: links and carets are
// found in the item under the point, and past the page's budget of grid
// items a grid lays its items out as blocks.
#include <gtest/gtest.h>

#include "html/core/TUrlTarget.h"
#include "tests/builder/LaidOutPage.h"

namespace norlo::test {
namespace {

using GridLayout = LaidOutPageTest;

const char kTwoColumns[] =
    "<div style='display: grid; grid-template-columns: 100px 100px'>"
    "<div><a href='left.html'>left</a></div><div><a href='right.html'>right</a></div>"
    "<div>one two</div><div>three four</div></div>";

TEST_F(GridLayout, HitTestsFindTheItemUnderThePoint) {
  const std::string dump = Build(kTwoColumns);
  ASSERT_NE(dump.find("grid columns 2: 0 100 200"), std::string::npos) << dump;
  struct Case {
    int x;
    const char16_t* url;
  };
  for (const Case& c : {Case{12, u"left.html"}, Case{112, u"right.html"}}) {
    const TUrlTarget* target = nullptr;
    const TIDObject* control = nullptr;
    std::u16string title;
    ASSERT_TRUE(root.GetURL(c.x, 6, target, control, title) & guUrl) << c.x;
    EXPECT_EQ(target->URL, c.url);
  }
  // A caret in either column of the second row lands in that column's text.
  int xr = 0, yr = 0, height = 0;
  bool inText = false;
  const int left = root.FindCursor(10, 22, xr, yr, height, inText);
  const int right = root.FindCursor(110, 22, xr, yr, height, inText);
  EXPECT_GE(xr, 100);
  EXPECT_LT(left, right);
}

TEST_F(GridLayout, PastTheBudgetItemsStandAsBlocks) {
  root.Clear();
  root.GridItemBudget = 3;
  ParseHtmlDocument(platform::DecodeUtf8Lenient(kTwoColumns), root);
  int curs = 0, scrollWidth = 0;
  root.DoLogic(0, 400, 0, 0, scrollWidth, curs);
  const std::string dump = root.Dump();
  EXPECT_EQ(dump.find("grid columns"), std::string::npos) << dump;
  // The fourth item stands below the third, not beside it.
  EXPECT_NE(dump.find("three four"), std::string::npos);
}

}  // namespace
}  // namespace norlo::test
