// The viewer's mouse tracking, cursors, hover timer, link activation, anchors, visited
// links and file names.

#include <algorithm>
#include <cstdlib>

#include "html/core/TIDNameList.h"
#include "html/core/TIDObject.h"
#include "html/viewer/LinkFilenames.h"
#include "html/viewer/TPageViewer.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"

namespace norlo {

using platform::MouseButton;
using platform::ShiftState;
using platform::ViewerCursor;

namespace {

// The lines of a link's attribute text, one "NAME=value" each.
std::vector<std::u16string> SplitLines(const std::u16string& Text) {
  std::vector<std::u16string> Lines;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    std::size_t End = Text.find_first_of(u"\r\n", Start);
    if (End == std::u16string::npos) End = Text.size();
    // The test drops the empty stretch between the two characters of a CR LF pair, so "A=1\r\nB=2"
    // gives two lines and blank lines give none.
    if (End > Start) Lines.push_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return Lines;
}

}  // namespace

// --- hit tests ---------------------------------------------------------------------------

// Points are given on the paint surface; the document wants them in its own coordinates,
// so the vertical offset and the horizontal scroll are both added.
DocumentHit TPageViewer::GetURL(int X, int Y) {
  return FSectionList->GetURL(FSurface.MeasureCanvas(), X + HScrollBarPosition(),
                              Y + FSectionList->YOff());
}

// A point outside the panel gives false with Obj null and IX and IY untouched, so callers set
// those two to zero first.
bool TPageViewer::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) {
  Obj = nullptr;
  const platform::Rect Panel = FSurface.PanelBounds();
  if (!platform::Rect{0, 0, Panel.Width(), Panel.Height()}.Contains(platform::Point{X, Y}))
    return false;
  return FSectionList->PtInObject(X + HScrollBarPosition(), Y + FSectionList->YOff(), Obj, IX, IY);
}

void TPageViewer::ReadLinkDetails(const TUrlTarget& Target) {
  FLinkAttributes = SplitLines(Target.Attr);
  FLinkText = GetTextByIndices(Target.utText.Start, Target.utText.Last);
}

// Besides returning the text, this records in FLinkStart where the link begins. Negative or empty
// ranges and indices that FindDocPos cannot place give an empty string and leave FLinkStart as it
// was.
std::u16string TPageViewer::GetTextByIndices(int AStart, int ALast) {
  if (AStart < 0 || ALast < 0 || AStart >= ALast) return {};
  const int B = FSectionList->FindDocPos(AStart, false);
  const int E = FSectionList->FindDocPos(ALast, false);
  if (B < 0 || E < 0) return {};
  int X = 0, Y = 0;
  // CursorToXY answers in document coordinates, and taking off the offset gives the row on the
  // surface: row 500 with the page scrolled by 420 becomes 80.
  if (FSectionList->CursorToXY(B, X, Y)) FLinkStart = platform::Point{X, Y - FSectionList->YOff()};
  return FSectionList->TextBetween(B, E);
}

// --- the mouse ---------------------------------------------------------------------------

void TPageViewer::SurfaceMouseDown(MouseButton Button, ShiftState Shift, int X, int Y) {
  PanelMouseDown(Button, Shift, X, Y);
}

void TPageViewer::SurfaceMouseMove(ShiftState Shift, int X, int Y) {
  PanelMouseMove(Shift, X, Y);
}

void TPageViewer::SurfaceMouseUp(MouseButton Button, ShiftState Shift, int X, int Y) {
  PanelMouseUp(Button, Shift, X, Y);
}

void TPageViewer::SurfaceDoubleClick(ShiftState Shift, int X, int Y) {
  PanelDoubleClick(Shift, X, Y);
}

void TPageViewer::PanelMouseDown(MouseButton Button, ShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(Button, Shift, X, Y);
  FSurface.TakeFocus();
  FViewerState &= static_cast<TPageViewerState>(~vsHotSpotAction);
  // While middle scrolling is on, a press of whichever button only ends it. Returning here keeps
  // that press from starting a selection or setting vsLeftButtonDown, so its release cannot follow
  // a link.
  if (FViewerState & vsMiddleScrollOn) {
    EndMiddleScroll();
    return;
  }
  if (Button == MouseButton::Middle) {
    if ((FOptions & htNoWheelMouse) == 0) {
      FViewerState |= vsMiddleScrollOn;
      // This row is the zero point of the middle scroll: PanelMouseMove, AutoScrollWanted and
      // AutoScrollStep measure the pointer's distance from it.
      MiddleY = Y;
      FSurface.SetCursor(ViewerCursor::UpDown);
    }
    return;
  }
  if (Button != MouseButton::Left) return;
  FViewerState |= vsLeftButtonDown;
  bool Hilite = true;
  // With htNoLinkHilite a press on a link leaves vsHiliting off, and PanelMouseUp then does not
  // offer a selection for it.
  if (FOptions & htNoLinkHilite) Hilite = !GetURL(X, Y).Url;
  if (Hilite)
    FViewerState |= vsHiliting;
  else
    FViewerState &= static_cast<TPageViewerState>(~vsHiliting);
  StartSelection(Shift, X, Y);
  FSectionList->SetLeftButtonDown(true);
}

void TPageViewer::PanelMouseMove(ShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(Shift, X, Y);
  if (FViewerState & vsMiddleScrollOn) {
    // Up to 20 pixels from the pressed row nothing moves: after a press at 200, row 220 is still
    // at rest and row 221 starts the scroll.
    if ((FViewerState & vsMouseScrolling) == 0 && std::abs(Y - MiddleY) > 20) StartAutoScroll();
    return;
  }
  ViewerCursor Cursor = ViewerCursor::Arrow;
  FTitleAttr.clear();
  std::u16string NewURL, NewTarget;
  const DocumentHit Hit = GetURL(X, Y);
  if (Hit.Url) {
    Cursor = ViewerCursor::Hand;
    NewURL = Hit.Target.URL;
    NewTarget = Hit.Target.Target;
    ReadLinkDetails(Hit.Target);
  }
  if (Hit.Control) Cursor = ViewerCursor::Hand;
  if (Hit.Title) FTitleAttr = Hit.TitleText;

  const TIDObject* Obj = nullptr;
  int IX = 0, IY = 0;
  // The image test is made only when a handler needs it. Without one, or off an image, the text
  // cursor is considered below.
  if ((OnImageClick || OnImageOver) && PtInObject(X, Y, Obj, IX, IY)) {
    if (Cursor != ViewerCursor::Hand) Cursor = ViewerCursor::Arrow;
    if (OnImageOver) OnImageOver(Obj, Shift, IX, IY);
  } else {
    bool InText = false;
    // FCursor is shown only directly over text; a hand set for a link or control is kept.
    if (FSectionList->FindCursor(FSurface.MeasureCanvas(), X + HScrollBarPosition(),
                                 Y + FSectionList->YOff(), InText) >= 0 &&
        InText && Cursor != ViewerCursor::Hand)
      Cursor = FCursor;
  }
  FSurface.SetCursor(Cursor);
  // No mouse move arrives once the pointer has left the surface, so the timer runs while a link,
  // control or active image has something to undo.
  SetHoverTimer(Cursor == ViewerCursor::Hand || FSectionList->HasActiveImage());

  // The handler hears of changes only. Off a link NewURL is still empty, so leaving one reports an
  // empty string once.
  if (NewURL != FURL || NewTarget != FTarget) {
    FURL = NewURL;
    FTarget = NewTarget;
    if (OnHotSpotCovered) OnHotSpotCovered(NewURL);
  }

  // The button must really be held: a shift-click's release leaves the down state set.
  if ((FViewerState & vsLeftButtonDown) && (Shift & platform::kLeftButton)) {
    // Holding the button at or beyond the upper or lower edge starts auto-scrolling, which goes on
    // extending the selection when the mouse itself stays still.
    if ((FViewerState & vsMouseScrolling) == 0 && (Y <= 0 || Y >= FSurface.ControlSize().height))
      StartAutoScroll();
    if (!FNoSelect) ExtendSelection(X, Y);
  }
}

void TPageViewer::PanelMouseUp(MouseButton Button, ShiftState Shift, int X, int Y) {
  if (FViewerState & vsMiddleScrollOn) {
    // A middle click released on the row where it was pressed leaves scrolling on, to be steered
    // without a button held. A release on another row ends a press-and-drag scroll.
    if (Button != MouseButton::Middle || Y != MiddleY) EndMiddleScroll();
    return;
  }
  if (OnMouseUp) OnMouseUp(Button, Shift, X, Y);

  if (OnImageClick || OnRightClick) {
    const TIDObject* Obj = nullptr;
    int IX = 0, IY = 0;
    const bool OnImage = PtInObject(X, Y, Obj, IX, IY);
    if (OnImage && OnImageClick) OnImageClick(Obj, Button, Shift, IX, IY);
    if (Button == MouseButton::Right && OnRightClick) {
      TRightClickParameters Parameters;
      if (OnImage) {
        Parameters.Image = Obj;
        Parameters.ImageX = IX;
        Parameters.ImageY = IY;
      }
      const DocumentHit Hit = GetURL(X, Y);
      if (Hit.Url) {
        Parameters.URL = Hit.Target.URL;
        Parameters.Target = Hit.Target.Target;
      }
      std::u16string Word;
      int St = 0, En = 0;
      if (WordAtPoint(X, Y, Word, St, En)) Parameters.ClickWord = Word;
      // The hover timer is stopped while the handler runs, so a tick cannot clear FURL and report
      // the link as left in the meantime. It is started again only if it was running before.
      const bool HoverWasOn = HTMLTimer.IsActive();
      HTMLTimer.Stop();
      OnRightClick(Parameters);
      if (HoverWasOn) SetHoverTimer(true);
    }
  }

  if (Button != MouseButton::Left) return;
  if (platform::KeyModifiers(Shift) & platform::kShiftKey) {
    OfferPrimarySelection();  // the press made the range
    return;
  }
  StopAutoScroll();
  // This must be read before vsHiliting is cleared below.
  const bool Selecting = (FViewerState & vsHiliting) != 0 && !FNoSelect;
  // The range is brought up to the release point before HasSelection is asked, so a drag that ends
  // on a link counts as a selection and does not follow it.
  ExtendSelection(X, Y);
  FViewerState &= static_cast<TPageViewerState>(~vsHiliting);
  if (Selecting) OfferPrimarySelection();
  FSectionList->SetLeftButtonDown(false);
  // A release whose press did not set the flag, such as the one after a press that ended middle
  // scrolling, must not act as a click.
  const bool WasDown = (FViewerState & vsLeftButtonDown) != 0;
  FViewerState &= static_cast<TPageViewerState>(~vsLeftButtonDown);
  if (!WasDown || HasSelection()) return;
  const DocumentHit Hit = GetURL(X, Y);
  // A control under the pointer comes before a link, so a hit that reports both clicks the control
  // and follows nothing.
  if (Hit.Control) {
    FSectionList->ClickImageControl(Hit.FormControl);
    return;
  }
  if (Hit.Url) FollowLink(Hit.Target);
}

// Mouse clicks and the keyboard both end here. UrlAction and the hot-spot handler work from FURL,
// so the fields must be filled before the call.
void TPageViewer::FollowLink(const TUrlTarget& Target) {
  FURL = Target.URL;
  FTarget = Target.Target;
  ReadLinkDetails(Target);
  FViewerState |= vsHotSpotAction;
  UrlAction();
}

// --- the keyboard's links ------------------------------------------------------------------

bool TPageViewer::FocusNextLink(bool Backwards) {
  if (FViewerState & vsProcessing) return false;
  const bool Moved = FLinkFocus.Step(*FSectionList, Backwards);
  if (Moved) ScrollIntoView(FSectionList->LinkRunCursor(FLinkFocus.FocusedRun()));
  FSurface.Invalidate();
  return Moved;
}

std::optional<TUrlTarget> TPageViewer::FocusedLink() const {
  const int Run = FLinkFocus.FocusedRun();
  // The focused run is a plain index, so it is checked against the current number of runs; a
  // negative one means that no link has the focus.
  if (Run < 0 || Run >= FSectionList->LinkRunCount()) return std::nullopt;
  return FSectionList->LinkRunTarget(Run);
}

bool TPageViewer::FollowFocusedLink() {
  if (FViewerState & vsProcessing) return false;
  const std::optional<TUrlTarget> Target = FocusedLink();
  if (!Target || Target->URL.empty()) return false;
  FollowLink(*Target);
  return true;
}

// --- hover -------------------------------------------------------------------------------

void TPageViewer::SetHoverTimer(bool On) {
  if (!On) {
    HTMLTimer.Stop();
  } else if (!HTMLTimer.IsActive()) {
    // A running timer is left alone, as this is called on nearly every mouse move and each Start
    // would begin the interval anew.
    HTMLTimer.Start(kHoverIntervalMs, [this] { HoverTimerTick(); });
  }
}

// Nothing happens while the pointer is over the surface. The first tick that finds it gone cancels
// the active items, stops the timer and reports the link as left.
void TPageViewer::HoverTimerTick() {
  if (FSurface.PointerOverSurface()) return;
  FSectionList->CancelActiveItems();
  HTMLTimer.Stop();
  if (!FURL.empty()) {
    // Clearing the pair also makes PanelMouseMove see a change, and so report the link again, when
    // the pointer comes back to it.
    FURL.clear();
    FTarget.clear();
    if (OnHotSpotCovered) OnHotSpotCovered(u"");
  }
}

// --- link activation -------------------------------------------------------------------------

bool TPageViewer::FireHotSpotClick() {
  bool Handled = false;
  if (OnHotSpotClick) OnHotSpotClick(FURL, Handled);
  return Handled;
}

void TPageViewer::TriggerUrlAction() {
  // The viewer may be gone before the posted call runs. The lambda holds only a weak reference,
  // and its expiry is tested before a member is touched.
  std::weak_ptr<int> Alive = FAlive;
  FEvents.Post([this, Alive] {
    if (Alive.expired()) return;
    // A posted call runs straight from the event loop: its errors are shown here.
    try {
      UrlAction();
    } catch (const std::exception& Error) {
      platform::ViewerSurface::ReportEventError(Error.what());
    }
  });
}

// The program's handler may take the link over entirely. Otherwise "#top" moves within the page,
// while "a.htm#top" is split into file "a.htm" and anchor "#top", and the expanded name's type
// chooses the loader.
void TPageViewer::UrlAction() {
  if (FireHotSpotClick()) return;
  // Taken before PositionTo moves the page, so that the history entry holds the place the reader
  // left.
  const int OldPos = Position();
  std::u16string S = FURL;
  const auto Hash = S.find(u'#');
  if (Hash == 0) {
    if (PositionTo(S)) {
      BumpHistory(FCurrentFile, FTitle, OldPos, FCurrentFileType);
      // PositionTo has already put this same name at the front of the list, so the call returns
      // early there.
      AddVisitedLink(FCurrentFile + S);
    }
    return;
  }
  std::u16string Dest;
  if (Hash != std::u16string::npos) {
    Dest = S.substr(Hash);
    S.resize(Hash);
  }
  S = HtmlExpandFilename(S);
  switch (FileTypeOfName(S)) {
    case HTMLType:
      if (S != FCurrentFile) {
        LoadFromFile(S + Dest);
        AddVisitedLink(S + Dest);
      } else if (PositionTo(Dest)) {
        BumpHistory(FCurrentFile, FTitle, OldPos, HTMLType);
        AddVisitedLink(S + Dest);
      }
      break;
    case TextType: LoadTextFile(S); break;
    case ImgType: LoadImageFile(S); break;
    case OtherType: break;
  }
}

ExpandContext TPageViewer::FilenameContext() const {
  ExpandContext C;
  C.ServerRoot = FServerRoot;
  C.Base = FBase;
  C.CurrentFile = FCurrentFile;
  C.CurrentFolder = platform::DecodeUtf8Lenient(platform::CurrentDirectory());
  return C;
}

// OnFilenameExpanded gets the result by reference and may change it, so callers compare and load
// the name as the handler left it.
std::u16string TPageViewer::HtmlExpandFilename(const std::u16string& Filename) {
  std::u16string Result = ExpandLinkFilename(Filename, FilenameContext());
  if (OnFilenameExpanded) OnFilenameExpanded(Result);
  return Result;
}

bool TPageViewer::PositionTo(const std::u16string& Dest) {
  if (Dest.empty()) return false;
  std::u16string Name = Dest[0] == u'#' ? Dest.substr(1) : Dest;
  // Anchors are looked up in ASCII upper case, so "#Intro" and "intro" both search for "INTRO".
  TIDObject* Obj = FSectionList->IDNameList().Find(platform::AsciiUpperCase(Name));
  if (!Obj) return false;
  SetTopPosition(Obj->GetYPosition());
  FSurface.HorizontalBar().SetPosition(0);
  AddVisitedLink(FCurrentFile + u"#" + Name);
  return true;
}

// --- visited links -----------------------------------------------------------------------

std::u16string TPageViewer::FullLinkName(const std::u16string& Url) {
  // An anchor alone belongs to the current page and is put after its file name. Other names go
  // through the full expansion, so OnFilenameExpanded also runs when links are merely compared
  // with the visited list.
  return !Url.empty() && Url[0] == u'#' ? FCurrentFile + Url : HtmlExpandFilename(Url);
}

// The list runs from newest to oldest without repeats, ignoring ASCII case. A known name moves to
// the front; a new one also marks the matching links on the page. A maximum of zero turns the list
// off.
void TPageViewer::AddVisitedLink(const std::u16string& S) {
  if (FVisitedMaxCount == 0) return;
  const auto Found = std::find_if(Visited.begin(), Visited.end(), [&](const std::u16string& V) {
    return platform::AsciiEqualsIgnoreCase(V, S);
  });
  if (Found != Visited.end() && Found == Visited.begin()) return;
  if (Found != Visited.end()) {
    Visited.erase(Found);
  } else {
    for (int I = 0; I < FSectionList->LinkRunCount(); ++I) {
      const std::u16string Url = FSectionList->LinkRunUrl(I);
      if (!Url.empty() && FullLinkName(Url) == S) FSectionList->SetLinkRunVisited(I, true);
    }
  }
  Visited.insert(Visited.begin(), S);
  // The oldest names fall off the end: with a maximum of 3, adding d to a, b, c leaves d, a, b.
  if (static_cast<int>(Visited.size()) > FVisitedMaxCount)
    Visited.resize(static_cast<std::size_t>(FVisitedMaxCount));
}

// Marks the page's links from the whole list, where AddVisitedLink marks them for one new name. It
// only sets marks and does not take one away.
void TPageViewer::CheckVisitedLinks() {
  if (FVisitedMaxCount == 0 || Visited.empty()) return;
  for (int I = 0; I < FSectionList->LinkRunCount(); ++I) {
    const std::u16string Url = FSectionList->LinkRunUrl(I);
    if (Url.empty()) continue;
    const std::u16string Full = FullLinkName(Url);
    for (const std::u16string& V : Visited)
      if (platform::AsciiEqualsIgnoreCase(V, Full)) {
        FSectionList->SetLinkRunVisited(I, true);
        break;
      }
  }
}

void TPageViewer::SetVisitedMaxCount(int Value) {
  Value = std::max(Value, 0);
  if (Value == FVisitedMaxCount) return;
  FVisitedMaxCount = Value;
  if (Value > 0) {
    if (static_cast<int>(Visited.size()) > Value) Visited.resize(static_cast<std::size_t>(Value));
    return;
  }
  // Zero switches the feature off, so the names are forgotten and the marks already on the page
  // are removed and repainted.
  Visited.clear();
  for (int I = 0; I < FSectionList->LinkRunCount(); ++I) FSectionList->SetLinkRunVisited(I, false);
  FSurface.Invalidate();
}

}  // namespace norlo
