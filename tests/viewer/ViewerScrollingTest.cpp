// The layout pass and its scroll-bar decisions, the reading position, keys, wheel,
// middle-button and drag auto-scroll on the manual clock, resizing and painting.

#include "tests/viewer/ViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::MouseButton;
using platform::ViewerCursor;
using platform::ViewerKey;

FakeBlock Fixed(int Height, int MinWidth = 0) {
  FakeBlock B;
  B.FixedHeight = Height;
  B.MinWidth = MinWidth;
  return B;
}

// LogicWidths holds the width of every layout pass in order: 400 is the full panel, 384 the panel
// less the 16-pixel bar, and a final 400 means the trial with the bar was given up. A height of
// exactly 300 still fits.
TEST_F(ViewerTest, TrialLayoutsDecideTheVerticalBar) {
  struct Case {
    const char* Name;
    std::vector<FakeBlock> Blocks;
    std::vector<int> Widths;
    bool VBar;
    bool HBar;
    int PanelWidth;
  };
  // The 290 by 390 page fits the bare panel, but at 384 its width calls for a horizontal bar, and
  // 290 plus that bar's 16 is 306, more than 300. Each bar would then justify the other, so the
  // third pass drops both.
  const Case Cases[] = {
      {"fits", {Fixed(200)}, {400}, false, false, 400},
      {"exactly as tall as the panel", {Fixed(300)}, {400}, false, false, 400},
      {"one pixel taller", {Fixed(301)}, {400, 384}, true, false, 384},
      // Would need a horizontal bar beside a vertical one, but fits without either.
      {"wide and nearly as tall", {Fixed(290, 390)}, {400, 384, 400}, false, false, 400},
      {"wider than the window", {Fixed(100, 500)}, {400}, false, true, 400},
  };
  for (const Case& C : Cases) {
    Document->LogicWidths.clear();
    LoadBlocks(C.Blocks);
    EXPECT_EQ(Document->LogicWidths, C.Widths) << C.Name;
    EXPECT_EQ(Surface.VerticalBar().IsVisible(), C.VBar) << C.Name;
    EXPECT_EQ(Surface.HorizontalBar().IsVisible(), C.HBar) << C.Name;
    EXPECT_EQ(Surface.PanelBounds().Width(), C.PanelWidth) << C.Name;
  }
}

TEST_F(ViewerTest, ReflowingTextThatFitsNarrowerGetsAThirdLayoutWithoutABar) {
  // 960 characters make 20 lines of 15 pixels at both 400 and 384: the page fills the
  // width and the height, so the trial narrows it, finds it fits, and widens it again.
  FakeBlock Text;
  // At 8 pixels a character a line holds 50 characters at 400 and 48 at 384. 960 characters are
  // then 19.2 and 20 lines, both 20 when rounded up, and 20 times 15 is exactly 300.
  Text.Chars = 960;
  Text.LineHeight = 15;
  Document->LogicWidths.clear();
  LoadBlocks({Text});
  EXPECT_EQ(Document->LogicWidths, (std::vector<int>{400, 384, 400}));
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
  // 1001 characters need a 21st line, so the trial stays narrow with the bar.
  Text.Chars = 1001;
  Document->LogicWidths.clear();
  LoadBlocks({Text});
  EXPECT_EQ(Document->LogicWidths, (std::vector<int>{400, 384}));
  EXPECT_TRUE(Surface.VerticalBar().IsVisible());
  EXPECT_EQ(Viewer->VScrollBarRange(), 21 * 15 - 300);
}

// The length of the source alone leads to a single pass at the narrow width, although the
// 100-pixel page would fit without a bar. The blocks come from NextBlocks, not from the string.
TEST_F(ViewerTest, LongSourcesReserveTheBarAtOnce) {
  Document->LogicWidths.clear();
  Document->NextBlocks = {Fixed(100)};
  Viewer->LoadFromString(std::u16string(10000, u'x'));
  EXPECT_EQ(Document->LogicWidths, (std::vector<int>{384}));
}

TEST_F(ViewerTest, ScrollBarStylesAndAlwaysShownBar) {
  Viewer->SetScrollBars(ssNone);
  Document->LogicWidths.clear();
  LoadBlocks({Fixed(1000, 900)});
  EXPECT_EQ(Document->LogicWidths, (std::vector<int>{400}));
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
  EXPECT_FALSE(Surface.HorizontalBar().IsVisible());

  Viewer->SetScrollBars(ssHorizontal);
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
  EXPECT_TRUE(Surface.HorizontalBar().IsVisible());

  Viewer->SetScrollBars(ssBoth);
  // The flag joins the options already set. The 100-pixel page has nothing to scroll, so the bar
  // is disabled, yet it still takes its 16 pixels.
  Viewer->SetHtOptions(Viewer->HtOptions() | htShowVScroll);
  LoadBlocks({Fixed(100)});
  EXPECT_TRUE(Surface.VerticalBar().IsVisible());
  EXPECT_FALSE(Surface.VerticalBar().IsEnabled());
  EXPECT_EQ(Surface.PanelBounds().Width(), 384);
}

TEST_F(ViewerTest, ContentWiderThan6000GivesARangeBasedOn6000) {
  LoadBlocks({Fixed(100, 9000)});
  EXPECT_EQ(Viewer->ScrollWidth(), 6000);
  EXPECT_EQ(Surface.HorizontalBar().Maximum(), 6000);
  EXPECT_EQ(Viewer->HScrollBarRange(), 6000 - 400);
}

// The limit is the page height less the panel height, 1000 - 300. Positions outside 0 to 700 are
// held at the nearer end.
TEST_F(ViewerTest, VerticalBarRangeEndsAtTheDocumentEnd) {
  LoadTallPage(10);  // 1000 tall in a 300 panel
  EXPECT_EQ(Viewer->VScrollBarRange(), 700);
  EXPECT_EQ(Surface.VerticalBar().PositionLimit(), 700);
  Viewer->SetVScrollBarPosition(5000);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 700);
  Viewer->SetVScrollBarPosition(-5);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerTest, KeysScroll) {
  LoadTallPage(10);
  const int Limit = 700;
  // A page step is one 16-pixel line short of the panel, so one line stays in view: 100 goes to
  // 384.
  const int Page = 300 - 16;
  struct Case {
    const char* Name;
    int From;
    ViewerKey Key;
    platform::ShiftState Shift;
    int To;
    bool PixelMove;
  };
  const Case Cases[] = {
      {"down", 100, ViewerKey::Down, 0, 116, true},
      {"up", 100, ViewerKey::Up, 0, 84, true},
      {"page down", 100, ViewerKey::PageDown, 0, 100 + Page, false},
      {"page up", 400, ViewerKey::PageUp, 0, 400 - Page, false},
      {"space", 100, ViewerKey::Space, 0, 100 + Page, false},
      {"shift space", 400, ViewerKey::Space, platform::kShiftKey, 400 - Page, false},
      {"ctrl end", 100, ViewerKey::End, platform::kCtrlKey, Limit, false},
      {"ctrl home", 400, ViewerKey::Home, platform::kCtrlKey, 0, false},
      {"ctrl down does nothing", 100, ViewerKey::Down, platform::kCtrlKey, 100, false},
      {"end without ctrl does nothing", 100, ViewerKey::End, 0, 100, false},
      {"up at the top", 0, ViewerKey::Up, 0, 0, false},
      {"page up at the top", 0, ViewerKey::PageUp, 0, 0, false},
      {"down at the bottom", Limit, ViewerKey::Down, 0, Limit, false},
  };
  for (const Case& C : Cases) {
    Viewer->SetVScrollBarPosition(C.From);
    // Setting the start position can itself scroll and repaint, so the counters are cleared after
    // it and before the key.
    Surface.ResetCounters();
    Surface.KeyDown(C.Key, C.Shift);
    EXPECT_EQ(Viewer->VScrollBarPosition(), C.To) << C.Name;
    EXPECT_EQ(Document->YOff(), C.To) << C.Name;
    if (C.PixelMove) {
      // The shift has the opposite sign to the move: from 100 to 116 the picture goes up, recorded
      // as -16. A line step reuses the drawn pixels and invalidates nothing.
      EXPECT_EQ(Surface.PixelScrolls(), std::vector<int>{C.From - C.To}) << C.Name;
      EXPECT_EQ(Surface.Invalidations(), 0) << C.Name;
    } else {
      EXPECT_TRUE(Surface.PixelScrolls().empty()) << C.Name;
    }
  }
}

TEST_F(ViewerTest, ArrowKeysScrollSideways) {
  LoadBlocks({Fixed(100, 1000)});
  Surface.KeyDown(ViewerKey::Right);
  EXPECT_EQ(Viewer->HScrollBarPosition(), 15);
  Surface.KeyDown(ViewerKey::Left);
  Surface.KeyDown(ViewerKey::Left);
  EXPECT_EQ(Viewer->HScrollBarPosition(), 0);
  Surface.KeyDown(ViewerKey::Right, platform::kCtrlKey);
  EXPECT_EQ(Viewer->HScrollBarPosition(), 0);
}

TEST_F(ViewerTest, WheelScrollsByLinesOrByDelta) {
  LoadTallPage(10);
  Viewer->SetVScrollBarPosition(300);
  EXPECT_TRUE(Surface.Wheel(120));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 300 - 48);
  EXPECT_TRUE(Surface.Wheel(-120));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 300);

  Platform.MutableSettings().SetWheelScrollLines(0);  // page mode
  EXPECT_TRUE(Surface.Wheel(120));
  // With zero lines the delta itself sets the distance: 120 moves 60 pixels, half its value, so
  // 300 becomes 240.
  EXPECT_EQ(Viewer->VScrollBarPosition(), 240);

  Platform.MutableSettings().SetWheelScrollLines(3);
  // A wheel that moved only sideways does not scroll the page.
  EXPECT_FALSE(Surface.Wheel(0));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 240);

  Viewer->SetHtOptions(Viewer->HtOptions() | htNoWheelMouse);
  // False reports that the wheel was not used, as for the zero delta above.
  EXPECT_FALSE(Surface.Wheel(-120));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 240);
}

TEST_F(ViewerTest, WheelHandlerCanTakeTheWheel) {
  LoadTallPage(10);
  // Returning true claims the wheel, so Wheel reports it as used while the page, which would have
  // gone to 48, stays at 0.
  Viewer->OnMouseWheel = [](int, platform::ShiftState, platform::Point) { return true; };
  EXPECT_TRUE(Surface.Wheel(-120));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerTest, ScrollBarMovesShiftThePixelsAndTheOffset) {
  LoadTallPage(10);
  Surface.ResetCounters();
  Surface.VerticalBar().UserScrolled(16);
  EXPECT_EQ(Document->YOff(), 16);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  EXPECT_EQ(Surface.PixelScrolls(), std::vector<int>{-16});
}

TEST_F(ViewerTest, DraggingBelowTheWindowAutoScrollsOnTheClock) {
  LoadTallPage(20);
  auto& Clock = Platform.Events();
  Surface.MouseDown(MouseButton::Left, 10, 10, platform::kLeftButton);
  // The pointer is 5 pixels below the 300-pixel window. The move itself only sets the state flag;
  // the first step waits for RunPosted, and the later ones follow at intervals of 100 on the
  // clock.
  Surface.MouseMove(10, 305, platform::kLeftButton);
  EXPECT_NE(Viewer->ViewerState() & vsMouseScrolling, 0);
  Clock.RunPosted();
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);  // first step at once
  Clock.Advance(99);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 16);
  Clock.Advance(1);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 32);
  // More than 15 pixels below: eight lines a step.
  Surface.MouseMove(10, 320, platform::kLeftButton);
  Clock.Advance(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 32 + 128);
  // Back inside: the next tick ends it.
  Surface.MouseMove(10, 150, platform::kLeftButton);
  Clock.Advance(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 160);
  EXPECT_EQ(Viewer->ViewerState() & vsMouseScrolling, 0);
  EXPECT_EQ(Clock.ActiveTimerCount(), 0u);
}

TEST_F(ViewerTest, ButtonUpAndDestructionStopTheAutoScroll) {
  LoadTallPage(20);
  auto& Clock = Platform.Events();
  Surface.MouseDown(MouseButton::Left, 10, 10, platform::kLeftButton);
  Surface.MouseMove(10, -20, platform::kLeftButton);
  Clock.RunPosted();
  Surface.MouseUp(MouseButton::Left, 10, -20);
  Clock.Advance(500);
  EXPECT_EQ(Viewer->ViewerState() & vsMouseScrolling, 0);

  Surface.MouseDown(MouseButton::Left, 10, 10, platform::kLeftButton);
  // This move queues a start that has not run when the viewer goes away. After the reset Viewer is
  // null, so only the clock is asked.
  Surface.MouseMove(10, 400, platform::kLeftButton);
  Viewer.reset();  // the queued start must not touch the freed viewer
  Clock.RunPosted();
  Clock.Advance(300);
  EXPECT_EQ(Clock.ActiveTimerCount(), 0u);
}

TEST_F(ViewerTest, MiddleButtonScrolling) {
  LoadTallPage(20);
  auto& Clock = Platform.Events();
  Surface.MouseDown(MouseButton::Middle, 50, 100);
  Surface.MouseUp(MouseButton::Middle, 50, 100);  // a click without movement: mode stays
  EXPECT_NE(Viewer->ViewerState() & vsMiddleScrollOn, 0);
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::UpDown);

  Surface.MouseMove(50, 130);
  Clock.RunPosted();
  // The first 16 pixels from the press point do not count, and a quarter of the rest is the step.
  // (30 - 16) / 4 is 3 in whole numbers, so the next tick gives 6.
  EXPECT_EQ(Viewer->VScrollBarPosition(), (30 - 16) / 4);
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::DownOnly);
  Clock.Advance(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 2 * ((30 - 16) / 4));

  // 40 is 60 above the press point, so the step is -44 / 4 = -11, and 6 - 11 would be -5.
  Surface.MouseMove(50, 40);
  Clock.Advance(100);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);  // 6 + (-60 + 16) / 4, held at the top
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::UpOnly);

  Surface.KeyDown(ViewerKey::Other);  // any key ends it
  EXPECT_EQ(Viewer->ViewerState() & (vsMiddleScrollOn | vsMouseScrolling), 0);
  EXPECT_EQ(Surface.CurrentCursor(), ViewerCursor::IBeam);
  Clock.Advance(300);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

// The high part is a section number counted from 1, the low 16 bits an offset into it. With
// sections of 100 pixels, 250 is 50 into the third, and section 5 plus 7 is 407. A high part of 0
// means a plain y.
TEST_F(ViewerTest, PositionEncodingNamesASectionAndAnOffset) {
  LoadTallPage(10);
  Viewer->SetVScrollBarPosition(250);
  EXPECT_EQ(Viewer->Position(), (3 << 16) + 50);
  Viewer->SetPosition(0);
  Viewer->SetPosition((5 << 16) + 7);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 407);
  Viewer->SetPosition(123);  // a plain y
  EXPECT_EQ(Viewer->VScrollBarPosition(), 123);
  Viewer->SetPosition((99 << 16) + 7);  // no such section: nothing moves
  EXPECT_EQ(Viewer->VScrollBarPosition(), 123);
}

// Narrower text makes the blocks above the section taller, so the old y would show other text. The
// new y has to come from the section and the 5 pixels into it.
TEST_F(ViewerTest, ResizeKeepsTheSectionAtTheTop) {
  std::vector<FakeBlock> Blocks(30);
  for (FakeBlock& B : Blocks) {
    B.Chars = 200;  // 4 lines at 400, 8 at 200
    B.LineHeight = 10;
  }
  LoadBlocks(Blocks);
  const int Top = Document->PositionTop(12);
  Viewer->SetVScrollBarPosition(Top + 5);
  const int Before = Viewer->Position();
  Surface.Resize(216, 300);
  // Had the section's top not moved, simply keeping the old y would pass the next check as well.
  EXPECT_NE(Document->PositionTop(12), Top);
  EXPECT_EQ(Viewer->VScrollBarPosition(), Document->PositionTop(12) + 5);
  EXPECT_EQ(Viewer->Position(), Before);
}

TEST_F(ViewerTest, RelayoutKeepsOffsetsBeyondSixteenBits) {
  LoadBlocks({Fixed(100), Fixed(200000), Fixed(100)});
  // 70000 does not fit in the 16 bits Position has for an offset: packed with section 2 it would
  // read as section 3 plus 4464. The relayout has to keep the two apart. The heights are fixed, so
  // y stays 70100.
  Viewer->SetVScrollBarPosition(100 + 70000);
  Viewer->Reformat();
  EXPECT_EQ(Viewer->VScrollBarPosition(), 70100);
  Surface.Resize(380, 290);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 70100);
}

// Four sections are 400 tall, so 100 is the last position in a 300 panel. At 600 everything fits,
// and a kept position would leave the page scrolled with no bar to bring it back.
TEST_F(ViewerTest, ResizeOfAShortPageGoesBackToTheTop) {
  LoadTallPage(4);
  Viewer->SetVScrollBarPosition(100);
  Surface.Resize(400, 600);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  EXPECT_FALSE(Surface.VerticalBar().IsVisible());
}

// The fill has to come first, since the text goes over it. The 1000-pixel width brings a
// horizontal bar, which takes 16 from the drawing height.
TEST_F(ViewerTest, PaintingFillsTheBackgroundAndDrawsThroughTheDocument) {
  LoadBlocks({Fixed(100, 1000)});
  Viewer->SetHScrollBarPosition(30);
  Document->SetBackground(platform::Rgb(1, 2, 3));
  auto Canvas = Surface.Paint();
  ASSERT_GE(Canvas->Ops().size(), 2u);
  EXPECT_EQ(Canvas->Ops()[0].kind, platform::headless::CanvasOpKind::FillRect);
  EXPECT_EQ(Canvas->Ops()[0].color, platform::Rgb(1, 2, 3));
  EXPECT_EQ(Document->DrawCalls, 1);
  EXPECT_EQ(Document->LastDrawX, -30);
  EXPECT_EQ(Document->LastDrawRect, (platform::Rect{0, 1, 400, 300 - 16}));
}

// At first the border depends on the focus; htNone hides it even with the focus, and htSingle
// shows it without. While shown it takes one pixel on each side of the panel.
TEST_F(ViewerTest, FocusedBorderFollowsTheFocus) {
  EXPECT_FALSE(Surface.BorderVisible());
  Surface.SetFocus(true);
  EXPECT_TRUE(Surface.BorderVisible());
  Viewer->SetBorderStyle(htNone);
  EXPECT_FALSE(Surface.BorderVisible());
  Viewer->SetBorderStyle(htSingle);
  Surface.SetFocus(false);
  EXPECT_TRUE(Surface.BorderVisible());
  LoadTallPage(1);
  EXPECT_EQ(Surface.PanelBounds(), (platform::Rect{1, 1, 399, 299}));
}

}  // namespace
}  // namespace norlo::testing
