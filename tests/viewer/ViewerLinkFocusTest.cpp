// The keyboard's links on the headless backend: Tab and Shift+Tab step through the
// page's links in document order, the focused link is scrolled into view and framed
// while the viewer has the focus, and Enter follows it as a click does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::ViewerKey;
using platform::headless::CanvasOpKind;

std::string Filler(int Paragraphs) {
  std::string Text;
  for (int K = 0; K < Paragraphs; ++K) Text += "<p>Filler between the links.</p>";
  return Text;
}

// Three links; the first is written in two fonts (two runs, one stop), the
// second lies far below the first screen.
const std::string Page = "<p>Intro <a href=\"a.html\">First <b>link</b></a> and text.</p>" +
                         Filler(60) + "<p><a href=\"b.html#part\">Second</a></p>" + Filler(5) +
                         "<p><a href=\"#top\">Third</a></p>";

class ViewerLinkFocusTest : public EngineViewerTest {
 protected:
  ViewerLinkFocusTest() {
    Viewer->OnHotSpotClick = [this](const std::u16string& Src, bool& Handled) {
      Clicked.push_back(Src);
      Handled = true;
    };
  }
  std::u16string Focused() const {
    const auto Link = Viewer->FocusedLink();
    return Link ? Link->URL : u"(none)";
  }
  std::vector<platform::Rect> FocusRects() {
    std::vector<platform::Rect> Rects;
    // The canvas must outlive the loop: a range over a temporary's member
    // would read freed operations.
    const auto Canvas = Surface.Paint();
    for (const auto& Op : Canvas->Ops())
      if (Op.kind == CanvasOpKind::FocusRect) Rects.push_back(Op.rect);
    return Rects;
  }

  std::vector<std::u16string> Clicked;
};

TEST_F(ViewerLinkFocusTest, TabStepsThroughTheLinksInOrderAndLetsGoPastTheEnds) {
  Load(Page);
  EXPECT_EQ(Focused(), u"(none)");
  const std::vector<std::u16string> Forward = {u"a.html", u"b.html#part", u"#top"};
  for (const std::u16string& Url : Forward) {
    ASSERT_TRUE(Surface.TabKey());
    EXPECT_EQ(Focused(), Url);
  }
  // Past the last link the focus leaves the page's links; the next Tab starts over.
  EXPECT_FALSE(Surface.TabKey());
  EXPECT_EQ(Focused(), u"(none)");
  ASSERT_TRUE(Surface.TabKey());
  EXPECT_EQ(Focused(), u"a.html");

  // Shift+Tab goes back; before the first link it lets go too, then starts at the last.
  EXPECT_FALSE(Surface.TabKey(true));
  ASSERT_TRUE(Surface.TabKey(true));
  EXPECT_EQ(Focused(), u"#top");
  ASSERT_TRUE(Surface.TabKey(true));
  EXPECT_EQ(Focused(), u"b.html#part");

  // A page without links has nothing to step to.
  Load("<p>No links here.</p>");
  EXPECT_FALSE(Surface.TabKey());
  EXPECT_FALSE(Surface.TabKey(true));
}

TEST_F(ViewerLinkFocusTest, TheFocusedLinkIsFramedWhileTheViewerHasTheFocus) {
  Load(Page);
  Surface.SetFocus(true);
  ASSERT_TRUE(Surface.TabKey());
  // One frame for each run of the two-run link, on its line.
  const std::vector<platform::Rect> Rects = FocusRects();
  ASSERT_EQ(Rects.size(), 2u);
  EXPECT_EQ(Rects[0].top, Rects[1].top);
  EXPECT_LE(Rects[0].right, Rects[1].left + 1);
  int X = 0, Y = 0;
  ASSERT_TRUE(Viewer->DisplayPosToXy(Document->LinkRunCursor(0), X, Y));
  EXPECT_GE(X, Rects[0].left);

  // The second link is far down: it is scrolled into view and framed there.
  ASSERT_EQ(Viewer->VScrollBarPosition(), 0);
  ASSERT_TRUE(Surface.TabKey());
  EXPECT_GT(Viewer->VScrollBarPosition(), 0);
  const std::vector<platform::Rect> Below = FocusRects();
  ASSERT_EQ(Below.size(), 1u);
  EXPECT_GE(Below[0].top, 0);
  EXPECT_LE(Below[0].bottom, Surface.PanelBounds().Height());

  // Without the focus, or with the option that hides it, no frame is drawn.
  Surface.SetFocus(false);
  EXPECT_TRUE(FocusRects().empty());
  Surface.SetFocus(true);
  Viewer->SetHtOptions(Viewer->HtOptions() | htNoFocusRect);
  EXPECT_TRUE(FocusRects().empty());
}

TEST_F(ViewerLinkFocusTest, EnterFollowsTheFocusedLinkAsAClickDoes) {
  Load(Page);
  Surface.KeyDown(ViewerKey::Enter);  // no link focused: nothing happens
  EXPECT_TRUE(Clicked.empty());

  ASSERT_TRUE(Surface.TabKey());
  ASSERT_TRUE(Surface.TabKey());
  Surface.KeyDown(ViewerKey::Enter);
  ASSERT_EQ(Clicked, std::vector<std::u16string>{u"b.html#part"});
  EXPECT_EQ(Viewer->LinkText(), u"Second");
  // Enter again follows it again (a key press is a fresh action).
  Surface.KeyDown(ViewerKey::Enter);
  EXPECT_EQ(Clicked.size(), 2u);

  // Unhandled, a fragment link scrolls the page itself, as a click on it would.
  Viewer->OnHotSpotClick = nullptr;
  Viewer->SetVScrollBarPosition(0);
  ASSERT_TRUE(Surface.TabKey());
  EXPECT_EQ(Focused(), u"#top");
  Load("<p><a name=\"top\"></a><a href=\"#end\">Down</a></p>" + Filler(80) +
       "<p><a name=\"end\">End</a></p>");
  // A new page starts without a focused link.
  EXPECT_EQ(Focused(), u"(none)");
  ASSERT_TRUE(Surface.TabKey());
  Surface.KeyDown(ViewerKey::Enter);
  EXPECT_GT(Viewer->VScrollBarPosition(), 0);
}

}  // namespace
}  // namespace norlo::testing
