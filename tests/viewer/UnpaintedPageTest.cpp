// The page answers its queries from what layout placed: links, caret positions and
// selections are the same on a page that was never painted as after its first paint,
// and they stand where the paint draws the text, in every kind of container.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::MouseButton;

// A link in plain flow, in a table cell, in a relatively and an absolutely placed box,
// in a box standing in a line, and under a float.
const char* kPage =
    "<p>Plain text then <a href='first.html'>first link</a> and more.</p>"
    "<table border=1 cellpadding=4><tr><td>cell text<td><a href='cell.html'>cell link</a></table>"
    "<div style='position:relative;left:30px;top:4px'><a href='moved.html'>moved link</a></div>"
    "<div style='position:absolute;left:50px;top:230px;width:200px'>box with "
    "<a href='abs.html'>absolute link</a></div>"
    "<p>text <span style='display:inline-block;border:1px solid'><a href='box.html'>boxed link</a>"
    "</span> after</p>"
    "<div style='float:left;width:60px;height:30px'>float</div><p>beside <a href='side.html'>side "
    "link</a></p>";

struct Answers {
  std::vector<std::u16string> Links;
  std::vector<int> Cursors;
  std::u16string Selection;
  bool operator==(const Answers&) const = default;
};

class UnpaintedPageTest : public EngineViewerTest {
 protected:
  // Every query on a grid over the window, and the text a drag across the page selects.
  Answers Ask() {
    Answers A;
    for (int Y = 2; Y < 300; Y += 5)
      for (int X = 2; X < 400; X += 7) {
        const DocumentHit Hit = Viewer->GetURL(X, Y);
        A.Links.push_back(Hit.Url ? Hit.Target.URL : u"");
        bool InText = false;
        A.Cursors.push_back(Document->FindCursor(Surface.MeasureCanvas(), X, Y, InText));
      }
    Surface.MouseDown(MouseButton::Left, 40, 10, platform::kLeftButton);
    Surface.MouseMove(90, 120, platform::kLeftButton);
    Surface.MouseUp(MouseButton::Left, 90, 120);
    A.Selection = Viewer->SelText();
    return A;
  }
};

TEST_F(UnpaintedPageTest, QueriesAnswerTheSameBeforeAndAfterTheFirstPaint) {
  Load(kPage);
  const Answers Before = Ask();
  Viewer->SetSelLength(0);
  const std::unique_ptr<platform::headless::RecordingCanvas> Painted = Surface.Paint();
  const Answers After = Ask();
  EXPECT_EQ(Before.Selection, After.Selection);
  EXPECT_FALSE(Before.Selection.empty());
  EXPECT_TRUE(Before.Links == After.Links);
  EXPECT_TRUE(Before.Cursors == After.Cursors);

  // Every link run answers where the paint drew it.
  int Links = 0;
  for (const platform::TextRun& Run : Painted->TextRuns()) {
    if (Run.text.find(u"link") == std::u16string::npos || Run.text.size() > 13) continue;
    ++Links;
    const DocumentHit Hit = Viewer->GetURL(Run.origin.x + 2, Run.baseline - 3);
    ASSERT_TRUE(Hit.Url) << "no link where \"" << std::string(Run.text.begin(), Run.text.end())
                         << "\" is drawn";
    EXPECT_NE(Hit.Target.URL.find(Run.text.substr(0, 3)), std::u16string::npos);
  }
  EXPECT_EQ(Links, 6);
}

// The caret of a position stands where its character is drawn, also in a table cell.
TEST_F(UnpaintedPageTest, CaretPositionsStandWhereTheTextIsDrawn) {
  Load(kPage);
  Viewer->SetSelStart(0);
  ASSERT_TRUE(Viewer->Find(u"cell link", true));
  const int Pos = Document->SelB();
  int X = 0, Y = 0;
  ASSERT_TRUE(Viewer->DisplayPosToXy(Pos, X, Y));
  const std::unique_ptr<platform::headless::RecordingCanvas> Painted = Surface.Paint();
  bool Found = false;
  for (const platform::TextRun& Run : Painted->TextRuns())
    if (Run.text.starts_with(u"cell link")) {
      Found = true;
      EXPECT_EQ(X, Run.origin.x);
    }
  EXPECT_TRUE(Found);
}

// Scrolled sideways, a link answers where it is drawn: the pointer's X is turned into
// a page X and compared with where layout placed the text, not with the scrolled X
// of the last paint.
TEST_F(UnpaintedPageTest, LinksAnswerWhereTheyAreDrawnOnAPageScrolledSideways) {
  Load(
      "<pre>a preformatted line long enough to make the page wider than its window, "
      "twice as wide or more, <a href='far.html'>far link</a></pre>"
      "<p><a href='near.html'>near link</a> text</p>");
  ASSERT_GT(Viewer->HScrollBarRange(), 200);
  Viewer->SetHScrollBarPosition(120);
  const std::unique_ptr<platform::headless::RecordingCanvas> Painted = Surface.Paint();
  int Links = 0;
  for (const platform::TextRun& Run : Painted->TextRuns()) {
    if (!Run.text.ends_with(u"link")) continue;
    ++Links;
    const DocumentHit Hit = Viewer->GetURL(Run.origin.x + 2, Run.baseline - 3);
    ASSERT_TRUE(Hit.Url);
    EXPECT_EQ(Hit.Target.URL.substr(0, 3), Run.text.substr(0, 3));
  }
  EXPECT_EQ(Links, 2);
}

}  // namespace
}  // namespace norlo::testing
