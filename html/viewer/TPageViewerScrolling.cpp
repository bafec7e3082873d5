// The viewer's layout pass with its trial widths, the scroll-bar decisions, the reading
// position, scrolling by bars, keys, wheel, middle button and drag, resizing and painting.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "html/viewer/StateBitScope.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Platform.h"

namespace norlo {

using platform::Rect;
using platform::ViewerCursor;
using platform::ViewerKey;

// --- geometry ---------------------------------------------------------------------------

int TPageViewer::PanelWidth() const {
  return FSurface.PanelBounds().Width();
}
int TPageViewer::PanelHeight() const {
  return FSurface.PanelBounds().Height();
}

int TPageViewer::VLimit() const {
  // A page 1000 high in a panel of 300 can scroll by 700; one shorter than the panel gives 0, not
  // a negative limit.
  return std::max(0, FMaxVertical - PanelHeight());
}

int TPageViewer::HLimit() const {
  return std::max(0, FSurface.HorizontalBar().Maximum() - PanelWidth());
}

int TPageViewer::BorderWidthForLayout() const {
  return FBorderStyle == htNone ? 0 : FSurface.BorderWidth();
}

// --- layout pass ---------------------------------------------------------------------------

int TPageViewer::Logic(int Width) {
  const int BW = BorderWidthForLayout();
  // Each trial starts its width from zero, so a wider result of an earlier trial cannot reach
  // NeedVBar or PlaceScrollBars.
  FScrollWidth = 0;
  int Curs = 0;
  FMaxVertical = FSectionList->DoLogic(FSurface.MeasureCanvas(), 0, Width,
                                       FSurface.ControlSize().height - BW, 0, FScrollWidth, Curs);
  return FMaxVertical;
}

// Whether the page laid out last needs a vertical bar; Reserve is the width a bar
// would take from the horizontal room (the first trial counts it, the second not).
bool TPageViewer::NeedVBar(int Reserve) const {
  const int BW = BorderWidthForLayout();
  const platform::Size S = FSurface.ControlSize();
  const std::int64_t MV = FMaxVertical, SW = FScrollWidth;
  if (S.height - BW < MV) return true;
  // The page fits by height here, but a horizontal bar would take sbWidth of that height. If the
  // content is too wide, that bar appears and the page then needs a vertical one as well.
  return FScrollBars == ssBoth && S.height - BW - sbWidth <= MV && S.width - Reserve - BW < SW;
}

void TPageViewer::FormatPage() {
  // SurfacePaint returns at once while this bit is set, so a half-finished layout is not drawn.
  StateBitScope DontDraw(FViewerState, vsDontDraw);
  const int W = FSurface.ControlSize().width - BorderWidthForLayout();
  if (FScrollBars == ssNone || FScrollBars == ssHorizontal) {
    Logic(W);
  } else if ((FOptions & htShowVScroll) == 0 && FDocumentSource.size() < kTrialLayoutSourceLimit) {
    // A short page is tried at full width first; laid out narrower when it needs the
    // bar, and once more at full width when at the narrower width it no longer does.
    Logic(W);
    if (NeedVBar(sbWidth)) {
      Logic(W - sbWidth);
      if (!NeedVBar(0)) Logic(W);
    }
  } else {
    // The bar is forced on, or the source is too long to lay out several times, so room for the
    // bar is set aside from the start.
    Logic(W - sbWidth);
  }
  PlaceScrollBars();
}

void TPageViewer::PlaceScrollBars() {
  FScrollWidth = std::min(FScrollWidth, kMaxScrollWidth);
  int BW = 0;
  if (FBorderStyle == htNone) {
    FSurface.SetBorderVisible(false);
  } else {
    BW = FSurface.BorderWidth();
  }
  const int Half = BW / 2;
  const platform::Size S = FSurface.ControlSize();
  const int H = S.height, Wd = S.width, MV = FMaxVertical, SW = FScrollWidth;
  const bool ShowV = (FOptions & htShowVScroll) != 0;
  const bool VerticalAllowed = FScrollBars == ssVertical || FScrollBars == ssBoth;

  bool VBar = false, VEnabled = false, HBar = false;
  if (!ShowV && H - BW >= MV && Wd - BW >= SW) {
    // everything fits
  } else if (FScrollBars == ssNone) {
    // no bars whatever the size
  } else if (VerticalAllowed) {
    // "<=" here where the layout pass uses "<": a page exactly as tall as the window
    // gets an enabled bar after it was laid out at full width.
    VEnabled =
        H - BW <= MV || (FScrollBars == ssBoth && H - BW - sbWidth <= MV && Wd - sbWidth - BW < SW);
    // The content may fit only until the vertical bar takes its share: with sbWidth 16, no border,
    // a window of 500 and content of 490, the 484 left is too narrow and a horizontal bar is
    // needed.
    HBar =
        FScrollBars == ssBoth && (Wd - BW < SW || ((VEnabled || ShowV) && Wd - sbWidth - BW < SW));
    VBar = VEnabled || ShowV;
  } else {
    HBar = Wd - BW < SW;
  }

  const int TotalW = (VBar || (ShowV && VerticalAllowed)) ? Wd - sbWidth : Wd;
  const int PW = TotalW - BW;
  const int PH = HBar ? H - BW - sbWidth : H - BW;
  // Half the border lies on each side of the panel. The sizes are cut at zero because a very small
  // window leaves less than the bars and border take.
  FSurface.SetPanelBounds(Rect::FromSize(Half, Half, std::max(PW, 0), std::max(PH, 0)));
  FSectionList->SetVisibleHeight(std::max(PH, 0));

  platform::ScrollBar& HS = FSurface.HorizontalBar();
  HS.SetVisible(HBar);
  if (HBar) {
    HS.SetLargeChange(std::max(TotalW - 20, 1));
    HS.SetBounds(Rect::FromSize(Half, H - sbWidth - Half, TotalW - Half, sbWidth));
    HS.SetPageAndMaximum(TotalW, std::max({PW, SW, TotalW}));
  } else {
    // A maximum of 0 brings HLimit to 0, so a page without the bar cannot be scrolled sideways.
    HS.SetPageAndMaximum(1, 0);
  }

  platform::ScrollBar& VS = FSurface.VerticalBar();
  if (ShowV) {
    // With htShowVScroll the bar stays in place and is only disabled when the page fits. Otherwise
    // it is shown just when needed, and then enabled.
    VS.SetVisible(VerticalAllowed);
    VS.SetEnabled(VEnabled);
  } else {
    VS.SetVisible(VBar);
    VS.SetEnabled(true);
  }
  // A page step is one small step less than the panel's height, so a strip of the old view stays
  // visible.
  VS.SetLargeChange(std::max(PH - kVerticalSmallChange, 1));
  VS.SetBounds(Rect::FromSize(Wd - sbWidth - Half, Half, sbWidth, std::max(PH, 0)));
  VS.SetPageAndMaximum(PH + 1, std::max(PH + 1, MV));
}

// --- positions -------------------------------------------------------------------------

void TPageViewer::SetTopPosition(int Y) {
  // The cut at zero comes last because the upper limit is negative for a page shorter than the
  // panel; such a page ends at 0.
  Y = std::max(0, std::min(Y, FMaxVertical - PanelHeight()));
  FSurface.VerticalBar().SetPosition(Y);
  // The bar and the section list each hold the offset. Painting and hit tests use the list's,
  // Position and the scrolling code the bar's, so both must change together.
  FSectionList->SetYOffset(Y);
  FSurface.Invalidate();
}

// Packs the place as section index plus one in the upper 16 bits and the distance into the section
// in the lower: 40 pixels into section 2 is 3 * 65536 + 40 = 196648. Without a usable section it
// returns the plain pixel offset.
int TPageViewer::Position() const {
  const int P = FSurface.VerticalBar().Position();
  int Top = 0, Index = 0;
  if (FSectionList->FindSectionAtPosition(P, Top, Index) && Index >= 0 && Index < 0xFFFF) {
    const std::uint32_t Packed = (static_cast<std::uint32_t>(Index + 1) << 16) +
                                 (static_cast<std::uint32_t>(P - Top) & 0xFFFFu);
    return static_cast<int>(Packed);
  }
  return P;
}

// Undoes Position: 196648 splits into 3 and 40, which is section 2 plus 40 pixels. An upper half
// of 0 means a plain offset, and a section the page does not have leaves the view where it is.
void TPageViewer::SetPosition(int Value) {
  const std::uint32_t V = static_cast<std::uint32_t>(Value);
  const std::uint32_t High = V >> 16;
  const int Low = static_cast<int>(V & 0xFFFFu);
  if (High == 0) {
    SetTopPosition(Low);
    return;
  }
  const int Index = static_cast<int>(High - 1);
  if (Index < FSectionList->PositionCount())
    SetTopPosition(static_cast<int>(
        std::min<std::int64_t>(std::int64_t(FSectionList->PositionTop(Index)) + Low, INT32_MAX)));
}

// Serves the same end as Position, but keeps index and offset apart, so neither is cut to 16 bits.
// Index -1 marks a plain pixel offset.
KeptPosition TPageViewer::KeepPosition() const {
  const int P = FSurface.VerticalBar().Position();
  int Top = 0, Index = 0;
  if (FSectionList->FindSectionAtPosition(P, Top, Index) && Index >= 0)
    return KeptPosition{Index, P - Top};
  return KeptPosition{-1, P};
}

void TPageViewer::RestorePosition(const KeptPosition& Pos) {
  if (Pos.SectionIndex < 0) {
    SetTopPosition(Pos.Offset);
  } else if (Pos.SectionIndex < FSectionList->PositionCount()) {
    SetTopPosition(static_cast<int>(std::min<std::int64_t>(
        std::int64_t(FSectionList->PositionTop(Pos.SectionIndex)) + Pos.Offset, INT32_MAX)));
  }
}

void TPageViewer::RelayoutKeepingPosition() {
  if (FViewerState & vsProcessing) return;
  ProcessingScope Scope(*this);
  // The place must be read before FormatPage moves the sections. If the reader is 40 pixels into a
  // section whose top goes from 600 to 750, the view is restored at 790.
  const KeptPosition Pos = KeepPosition();
  FProgressStart = 0;
  htProgressInit();
  FormatPage();
  RestorePosition(Pos);
  htProgressEnd();
}

int TPageViewer::VScrollBarPosition() const {
  return FSurface.VerticalBar().Position();
}

void TPageViewer::SetVScrollBarPosition(int Value) {
  Value = std::clamp(Value, 0, VLimit());
  if (Value != VScrollBarPosition()) SetTopPosition(Value);
}

int TPageViewer::HScrollBarPosition() const {
  return FSurface.HorizontalBar().Position();
}

void TPageViewer::SetHScrollBarPosition(int Value) {
  FSurface.HorizontalBar().SetPosition(std::clamp(Value, 0, HLimit()));
  FSurface.Invalidate();
}

// Unlike VLimit this is not cut at zero, so it is negative for a page shorter than the panel.
int TPageViewer::VScrollBarRange() const {
  return FMaxVertical - PanelHeight();
}

int TPageViewer::HScrollBarRange() const {
  return FSurface.HorizontalBar().Maximum() - PanelWidth();
}

// --- scrolling -------------------------------------------------------------------------------

void TPageViewer::VScrollEvent(int& NewPosition) {
  // The old position is read from the bar, so this relies on being called before the bar takes the
  // new one.
  const int Old = FSurface.VerticalBar().Position();
  FSectionList->SetYOffset(NewPosition);
  // Form controls are placed by painting: moved pixels would leave them behind.
  if ((FViewerState & vsBGFixed) || FSectionList->HasFormControls() ||
      FSectionList->HasFixedBoxes()) {
    FSurface.Invalidate();
  } else {
    // Going from 100 to 120 shifts the pixels by -20, that is upwards, and only the uncovered
    // strip needs painting.
    FSurface.ScrollContents(Old - NewPosition);
    FSurface.Update();
  }
}

void TPageViewer::HScrollEvent(int& NewPosition) {
  // The argument is a reference, so the capped value goes back to the caller.
  NewPosition = std::min(NewPosition, HLimit());
  FSurface.Invalidate();
}

void TPageViewer::MoveVertical(int NewPosition, bool PixelScrollAllowed) {
  const int P = FSurface.VerticalBar().Position();
  NewPosition = std::max(0, std::min(NewPosition, FMaxVertical - PanelHeight()));
  if (NewPosition == P) return;
  FSurface.VerticalBar().SetPosition(NewPosition);
  FSectionList->SetYOffset(NewPosition);
  // Pixels are moved only for a single small step, and only when nothing on the page has to stay
  // put or be placed by painting. Other moves repaint the panel.
  if (PixelScrollAllowed && (FViewerState & vsBGFixed) == 0 && !FSectionList->HasFormControls() &&
      !FSectionList->HasFixedBoxes() && std::abs(NewPosition - P) == kVerticalSmallChange) {
    FSurface.ScrollContents(P - NewPosition);
    FSurface.Update();
  } else {
    FSurface.Invalidate();
  }
}

void TPageViewer::SurfaceKeyDown(ViewerKey Key, platform::ShiftState Shift) {
  if (OnKeyDown) OnKeyDown(Key, Shift);
  // As with a mouse press, the key that ends middle scrolling does nothing else.
  if (FViewerState & vsMiddleScrollOn) {
    EndMiddleScroll();
    return;
  }
  const platform::ShiftState Mods = platform::KeyModifiers(Shift);
  if (Mods == platform::kCtrlKey && (Key == ViewerKey::C || Key == ViewerKey::Insert)) {
    CopyToClipboard();
    return;
  }
  if (Mods == platform::kCtrlKey && Key == ViewerKey::A) {
    SelectAll();
    OfferPrimarySelection();
    return;
  }
  if (Mods == 0 && Key == ViewerKey::Enter) {
    FollowFocusedLink();
    return;
  }
  const int P = FSurface.VerticalBar().Position();
  const int L = FSurface.VerticalBar().LargeChange();
  const int S = kVerticalSmallChange;
  int New = P;
  switch (Key) {
    case ViewerKey::Space:
      if (Mods == 0)
        New = P + L;
      else if (Mods == platform::kShiftKey)
        New = P - L;
      break;
    case ViewerKey::PageUp:
      if (Mods == 0) New = P - L;
      break;
    case ViewerKey::PageDown:
      if (Mods == 0) New = P + L;
      break;
    case ViewerKey::End:
      // The full height lies beyond the last valid offset; MoveVertical cuts it back to the last
      // panelful.
      if (Mods == platform::kCtrlKey) New = FMaxVertical;
      break;
    case ViewerKey::Home:
      if (Mods == platform::kCtrlKey) New = 0;
      break;
    case ViewerKey::Up:
      if (Mods == 0) New = P - S;
      break;
    case ViewerKey::Down:
      if (Mods == 0) New = P + S;
      break;
    default: break;
  }
  // Keys that chose no move arrive with New equal to P, and MoveVertical returns without painting.
  MoveVertical(New, true);

  const int Q = FSurface.HorizontalBar().Position();
  int NewH = Q;
  if (Key == ViewerKey::Left && Mods == 0) NewH = Q - kHorizontalSmallChange;
  if (Key == ViewerKey::Right && Mods == 0) NewH = Q + kHorizontalSmallChange;
  NewH = std::max(0, std::min(NewH, HLimit()));
  if (NewH != Q) {
    FSurface.HorizontalBar().SetPosition(NewH);
    FSurface.Invalidate();
  }
}

// Returns true when the turn was used, by the handler or by scrolling, and false when it is left
// to the caller.
bool TPageViewer::SurfaceWheel(int Delta, platform::ShiftState Shift, platform::Point At) {
  if (OnMouseWheel && OnMouseWheel(Delta, Shift, At)) return true;
  if (FOptions & htNoWheelMouse) return false;
  // A wheel that moved only sideways (or not at all) leaves the page where it is.
  if (Delta == 0) return false;
  const int N = platform::Current().Settings().WheelScrollLines();
  const int P = FSurface.VerticalBar().Position();
  const std::int64_t Step = std::int64_t(kVerticalSmallChange) * N;
  std::int64_t New;
  // With a positive line count only the sign of Delta matters. Otherwise half of Delta is the
  // distance in pixels, so 120 moves the view up by 60.
  if (N > 0)
    New = Delta > 0 ? P - Step : P + Step;
  else
    New = P - Delta / 2;
  SetVScrollBarPosition(static_cast<int>(std::clamp<std::int64_t>(New, INT32_MIN, INT32_MAX)));
  return true;
}

// --- middle button and auto-scroll --------------------------------------------------------

void TPageViewer::EndMiddleScroll() {
  // Both bits go, so a step that was posted but has not run yet finds its state cleared and does
  // nothing.
  FViewerState &= static_cast<TPageViewerState>(~(vsMiddleScrollOn | vsMouseScrolling));
  AutoScrollTimer.Stop();
  FSurface.SetCursor(FCursor);
}

bool TPageViewer::AutoScrollWanted(platform::Point P) const {
  if ((FViewerState & vsMouseScrolling) && (FViewerState & vsLeftButtonDown) &&
      (P.y <= 0 || P.y > FSurface.ControlSize().height))
    return true;
  // The same 20 pixels as in PanelMouseMove, so a scroll is not stopped at a distance that would
  // start it again.
  return (FViewerState & vsMiddleScrollOn) && std::abs(std::int64_t(P.y) - MiddleY) > 20;
}

// Auto-scrolling runs on a timer rather than a loop that pumps events itself: each tick
// moves once, and the handlers of the events in between (button up, key, Clear, even
// the viewer's destruction) end it by clearing the state or stopping the timer.
void TPageViewer::StartAutoScroll() {
  // One scroll at a time: mouse moves outside the window would otherwise post a further step each.
  if (FViewerState & vsMouseScrolling) return;
  FViewerState |= vsMouseScrolling;
  std::weak_ptr<int> Alive = FAlive;
  FEvents.Post([this, Alive] {
    if (Alive.expired() || (FViewerState & vsMouseScrolling) == 0) return;
    AutoScrollStep();
    // The first step may already have stopped the scroll, so the state is asked again before the
    // timer starts.
    if (FViewerState & vsMouseScrolling)
      AutoScrollTimer.Start(kAutoScrollIntervalMs, [this] { AutoScrollStep(); });
  });
}

void TPageViewer::StopAutoScroll() {
  AutoScrollTimer.Stop();
  FViewerState &= static_cast<TPageViewerState>(~vsMouseScrolling);
  // vsMiddleScrollOn outlives the stop. Back near the pressed row the page rests under the two-way
  // cursor, and moving away starts the scroll again.
  if (FViewerState & vsMiddleScrollOn) FSurface.SetCursor(ViewerCursor::UpDown);
}

void TPageViewer::AutoScrollStep() {
  // The pointer is asked for at each step, because a mouse held still sends no moves.
  const platform::Point Pt = FSurface.PointerPosition();
  if ((FViewerState & vsMouseScrolling) == 0 || !AutoScrollWanted(Pt)) {
    StopAutoScroll();
    return;
  }
  const int P = FSurface.VerticalBar().Position();
  const int S = kVerticalSmallChange;
  std::int64_t New = P;
  if (FViewerState & vsLeftButtonDown) {
    const int CH = FSurface.ControlSize().height;
    // More than 15 pixels outside the window the page moves eight small steps a tick, nearer the
    // edge only one.
    if (Pt.y < -15)
      New = P - 8 * S;
    else if (Pt.y <= 0)
      New = P - S;
    else if (Pt.y > CH + 15)
      New = P + 8 * S;
    else
      New = P + S;
  } else {
    std::int64_t D = std::int64_t(Pt.y) - MiddleY;
    if (D > 0) {
      // With the pointer 40 pixels below the pressed row, 40 - 16 = 24 and a tick moves 24 / 4 = 6
      // pixels. AutoScrollWanted lets only distances above 20 through, so each tick asks for at
      // least one pixel.
      D -= 16;
      FSurface.SetCursor(ViewerCursor::DownOnly);
    } else {
      D += 16;
      FSurface.SetCursor(ViewerCursor::UpOnly);
    }
    New = P + D / 4;
  }
  New = std::max<std::int64_t>(0, std::min<std::int64_t>(New, FMaxVertical - PanelHeight()));
  SetTopPosition(static_cast<int>(New));
  // The text has moved under the pointer, so the end of the selection is brought up to it again.
  ExtendSelection(Pt.x, Pt.y);
}

// --- resizing ------------------------------------------------------------------------------

void TPageViewer::SurfaceResized() {
  if (FViewerState & vsCreating) return;
  // During processing RelayoutKeepingPosition would return at once, so only the bars and panel are
  // fitted to the new size.
  if (FViewerState & vsProcessing)
    PlaceScrollBars();
  else
    RelayoutKeepingPosition();
  if (PanelHeight() > FMaxVertical)
    SetTopPosition(0);
  else
    SetTopPosition(FSurface.VerticalBar().Position());
  const int H = FSurface.HorizontalBar().Position();
  if (H > HLimit()) FSurface.HorizontalBar().SetPosition(HLimit());
}

// --- painting ------------------------------------------------------------------------------

void TPageViewer::UpdateBorder() {
  // The focused style shows its border only while the surface has the focus, so this is run on
  // focus changes and again before each paint.
  FSurface.SetBorderVisible((FSurface.HasFocus() && FBorderStyle == htFocused) ||
                            FBorderStyle == htSingle);
}

void TPageViewer::SurfaceFocusChanged(bool Focused) {
  FSectionList->SetFocusRectShown(Focused && ShowFocusRect());
  UpdateBorder();
  FSurface.Invalidate();
}

void TPageViewer::SurfacePaint(platform::Canvas& Canvas, const Rect& Clip) {
  // FPainting is shared with PaintPrintBand, so a paint arriving while a band is printed cannot
  // draw with the print offset and mode.
  if ((FViewerState & vsDontDraw) || FPainting) return;
  FPainting = true;
  struct Done {
    bool& Flag;
    ~Done() { Flag = false; }
  } ClearFlag{FPainting};
  UpdateBorder();
  PaintBackground(Canvas, Clip);
  PaintDocument(Canvas);
}

// The page colour under everything. Background pictures join with the pictures issue;
// until then a page always has a scrolling (not fixed) plain background.
void TPageViewer::PaintBackground(platform::Canvas& Canvas, const Rect& R) {
  // With the bit off, VScrollEvent and MoveVertical are free to move pixels instead of repainting.
  FViewerState &= static_cast<TPageViewerState>(~vsBGFixed);
  Canvas.FillRect(R, FSectionList->Background());
}

void TPageViewer::PaintDocument(platform::Canvas& Canvas) {
  if (FViewerState & vsDontDraw) return;
  // The sideways scroll is passed as a negative shift; the vertical one is already in the section
  // list through SetYOffset.
  FSectionList->Draw(Canvas, Rect{0, 1, PanelWidth(), PanelHeight()}, kMaxScrollWidth,
                     -FSurface.HorizontalBar().Position(), 0, 0, 0);
}

}  // namespace norlo
