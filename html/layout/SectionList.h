#pragma once
// The document root: the top flow of a page, the owner of every
// document-wide list, and the layout, paint and query entry points that the
// viewer calls.

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "html/core/PageBudget.h"
#include "html/core/TDocumentPositions.h"
#include "html/core/TIDNameList.h"
#include "html/core/TMapItem.h"
#include "html/layout/CachedFont.h"
#include "html/layout/Cell.h"
#include "html/layout/DocumentForms.h"
#include "html/layout/DrawList.h"
#include "html/layout/InlineList.h"
#include "html/layout/TiledBackground.h"
#include "html/styles/PositionRec.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "platform/Color.h"
#include "platform/EventLoop.h"
#include "platform/Picture.h"

namespace norlo {

class SelTextCount;
class TDocumentHost;
class TFontObj;
class TGIFImage;
class TImageObj;
class TPanelObj;
class TSection;
class TTextBuildState;

class TSectionList : public TCell, public TStyleRoot, public TDocumentPositions {
 public:
  explicit TSectionList(TDocumentHost* AHost = nullptr);
  ~TSectionList() override;

  // --- document lifecycle -------------------------------------------------------
  void Clear();
  void SetFonts(const std::u16string& Name, const std::u16string& PreName, int ASize,
                platform::Color AColor, platform::Color AHotSpot, platform::Color AVisitedColor,
                platform::Color AActiveColor, platform::Color ABackground, bool LnksActive,
                bool LinkUnderLine, uint8_t ACharSet, int MarginHeight, int MarginWidth);
  void SetBackground(platform::Color ABackground);
  void SetBackgroundBitmap(const std::u16string& Name, const PtPositionRec& APrec);
  void GetBackgroundBitmap();
  // The page's background picture over the band ARect (X: the horizontal
  // paint offset); it scrolls with the page unless it is fixed.
  void PaintBackgroundPicture(platform::Canvas& Canvas, const platform::Rect& ARect, int X);

  // --- the passes ---------------------------------------------------------------
  int DoLogic(int Y, int Width, int AHeight, int BlHt, int& ScrollWidth, int& Curs) override;
  int Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X, int Y,
           int XRef, int YRef) override;
  void SetYOffset(int Y);

  // --- queries -------------------------------------------------------------------
  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;
  void CancelActives();
  TSectionBase* FindSectionAtPosition(int Pos, int& TopPos, int& Index) const;
  int FindDocPos(int SourcePos, bool Prev) const override;
  bool CursorToXY(int Cursor, int& X, int& Y) const override;
  // As the flow's, and below the last line of text the end of the document.
  int FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const;
  void AddToPositionList(TSectionBase* Item) override;
  // The client-side map of that upper-cased name, the first one when several share it.
  const TMapItem* FindMap(std::u16string_view UpperName) const;

  // --- the style root ----------------------------------------------------------------
  THtmlStyleList& Styles() override { return FStyles; }
  void SetLinksActive(bool Value) override { LinksActive = Value; }
  void ProcessInlines(int SIndex, TProperties& Prop, bool Start) override;

  // --- link runs -------------------------------------------------------------------------
  void AddLinkRun(TFontObj* Run);
  void RemoveLinkRun(TFontObj* Run);
  void ForgetRuns(TSection& Section);

  // --- pictures --------------------------------------------------------------------------
  // Names (as the host was asked for them) whose pictures the host delivers
  // later, each with the image waiting for it (nullptr: the page background).
  bool IsMissing(std::u16string_view Name) const;
  void AddMissing(const std::u16string& Name, TImageObj* Waiting);
  // A picture the host delivered (or failed to, with Error): every waiting
  // image takes it; Reformat is set when the page must be laid out again.
  // False when nothing waited for the name.
  bool DeliverMissing(std::u16string_view Name, bool Error, bool& Reformat);
  // An image goes: it no longer waits and no longer animates.
  void ForgetImage(TImageObj* Image);
  // Animations stepped by the document's timer.
  void AddAnimation(TGIFImage* Gif);
  void RemoveAnimation(TGIFImage* Gif);
  // The timer's work: steps every animation shown in the last paint.
  void CheckGIFList();
  // Starts the timer when something animates, stops it otherwise.
  void UpdateAnimationTimer();
  bool AnimationTimerActive() const { return FTimer && FTimer->IsActive(); }
  // --- the selection as text ---------------------------------------------------------
  // Characters the selection yields as text (0 without a selection).
  int GetSelLength();
  // The selected text into Buffer, cut to BufSize - 1 characters and closed by #0;
  // returns the characters written with the #0 (0 when BufSize <= 0).
  int GetSelTextBuf(char16_t* Buffer, int BufSize);
  // The selected text through a buffer of Leng characters (GetSelLength() + 1).
  std::u16string CopyToClipboardA(int Leng);
  // The selected text laid out for the clipboard (see SelTextCount::ClipboardLayout).
  std::u16string ClipboardText();
  // The selection kept inside the document after a layout changed its length.
  void ClampSelection();

  // --- the text dump ------------------------------------------------------------------------
  std::string Dump() const;
  // The same, written to Out line by line as it is made.
  void Dump(std::ostream& Out) const;

  // --- state -------------------------------------------------------------------------------
  TDocumentHost* Host = nullptr;
  TTextBuildState* BuildState = nullptr;  // set by the builder for the time of a parse
  bool ShowImages = true;
  bool Printing = false;
  bool PrintBackground = false;
  int YOff = 0;
  bool YOffChange = false;
  // The visible area the last layout was given, the containing block of fixed
  // boxes; and whether the page has such boxes, which scrolling must repaint.
  int ViewWidth = 0, ViewHeight = 0;
  bool HasFixedBoxes = false;
  // Flex items the page has made, and how many it may: past the budget, the
  // flex containers that cross it and every later one lay their items out
  // one below the other, as blocks do.
  int FlexItems = 0;
  int FlexItemBudget = PageBudget::kFlexItems;
  int GridItems = 0;  // items given to grid containers so far
  int GridItemBudget = PageBudget::kGridItems;
  // The height the window shows of the page (less a horizontal bar); a fixed
  // box placed by its bottom edge stands against it. Layout sets it to
  // ViewHeight, the viewer to what it shows once its bars are placed.
  int VisibleHeight = 0;
  int SelB = 0, SelE = 0;
  // Ranges of display positions painted as marked (every match of a find), sorted and
  // apart; the selection is painted over them.
  std::vector<std::pair<int, int>> MarkedRanges;
  SelTextCount* CB = nullptr;  // the collector of a running count or copy
  platform::Color LinkVisitedColor = 0, LinkActiveColor = 0, HotSpotColor = 0;
  platform::Color BackGround = platform::Rgb(255, 255, 255);
  std::u16string PreFontName;
  TDrawList DrawList;
  int* FirstLineHtPtr = nullptr;
  int CycleNumber = 0;
  int SectionCount = 0;
  int ProgressStart = 0;
  bool IsCopy = false;
  int TableNestLevel = 0;
  bool InLogic2 = false;  // the outermost table is placing its cells
  TInlineList InlineList;
  std::shared_ptr<const platform::Picture> BackgroundBitmap;
  PtPositionRec BackgroundPRec{};
  std::u16string BitmapName;
  bool BitmapLoaded = false;
  TIDNameList IDNameList;
  std::vector<TSectionBase*> PositionList;
  std::vector<TFontObj*> LinkList;
  std::vector<std::unique_ptr<TMapItem>> MapList;
  TFontObj* ActiveLink = nullptr;
  TImageObj* ActiveImage = nullptr;  // the picture under the mouse, showing its hover frame
  bool LeftButtonDown = false;       // a hover picture under a pressed button shows "down"
  bool LinksActive = false;
  std::vector<std::pair<std::u16string, TImageObj*>> MissingImages;
  std::vector<TGIFImage*> AGifList;
  CachedFontTable Fonts;
  // The page's forms with their controls (none until the builder meets a control).
  std::unique_ptr<TDocumentForms> Forms;
  // The page's embedded panels (owned by their sections).
  std::vector<TPanelObj*> PanelList;
  int WalkDepth = 0;  // depth of the running walk through nested blocks
  // Grid positions the page's tables have added for spans, against
  // kMaxTableSpanPositions.
  int TableSpanPositions = 0;

 private:
  void WriteDump(LayoutDump& Dump) const;
  int CollectSelection(SelTextCount& Collector);
  void RemoveBackgroundAnimation();
  template <typename Pred>
  void UnlistRuns(int Count, Pred Matches);

  THtmlStyleList FStyles;
  std::unique_ptr<platform::Timer> FTimer;
  TTiledBackground FBackgroundTiles;
  // An animated page background: its own showing of the GIF, stepped by the
  // document's timer like the pictures in the page.
  std::unique_ptr<TGIFImage> FBackgroundGif;
  int FDocumentHeight = 0;
  bool FTimerStarted = false;  // the first interval is longer than the later ones
};

}  // namespace norlo
