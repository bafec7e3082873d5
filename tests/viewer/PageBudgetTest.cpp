// A page past its budgets loads in a real viewer: what comes before the cut is
// shown, the page says it was cut, and pictures past the pixel budget show
// the broken picture sign without being kept.

#include <gtest/gtest.h>

#include "html/core/PageBudget.h"
#include "html/reader/THtmlParser.h"
#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

class PageBudgetTest : public PicturePageTest {};

TEST_F(PageBudgetTest, PicturesPastThePixelBudgetShowBroken) {
  // Room for two of the 100 x 100 pictures; the animation's four frames do
  // not fit beside them.
  Document->SetPicturePixelBudget(2 * 100 * 100 + 50);
  Pictures[u"a.gif"] = Gif(100, 100);
  Pictures[u"b.gif"] = Gif(100, 100);
  Pictures[u"c.gif"] = Gif(100, 100);
  Pictures[u"small.gif"] = Gif(10, 10);
  Load(
      "<img id=a1 src=a.gif><img id=b src=b.gif><img id=c src=c.gif>"
      "<img id=a2 src=a.gif><img id=small src=small.gif>");
  Surface.Paint();
  EXPECT_FALSE(Image(u"A1").ShowsBroken());
  EXPECT_FALSE(Image(u"B").ShowsBroken());
  EXPECT_TRUE(Image(u"C").ShowsBroken());
  // A picture the page already holds costs nothing more.
  EXPECT_FALSE(Image(u"A2").ShowsBroken());
  // After the cut nothing new is even asked for.
  EXPECT_TRUE(Image(u"SMALL").ShowsBroken());
  EXPECT_EQ(Requests[u"small.gif"], 0);
  EXPECT_TRUE(Document->PicturesCut());
  EXPECT_FALSE(Document->PictureCache().Contains(u"c.gif"));

  // The next page starts with the whole budget again.
  Load("<img id=c src=c.gif>");
  EXPECT_FALSE(Image(u"C").ShowsBroken());
  EXPECT_FALSE(Document->PicturesCut());
}

TEST_F(PageBudgetTest, AnAnimationCountsEachOfItsFrames) {
  Document->SetPicturePixelBudget(3 * 40 * 40);
  Pictures[u"three.gif"] = Gif(40, 40, 3);
  Pictures[u"four.gif"] = Gif(40, 40, 4);
  Load("<img id=four src=four.gif>");
  EXPECT_TRUE(Image(u"FOUR").ShowsBroken());
  Load("<img id=three src=three.gif>");
  EXPECT_FALSE(Image(u"THREE").ShowsBroken());
}

TEST_F(PageBudgetTest, TextPastTheDefaultBudgetIsCutWithANotice) {
  // Words of ten characters: the budget ends inside the last whole word kept.
  std::string Html = "<p>";
  const int Words = PageBudget::kCharacters / 10 + 100;
  Html.reserve(static_cast<std::size_t>(Words) * 10 + 16);
  for (int I = 0; I < Words; ++I)
    Html += I == PageBudget::kCharacters / 10 - 1 ? "lastword! " : "abcdefghi ";
  Load(Html);
  Viewer->SelectAll();
  const std::u16string Text = Viewer->SelText();
  const std::u16string Notice(THtmlParser::CutNotice);
  ASSERT_GE(Text.size(), Notice.size());
  EXPECT_EQ(Text.substr(Text.size() - Notice.size()), Notice);
  const std::size_t Last = Text.rfind(u"lastword!");
  ASSERT_NE(Last, std::u16string::npos);
  EXPECT_EQ(Text.find(u"abcdefghi", Last), std::u16string::npos);
}

}  // namespace
}  // namespace norlo::testing
