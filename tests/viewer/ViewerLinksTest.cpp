// Mouse tracking over links: hot spot clicks, # links, hover events and the hover
// timer, cursors, PositionTo and the visited list.

#include "tests/viewer/ViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::MouseButton;
using platform::ViewerCursor;

// Block 0 (0..99): link to "#target"; block 1 (100..199): plain text; block 2: link to
// "page.html"; block 3: link to "doc.pdf"; block 4: link to "#missing"; blocks 5..9
// plain, with the anchor TARGET on block 7.
std::vector<FakeBlock> LinkPage() {
  // Ten blocks of 100 pixels make a page 1000 pixels tall. In the 300 pixel view it scrolls to 700
  // at most, and a document y divided by 100 gives the block under it.
  std::vector<FakeBlock> Blocks(10);
  for (FakeBlock& B : Blocks) {
    B.FixedHeight = 100;
    B.Chars = 5;
  }
  Blocks[0].Link = u"#Target";
  Blocks[2].Link = u"page.html";
  Blocks[2].Target = u"_blank";
  Blocks[2].Title = u"A page";
  Blocks[3].Link = u"doc.pdf";
  Blocks[4].Link = u"#missing";
  // The anchor is spelled differently from the link "#Target" in block 0, so following that link
  // works only if names are matched without regard to case.
  Blocks[7].Anchor = u"TARGET";
  return Blocks;
}

class ViewerLinksTest : public ViewerTest {
 protected:
  void SetUp() override {
    LoadBlocks(LinkPage());
    // The handler reads HandleClicks at the time of the click, so a test can change the answer
    // between two clicks without installing a new handler.
    Viewer->OnHotSpotClick = [this](const std::u16string& Src, bool& Handled) {
      Clicks.push_back(Src);
      Handled = HandleClicks;
    };
  }
  std::vector<std::u16string> Clicks;
  bool HandleClicks = false;
};

TEST_F(ViewerLinksTest, UnhandledHashLinkScrollsToTheAnchorAndIsVisited) {
  Click(10, 50);
  ASSERT_EQ(Clicks, std::vector<std::u16string>{u"#Target"});
  // Block 7 starts at 7 * 100 = 700, which is also the furthest this page scrolls (1000 - 300).
  // Changing the number or height of the blocks can separate the two values.
  EXPECT_EQ(Viewer->VScrollBarPosition(), 700 - 0);  // block 7 at the top
  EXPECT_EQ(Viewer->HScrollBarPosition(), 0);
  ASSERT_FALSE(Viewer->VisitedList().empty());
  EXPECT_EQ(Viewer->VisitedList().front(), u"#Target");
  EXPECT_NE(Viewer->ViewerState() & vsHotSpotAction, 0);
}

TEST_F(ViewerLinksTest, HandledOrUnknownLinksLeaveThePageAlone) {
  HandleClicks = true;
  Click(10, 50);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);

  HandleClicks = false;
  // With the page unscrolled, y 450 lies below the 300 pixel view but still maps to block 4
  // (400..499), so no scrolling is needed to reach it.
  Click(10, 450);  // "#missing"
  Click(10, 350);  // "doc.pdf": another kind of file, nothing happens
  // The handler is asked about each link first, whether or not the viewer can follow it: one
  // handled click plus two unhandled ones make three.
  EXPECT_EQ(Clicks.size(), 3u);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  // Neither a link the handler took over nor one that led nowhere counts as visited.
  EXPECT_TRUE(Viewer->VisitedList().empty());
}

TEST_F(ViewerLinksTest, ClickOnAMissingPageRaisesTheFileError) {
  try {
    Viewer->SetURL(u"page.html");
    // Called directly, the action lets its error reach the caller. The deferred form in the next
    // test ends in a dialog box instead.
    Viewer->UrlAction();
    FAIL() << "expected an error";
  } catch (const EViewerFileError& E) {
    EXPECT_NE(std::string(E.what()).find("Can't locate file: "), std::string::npos);
  }
}

TEST_F(ViewerLinksTest, DeferredLinkActionShowsItsErrorAndOutlivesNoViewer) {
  Viewer->SetURL(u"page.html");
  Viewer->TriggerUrlAction();
  // Triggering only posts the action, so nothing is shown until the event queue runs.
  EXPECT_TRUE(Platform.DialogBoxes().Shown().empty());
  Platform.Events().RunPosted();
  ASSERT_EQ(Platform.DialogBoxes().Shown().size(), 1u);
  EXPECT_NE(Platform.DialogBoxes().Shown()[0].text.find(u"Can't locate file: "),
            std::u16string::npos);

  Viewer->TriggerUrlAction();
  // The viewer goes while its action is still queued. Running the queue must then neither touch it
  // nor show a second dialog. The viewer owned the document too, so Document must not be used
  // after this line.
  Viewer.reset();
  Platform.Events().RunPosted();
  EXPECT_EQ(Platform.DialogBoxes().Shown().size(), 1u);
}

TEST_F(ViewerLinksTest, ClickOnTextOrAfterScrollHitsTheRightPlace) {
  Click(10, 150);  // plain text
  EXPECT_TRUE(Clicks.empty());
  Viewer->SetVScrollBarPosition(100);
  // The hit test adds the scroll position: 250 + 100 = 350, inside block 3 (300..399).
  Click(10, 250);  // y 350 in the document: doc.pdf
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0], u"doc.pdf");
}

TEST_F(ViewerLinksTest, HitTestsAddTheScrollOffsetsBothWays) {
  // The block is larger than the 400 x 300 view in both directions, so both scroll positions set
  // below can be reached.
  LoadBlocks({[] {
    FakeBlock B;
    B.FixedHeight = 2000;
    B.MinWidth = 1500;
    return B;
  }()});
  Viewer->SetVScrollBarPosition(40);
  Viewer->SetHScrollBarPosition(25);
  // Points recorded before the move are dropped, so that entry 0 belongs to it: 10 + 25 = 35
  // across and 20 + 40 = 60 down.
  Document->HitPoints.clear();
  Surface.MouseMove(10, 20);
  ASSERT_FALSE(Document->HitPoints.empty());
  EXPECT_EQ(Document->HitPoints[0], (platform::Point{35, 60}));
}

TEST_F(ViewerLinksTest, HoverEventsCursorsAndTheHoverTimer) {
  std::vector<std::u16string> Covered;
  Viewer->OnHotSpotCovered = [&](const std::u16string& Src) { Covered.push_back(Src); };
  auto& Clock = Platform.Events();

  Surface.MouseMove(10, 250);
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::Hand);
  EXPECT_EQ(Viewer->URL(), u"page.html");
  EXPECT_EQ(Viewer->Target(), u"_blank");
  EXPECT_EQ(Viewer->TitleAttr(), u"A page");
  EXPECT_EQ(Viewer->LinkAttributes(), std::vector<std::u16string>{u"HREF=page.html"});
  EXPECT_EQ(Viewer->LinkText(), u"text15");
  Surface.MouseMove(12, 260);  // same link: no new event
  Surface.MouseMove(10, 50);   // another link
  Surface.MouseMove(10, 150);  // text
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::IBeam);
  // Four moves give three events: the second stays on the same link, and moving from a link to
  // plain text reports an empty name.
  EXPECT_EQ(Covered, (std::vector<std::u16string>{u"page.html", u"#Target", u""}));

  // Leaving the window over a link: the timer notices within 200 ms.
  Surface.MouseMove(10, 50);
  // This changes the pointer position without sending a mouse move, so only the hover timer can
  // find out that the link was left.
  Surface.SetPointer({-5, -5});
  Clock.Advance(199);
  EXPECT_EQ(Covered.back(), u"#Target");
  Clock.Advance(1);
  EXPECT_EQ(Covered.back(), u"");
  EXPECT_TRUE(Viewer->URL().empty());
  EXPECT_EQ(Document->Cancels, 1);
  // The timer runs only as long as a link is covered; once it has reported the leave it must be
  // gone.
  EXPECT_EQ(Clock.ActiveTimerCount(), 0u);
}

TEST_F(ViewerLinksTest, PointerOffTextShowsTheArrowAndTheCursorPropertyCounts) {
  Viewer->SetCursor(ViewerCursor::Arrow);
  Surface.MouseMove(10, 150);
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::Arrow);
  // The viewer's own cursor counts only over the document. At y 5000, past the 1000 pixel page,
  // the arrow shows although the property says IBeam.
  Viewer->SetCursor(ViewerCursor::IBeam);
  Surface.MouseMove(10, 5000);  // below the document
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::Arrow);
}

TEST_F(ViewerLinksTest, NoLinkHiliteStopsSelectionStartingOnALink) {
  Viewer->SetHtOptions(Viewer->HtOptions() | htNoLinkHilite);
  Surface.MouseDown(MouseButton::Left, 10, 250, platform::kLeftButton);
  EXPECT_EQ(Viewer->ViewerState() & vsHiliting, 0);
  // Only the selection is held back; the document still learns of the button press.
  EXPECT_TRUE(Document->LeftDown);
  // The release comes over block 1, not over the link that was pressed, and must still end the
  // document's pressed state.
  Surface.MouseUp(MouseButton::Left, 10, 150);
  EXPECT_FALSE(Document->LeftDown);
  Surface.MouseDown(MouseButton::Left, 10, 150, platform::kLeftButton);
  EXPECT_NE(Viewer->ViewerState() & vsHiliting, 0);
}

TEST_F(ViewerLinksTest, PositionToNamesAnchorsInAnyCase) {
  EXPECT_FALSE(Viewer->PositionTo(u""));
  EXPECT_FALSE(Viewer->PositionTo(u"#"));
  // An empty name, a bare "#" and an unknown anchor all report failure and leave the page where it
  // was.
  EXPECT_FALSE(Viewer->PositionTo(u"nowhere"));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  EXPECT_TRUE(Viewer->PositionTo(u"#target"));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 700);
  // The list keeps the name as the caller wrote it, not as the anchor is spelled in the page.
  EXPECT_EQ(Viewer->VisitedList().front(), u"#target");
}

TEST_F(ViewerLinksTest, PositionToNearTheEndScrollsOnlyAsFarAsTheEnd) {
  std::vector<FakeBlock> Blocks = LinkPage();
  // Block 9 starts at 900, but the page scrolls no further than 700. The call still succeeds,
  // although the anchor is not at the top of the view.
  Blocks[9].Anchor = u"LAST";
  LoadBlocks(Blocks);
  EXPECT_TRUE(Viewer->PositionTo(u"last"));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 1000 - 300);
}

TEST_F(ViewerLinksTest, VisitedListKeepsTheMostRecentAndMarksLinks) {
  Viewer->SetVisitedMaxCount(2);
  Viewer->AddVisitedLink(u"a");
  Viewer->AddVisitedLink(u"b");
  Viewer->AddVisitedLink(u"c");
  // The newest comes first and the limit of 2 drops the oldest: after a, b, c only c and b remain.
  EXPECT_EQ(Viewer->VisitedList(), (std::vector<std::u16string>{u"c", u"b"}));
  // The entry also takes the new spelling, so "b" becomes "B" rather than appearing twice.
  Viewer->AddVisitedLink(u"B");  // known, ignoring case: moves to the front
  EXPECT_EQ(Viewer->VisitedList(), (std::vector<std::u16string>{u"B", u"c"}));

  Viewer->AddVisitedLink(u"#Target");  // the current file is empty: "#Target" itself
  EXPECT_TRUE(Document->VisitedMarks[0]);
  EXPECT_FALSE(Document->VisitedMarks[4]);
  // A new document with the same link is marked after its load.
  LoadBlocks(LinkPage());
  // The marks belong to the loaded document, so each load has to set them again from the list the
  // viewer keeps.
  EXPECT_TRUE(Document->VisitedMarks[0]);

  // A negative limit leaves no room at all: the list is emptied and the marks on the loaded page
  // go with it.
  Viewer->SetVisitedMaxCount(-1);
  EXPECT_TRUE(Viewer->VisitedList().empty());
  EXPECT_FALSE(Document->VisitedMarks[0]);
}

}  // namespace
}  // namespace norlo::testing
