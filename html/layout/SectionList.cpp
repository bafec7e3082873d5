/*
 * Runs a whole page: it resets it, lays it out, paints it and answers mouse, cursor and selection
 * queries, mostly by preparing shared state and then handing the walk to the cell base classes.
 * DoLogic must come before Draw, since it settles the positions and the document height that
 * painting reads, and SetYOffset sets the scroll offset the paint uses. Pictures that arrive late
 * wait in MissingImages until DeliverMissing hands them over. Animations listed in AGifList share
 * one timer, which steps those the last paint showed and asks the host for a repaint. Link runs,
 * images and GIFs are held as bare pointers, so they must leave these lists before they are freed.
 */
#include "html/layout/SectionList.h"

#include <algorithm>
#include <cstddef>

#include "html/images/TGIFImage.h"
#include "html/images/TStringBitmapList.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/FontObj.h"
#include "html/layout/ImageObj.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/PanelObj.h"
#include "html/layout/Section.h"
#include "html/layout/TextCollectors.h"
#include "html/styles/TFontSizes.h"
#include "platform/Platform.h"

namespace norlo {

TSectionList::TSectionList(TDocumentHost* AHost)
    : TCell(this, u"default"), Host(AHost), InlineList(this), IDNameList(this), FStyles(this) {}

TSectionList::~TSectionList() {
  // The items refer to the lists below while they are freed.
  LinkList.clear();
  ActiveLink = nullptr;
  ActiveImage = nullptr;
  // The timer's callback captures this and walks AGifList, so it is stopped before the items go.
  FTimer.reset();
  ClearItems();
}

// Brings the document back to an empty page. A copy leaves its id names, positions, inline list,
// maps and styles untouched and drops only the rest.
void TSectionList::Clear() {
  HasFixedBoxes = false;
  FlexItems = 0;
  GridItems = 0;
  if (!IsCopy) {
    IDNameList.Clear();
    PositionList.clear();
    InlineList.Clear();
    MapList.clear();
  }
  BackgroundBitmap.reset();
  BitmapName.clear();
  BitmapLoaded = false;
  // The list also holds a bare pointer to FBackgroundGif, so it is emptied before that GIF is
  // freed.
  AGifList.clear();
  FBackgroundGif.reset();
  FTimer.reset();
  // The next page begins with the longer first interval again.
  FTimerStarted = false;
  MissingImages.clear();
  SelB = SelE = 0;
  MarkedRanges.clear();
  StartCurs = Len = 0;
  // Emptied before ClearItems, so that a RemoveLinkRun or ForgetRuns call made while the items are
  // freed has no list to scan and only sets its counts to zero.
  LinkList.clear();
  ActiveLink = nullptr;
  ActiveImage = nullptr;
  if (!IsCopy) FStyles.Clear();
  ClearItems();
  if (Forms) {
    // A control's event handler may have replaced the page: the forms go once
    // that event is over.
    Forms->Detach();
    // The posted function does nothing; its hold on Later is what keeps the forms alive until the
    // event loop drops it. Without a platform there is no loop to wait for, and the reset below
    // frees them at once.
    if (platform::Platform* Backend = platform::TryCurrent()) {
      std::shared_ptr<TDocumentForms> Later(std::move(Forms));
      Backend->Events().Post([Later] {});
    }
    Forms.reset();
  }
  Fonts.Clear();
  SectionCount = 0;
  TableSpanPositions = 0;
  DrawList.Clear();
}

// Compares exactly, so the caller must upper-case the name first. The map stays owned by MapList,
// and the pointer is good only until that list is cleared.
const TMapItem* TSectionList::FindMap(std::u16string_view UpperName) const {
  for (const auto& Map : MapList)
    if (Map->MapName == UpperName) return Map.get();
  return nullptr;
}

void TSectionList::SetFonts(const std::u16string& Name, const std::u16string& PreName, int ASize,
                            platform::Color AColor, platform::Color AHotSpot,
                            platform::Color AVisitedColor, platform::Color AActiveColor,
                            platform::Color ABackground, bool LnksActive, bool LinkUnderLine,
                            uint8_t ACharSet, int MarginHeight, int MarginWidth) {
  FStyles.Initialize(Name, PreName, ASize, AColor, AHotSpot, AVisitedColor, AActiveColor,
                     LinkUnderLine, ACharSet, MarginHeight, MarginWidth);
  PreFontName = PreName;
  HotSpotColor = AHotSpot;
  LinkVisitedColor = AVisitedColor;
  LinkActiveColor = AActiveColor;
  LinksActive = LnksActive;
  // Comes last because it notifies the host, which then finds the new fonts and link colours
  // already in place.
  SetBackground(ABackground);
}

void TSectionList::SetBackground(platform::Color ABackground) {
  BackGround = ABackground;
  if (Host) Host->BackgroundChanged();
}

// Only records what to show; the picture itself is fetched by GetBackgroundBitmap, which the
// cleared BitmapLoaded lets through again.
void TSectionList::SetBackgroundBitmap(const std::u16string& Name, const PtPositionRec& APrec) {
  BackgroundBitmap.reset();
  RemoveBackgroundAnimation();
  BitmapName = Name;
  BackgroundPRec = APrec;
  BitmapLoaded = false;
}

// Fetches the background at most once per name: BitmapLoaded is set even when nothing came, so
// later calls do not ask the host again. A late delivery without an error clears the flag in
// DeliverMissing, and the next call fetches the picture.
void TSectionList::GetBackgroundBitmap() {
  if (!ShowImages || BitmapLoaded || BitmapName.empty() || BackgroundBitmap) return;
  if (Host) {
    bool missing = false, fromCache = false;
    Transparency transparent = NotTransp;
    const std::u16string name = Host->ExpandName(BitmapName);
    const TPictureRef picture = Host->FetchPicture(name, transparent, missing, fromCache);
    // The background keeps its own reference; it does not hold the cache entry.
    if (picture) Host->ReleasePicture(name);
    BackgroundBitmap = picture.Still();
    if (picture.IsAnimated() && !IsCopy) {
      RemoveBackgroundAnimation();
      FBackgroundGif = picture.Gif->CreateCopy();
      AddAnimation(FBackgroundGif.get());
    }
    if (!BackgroundBitmap && missing) AddMissing(name, nullptr);
  }
  BitmapLoaded = true;
}

void TSectionList::RemoveBackgroundAnimation() {
  if (!FBackgroundGif) return;
  // Unlisted before it is freed, or the timer would step a dead GIF.
  RemoveAnimation(FBackgroundGif.get());
  FBackgroundGif.reset();
}

void TSectionList::PaintBackgroundPicture(platform::Canvas& Canvas, const platform::Rect& ARect,
                                          int X) {
  if (!ShowImages || !BackgroundBitmap || BackgroundBitmap->IsEmpty() ||
      (Printing && !PrintBackground))
    return;
  std::shared_ptr<const platform::Picture> picture = BackgroundBitmap;
  if (FBackgroundGif) {
    if (auto frame = FBackgroundGif->CurrentPicture()) picture = std::move(frame);
    // Draw clears ShowIt before it calls here, so a background that an early return above leaves
    // unpainted is not stepped by CheckGIFList.
    FBackgroundGif->ShowIt = true;
  }
  const bool fixed = BackgroundPRec[1].Fixed;
  // A scrolling background starts at the page top, which lies YOff above the window. With X = -50
  // and a right edge of 800 the box runs from -50 to 850.
  const platform::Rect box{X, fixed ? 0 : -YOff,
                           std::max(ARect.right, AddCoord(ARect.right, -int64_t{X})), ARect.bottom};
  // A short page is stretched to the bottom of the painted band: with a document of 500, a band
  // ending at 600 and YOff = 300 the height is 900, and a box starting at -300 then just reaches
  // 600.
  const int64_t height =
      fixed ? ARect.bottom : std::max<int64_t>(FDocumentHeight, ARect.bottom + int64_t{YOff});
  FBackgroundTiles.Paint(Canvas, *picture, BackgroundPRec, box, height, ARect);
}

bool TSectionList::IsMissing(std::u16string_view Name) const {
  const std::u16string key = TStringBitmapList::KeyOf(Name);
  return std::any_of(MissingImages.begin(), MissingImages.end(),
                     [&](const auto& entry) { return entry.first == key; });
}

// Adds an entry without looking for an equal one, so several images can wait for one name. The key
// goes through KeyOf, as in IsMissing and DeliverMissing, or the lookups would not match.
void TSectionList::AddMissing(const std::u16string& Name, TImageObj* Waiting) {
  MissingImages.emplace_back(TStringBitmapList::KeyOf(Name), Waiting);
}

bool TSectionList::DeliverMissing(std::u16string_view Name, bool Error, bool& Reformat) {
  const std::u16string key = TStringBitmapList::KeyOf(Name);
  std::vector<TImageObj*> waiting;
  bool any = false;
  std::erase_if(MissingImages, [&](const auto& entry) {
    if (entry.first != key) return false;
    any = true;
    if (entry.second) {
      waiting.push_back(entry.second);
    } else if (!IsCopy && !Error) {
      BitmapLoaded = false;  // the background is fetched again
    }
    return true;
  });
  // The images are called only after the erase has finished, so that a call which adds to or
  // removes from MissingImages cannot disturb it.
  for (TImageObj* image : waiting) image->InsertImage(Error, Reformat);
  if (any) UpdateAnimationTimer();
  return any;
}

// Drops the bare pointers to an image that goes away; otherwise DeliverMissing or the next GetURL
// would call into a freed object.
void TSectionList::ForgetImage(TImageObj* Image) {
  std::erase_if(MissingImages, [Image](const auto& entry) { return entry.second == Image; });
  if (ActiveImage == Image) ActiveImage = nullptr;
}

// Lists a GIF once, but restarts its clock on each call. It does not start the timer: that is left
// to UpdateAnimationTimer.
void TSectionList::AddAnimation(TGIFImage* Gif) {
  if (!Gif || !Gif->IsAnimated()) return;
  if (std::find(AGifList.begin(), AGifList.end(), Gif) == AGifList.end()) AGifList.push_back(Gif);
  if (platform::Platform* backend = platform::TryCurrent())
    Gif->SetAnimate(true, backend->Events().NowMilliseconds());
}

void TSectionList::RemoveAnimation(TGIFImage* Gif) {
  std::erase(AGifList, Gif);
  if (AGifList.empty()) FTimer.reset();
}

void TSectionList::UpdateAnimationTimer() {
  platform::Platform* backend = platform::TryCurrent();
  if (IsCopy || AGifList.empty() || !backend) {
    FTimer.reset();
    return;
  }
  // A running timer is left alone, since restarting it on each call would keep putting off the
  // next step.
  if (FTimer && FTimer->IsActive()) return;
  FTimer = std::make_unique<platform::Timer>(backend->Events());
  FTimer->Start(FTimerStarted ? 40 : 50, [this] { CheckGIFList(); });
}

void TSectionList::CheckGIFList() {
  if (IsCopy) return;
  platform::Platform* backend = platform::TryCurrent();
  if (!backend) return;
  const std::int64_t now = backend->Events().NowMilliseconds();
  bool changed = false;
  // The loop goes on after the first change, so that all shown GIFs advance on the same tick and
  // share a single repaint.
  for (TGIFImage* gif : AGifList)
    if (gif->ShowIt && gif->CheckTime(now)) changed = true;
  if (changed && Host) Host->Invalidate();
  if (!FTimerStarted) {
    // After the first step the animations run at their steady pace.
    FTimerStarted = true;
    FTimer = std::make_unique<platform::Timer>(backend->Events());
    FTimer->Start(40, [this] { CheckGIFList(); });
  }
}

int TSectionList::DoLogic(int Y, int Width, int AHeight, int BlHt, int& ScrollWidth, int& Curs) {
  ++CycleNumber;
  TableNestLevel = 0;
  InLogic2 = false;
  WalkDepth = 0;
  InlineList.NeedsConverting = true;
  if (Forms && !IsCopy) {
    Forms->SetSizes();
    // Controls move with the new layout; the next paint places them again.
    Forms->HideControls();
  }
  for (TPanelObj* Panel : PanelList) Panel->Unplace();
  ViewWidth = NonNegative(Width);
  ViewHeight = VisibleHeight = NonNegative(AHeight);
  // The pictures the page shows are asked for before layout, which reads their sizes.
  RequestPictures();
  // The layout walk counts its depth from zero too, whatever the picture walk left behind.
  WalkDepth = 0;
  const int result = TCell::DoLogic(Y, NonNegative(Width), AHeight, BlHt, ScrollWidth, Curs);
  // Kept for PaintBackgroundPicture, which sizes a scrolling background by it.
  FDocumentHeight = result;
  // Where everything stands across the page, from the unscrolled origin the
  // viewer paints at, before any paint.
  TCell::Place(0, Y, 0, 0);
  // Filled only when empty, so that a second layout does not list the sections twice. Their
  // positions stay current because FindSectionAtPosition asks each section for its own.
  if (!IsCopy && PositionList.empty()) AddSectionsToList();
  // A new layout starts every animation again from where it stands.
  if (platform::Platform* backend = platform::TryCurrent()) {
    const std::int64_t now = backend->Events().NowMilliseconds();
    for (TGIFImage* gif : AGifList) gif->SetAnimate(true, now);
  }
  UpdateAnimationTimer();
  return result;
}

int TSectionList::Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X,
                       int Y, int XRef, int YRef) {
  TableNestLevel = 0;
  WalkDepth = 0;
  DrawList.Clear();
  // Only what this paint shows steps on.
  for (TGIFImage* gif : AGifList) gif->ShowIt = false;
  PaintBackgroundPicture(Canvas, ARect, X);
  const int result = TCell::Draw(Canvas, ARect, ClipWidth, X, Y, XRef, YRef);
  // The floating objects that the lines put aside during the walk are painted now, over the text.
  // The list is emptied right after, as it is good for this paint only.
  DrawList.DrawImages(Canvas);
  DrawList.Clear();
  if (Forms && !IsCopy) Forms->HideUnplaced();
  for (TPanelObj* Panel : PanelList) Panel->HideIfUnplaced();
  YOffChange = false;
  return result;
}

// Controls and panels are taken off their places only when the offset really changes; the next
// Draw puts back those it meets. YOffChange is set in either case and stays set until that Draw
// ends.
void TSectionList::SetYOffset(int Y) {
  if (Y != YOff && Forms && !IsCopy) Forms->HideControls();
  if (Y != YOff)
    for (TPanelObj* Panel : PanelList) Panel->Unplace();
  YOff = Y;
  YOffChange = true;
}

guResultType TSectionList::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                  const TIDObject*& FormControl, std::u16string& ATitle) {
  TFontObj* oldLink = ActiveLink;
  TImageObj* oldImage = ActiveImage;
  // Both are cleared so that the walk can set them afresh; comparing with the old values then
  // tells what the mouse entered and left.
  ActiveLink = nullptr;
  ActiveImage = nullptr;
  WalkDepth = 0;
  const guResultType result = TCell::GetURL(X, Y, UrlTarg, FormControl, ATitle);
  if (LinksActive && ActiveLink != oldLink) {
    if (oldLink) oldLink->SetLinkHover(LinkList, false);
    if (ActiveLink) ActiveLink->SetLinkHover(LinkList, true);
    if (Host) Host->Invalidate();
  }
  if (oldImage && oldImage != ActiveImage) oldImage->SetHover(hvOff);
  // Set on each call, even for the same image, because the button may have gone down or up since.
  if (ActiveImage) ActiveImage->SetHover(LeftButtonDown ? hvOverDown : hvOverUp);
  return result;
}

void TSectionList::CancelActives() {
  if (ActiveLink && LinksActive) ActiveLink->SetLinkHover(LinkList, false);
  ActiveLink = nullptr;
  if (ActiveImage) ActiveImage->SetHover(hvOff);
  ActiveImage = nullptr;
  if (Host) Host->Invalidate();
}

// Scans from the end for the last section that starts at or above Pos. With sections at 0, 100 and
// 250, Pos = 180 gives index 1 and TopPos 100. When it returns nullptr, TopPos and Index are left
// as they were.
TSectionBase* TSectionList::FindSectionAtPosition(int Pos, int& TopPos, int& Index) const {
  for (size_t i = PositionList.size(); i-- > 0;) {
    const int y = PositionList[i]->GetYPosition();
    if (y <= Pos) {
      TopPos = y;
      Index = static_cast<int>(i);
      return PositionList[i];
    }
  }
  return nullptr;
}

int TSectionList::FindDocPos(int SourcePos, bool Prev) const {
  const int r = TSectionBaseList::FindDocPos(SourcePos, Prev);
  return r < 0 ? Len : r;
}

// The end of the document has no character of its own, so it is shown 15 to the right of the last
// one: with Len = 40, cursor 40 takes the place of character 39 and adds 15 to X.
bool TSectionList::CursorToXY(int Cursor, int& X, int& Y) const {
  if (Len <= 0) return false;
  const bool past = Cursor >= Len;
  if (!TSectionBaseList::CursorToXY(std::min(Cursor, Len - 1), X, Y)) return false;
  if (past) X = AddCoord(X, 15);
  return true;
}

int TSectionList::FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const {
  const int r = TCellBasic::FindCursor(X, Y, XR, YR, CaretHt, Intext);
  if (r >= 0 || Len <= 0) return r;
  // A press below the last line of text stands for the end of the document, so that a
  // drag started there selects upwards from the end.
  char16_t ch = 0;
  const TIDObject* obj = nullptr;
  if (!GetChAtPos(Len - 1, ch, obj)) return r;
  const auto* last = dynamic_cast<const TSection*>(obj);
  if (!last || last->Lines.empty()) return r;
  const LineRec& line = last->Lines.back();
  // With a last line at Top 500 and Height 20, Y = 519 still returns the flow's negative result,
  // while Y = 520 returns Len.
  if (int64_t{Y} < int64_t{line.Top} + line.Height()) return r;
  XR = last->PlacedLeftOf(line);
  YR = line.Top + line.SpaceBefore;
  CaretHt = line.LineHt;
  Intext = false;
  return Len;
}

void TSectionList::AddToPositionList(TSectionBase* Item) {
  PositionList.push_back(Item);
}

void TSectionList::ProcessInlines(int SIndex, TProperties& Prop, bool Start) {
  InlineList.Process(SIndex, Prop, Start);
}

// Listed counts a run's entries and ListedLinkRuns those of its section, so that removal knows how
// many to look for and can stop early.
void TSectionList::AddLinkRun(TFontObj* Run) {
  // A run re-entered after its font was replaced is always the newest one.
  if (!LinkList.empty() && LinkList.back() == Run) return;
  LinkList.push_back(Run);
  ++Run->Listed;
  if (Run->Section) ++Run->Section->ListedLinkRuns;
}

// --- the selection as text ------------------------------------------------------------

int TSectionList::CollectSelection(SelTextCount& Collector) {
  // Clears CB on every way out, an exception included, so that it never points at a collector that
  // is gone.
  struct Reset {
    SelTextCount*& Slot;
    ~Reset() { Slot = nullptr; }
  } reset{CB};
  CB = &Collector;
  TCellBasic::CopyToClipboard();
  return Collector.Terminate();
}

int TSectionList::GetSelLength() {
  if (SelB >= SelE) return 0;
  SelTextCount counter;
  return CollectSelection(counter);
}

int TSectionList::GetSelTextBuf(char16_t* Buffer, int BufSize) {
  if (!Buffer || BufSize <= 0) return 0;
  if (SelB >= SelE) {
    // An empty selection still yields the closing #0, hence a result of 1.
    Buffer[0] = 0;
    return 1;
  }
  SelTextBuf collector(Buffer, BufSize);
  return CollectSelection(collector);
}

std::u16string TSectionList::CopyToClipboardA(int Leng) {
  if (SelB >= SelE || Leng <= 0) return {};
  ClipBuffer collector(Leng);
  CollectSelection(collector);
  return collector.Text();
}

std::u16string TSectionList::ClipboardText() {
  if (SelB >= SelE) return {};
  SelTextString collector(true);
  CollectSelection(collector);
  return collector.TakeText();
}

// The lower bound gives way to a negative value, which is therefore kept: with Len = 50, 80
// becomes 50 and -1 stays -1.
void TSectionList::ClampSelection() {
  SelB = std::clamp(SelB, std::min(SelB, 0), Len);
  SelE = std::clamp(SelE, std::min(SelE, 0), Len);
}

// Removes up to `Count` listed entries that `Matches` accepts, newest first: the runs of
// the section being built sit at the end of the list, so the scan stops early there.
template <typename Pred>
void TSectionList::UnlistRuns(int Count, Pred Matches) {
  for (size_t i = LinkList.size(); i > 0 && Count > 0; --i) {
    TFontObj* Run = LinkList[i - 1];
    if (!Matches(Run)) continue;
    // Erasing moves only later entries, which have been looked at already, so the downward index
    // stays right.
    LinkList.erase(LinkList.begin() + static_cast<std::ptrdiff_t>(i - 1));
    --Run->Listed;
    if (Run->Section) --Run->Section->ListedLinkRuns;
    --Count;
  }
}

void TSectionList::RemoveLinkRun(TFontObj* Run) {
  if (ActiveLink == Run) ActiveLink = nullptr;
  // Most runs that go were never listed (the run that follows a link's end at the
  // end of a paragraph): then there is nothing to look for.
  if (Run->Listed == 0) return;
  UnlistRuns(Run->Listed, [Run](const TFontObj* r) { return r == Run; });
  // Needed when the list was emptied as a whole: the scan then finds nothing and the count would
  // stay above zero.
  Run->Listed = 0;
}

// Takes out all runs of one section in a single scan, rather than one scan for each run.
void TSectionList::ForgetRuns(TSection& Section) {
  if (ActiveLink && ActiveLink->Section == &Section) ActiveLink = nullptr;
  if (Section.ListedLinkRuns == 0) return;
  if (!LinkList.empty())
    UnlistRuns(Section.ListedLinkRuns,
               [&Section](const TFontObj* r) { return r->Section == &Section; });
  Section.ListedLinkRuns = 0;
}

void TSectionList::WriteDump(LayoutDump& Dump) const {
  // The const is cast away only to reset the depth counter that the walk uses.
  auto* self = const_cast<TSectionList*>(this);
  self->WalkDepth = 0;
  Dump.Root(*this);
  Dump.Indent();
  TCellBasic::DumpTo(Dump);
  Dump.Outdent();
}

std::string TSectionList::Dump() const {
  LayoutDump dump;
  WriteDump(dump);
  return dump.Text();
}

void TSectionList::Dump(std::ostream& Out) const {
  LayoutDump dump(Out);
  WriteDump(dump);
}

}  // namespace norlo
