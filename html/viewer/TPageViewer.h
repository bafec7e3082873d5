#pragma once
// The viewer control: loads a page (HTML, plain text), lays it out at the width of its
// paint surface, decides its scroll bars, paints the visible band and turns mouse and
// keyboard input into scrolling and link activation. It lives on a host surface of the
// platform layer and drives its document through ViewerDocument.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "html/styles/LinkedSheetCache.h"
#include "html/viewer/KeptPosition.h"
#include "html/viewer/LinkFilenames.h"
#include "html/viewer/LinkFocus.h"
#include "html/viewer/PositionObj.h"
#include "html/viewer/ViewerDocument.h"
#include "html/viewer/ViewerTypes.h"
#include "platform/Color.h"
#include "platform/EventLoop.h"
#include "platform/ViewerSurface.h"

namespace norlo {

class TIDNameList;
class TIDObject;

// A file the viewer was asked to load cannot be read; the shown page stays as it was.
class EViewerFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TRightClickParameters {
  std::u16string URL;
  std::u16string Target;
  const TIDObject* Image = nullptr;
  int ImageX = 0;
  int ImageY = 0;
  std::u16string ClickWord;
};

class TPageViewer : private platform::ViewerSurfaceClient, public TPictureEvents {
 public:
  // Thickness of both bars and the small changes of the bars, in pixels.
  static constexpr int kVerticalSmallChange = 16;
  static constexpr int kHorizontalSmallChange = 15;
  static constexpr int kMaxScrollWidth = 6000;
  static constexpr int kHoverIntervalMs = 200;
  static constexpr int kAutoScrollIntervalMs = 100;
  // Sources shorter than this get the trial layout without a vertical bar.
  static constexpr std::size_t kTrialLayoutSourceLimit = 10000;

  TPageViewer(platform::ViewerSurface& Surface, std::unique_ptr<ViewerDocument> Document);
  ~TPageViewer() override;
  TPageViewer(const TPageViewer&) = delete;
  TPageViewer& operator=(const TPageViewer&) = delete;

  // --- loading ---------------------------------------------------------------------
  // The whole stream decoded (byte-order mark, else strict UTF-8, else Windows-1252).
  void LoadFromStream(std::span<const std::uint8_t> Stream, const std::u16string& Reference);
  void LoadFromString(const std::u16string& S, const std::u16string& Reference = {});
  // Bytes converted with the code page CodePage.
  void LoadFromBytes(std::string_view S, const std::u16string& Reference = {});
  void LoadStrings(const std::vector<std::u16string>& Strings,
                   const std::u16string& Reference = {});
  void LoadTextFromString(const std::u16string& S);
  void LoadTextStrings(const std::vector<std::u16string>& Strings);
  // Files: a missing or unreadable file raises EViewerFileError and changes nothing.
  void LoadFromFile(const std::u16string& FileName);
  void LoadTextFile(const std::u16string& FileName);
  void LoadImageFile(const std::u16string& FileName);
  void Clear();
  void Reload();
  void Reformat();

  // --- pictures ----------------------------------------------------------------------
  // The host delivers a picture it deferred (its OnImageRequest answered
  // "later"): false while the viewer is busy, else true; the page is laid out
  // again when the picture's size was not fixed.
  bool InsertImage(const std::u16string& Src, std::span<const std::uint8_t> Bytes);
  // Shows other picture bytes in the image with that id or name.
  void ReplaceImage(const std::u16string& NameID, std::span<const std::uint8_t> Bytes);

  // --- position and scrolling -------------------------------------------------------
  int Position() const;
  void SetPosition(int Value);
  int VScrollBarPosition() const;
  void SetVScrollBarPosition(int Value);
  int HScrollBarPosition() const;
  void SetHScrollBarPosition(int Value);
  int VScrollBarRange() const;
  int HScrollBarRange() const;
  int MaxVertical() const { return FMaxVertical; }
  int ScrollWidth() const { return FScrollWidth; }
  void SetTopPosition(int Y);
  // Scrolls to a named anchor or id; false (and nothing moves) when there is none.
  bool PositionTo(const std::u16string& Dest);

  // --- printing ------------------------------------------------------------------
  // Paints the document band from Top down Height pixels with its top at the
  // canvas's origin, as on paper: on white, with page, block and cell
  // backgrounds only when Backgrounds is set. The view on screen is left as
  // it was.
  void PaintPrintBand(platform::Canvas& Canvas, int Top, int Height, bool Backgrounds);

  // --- links ---------------------------------------------------------------------
  void UrlAction();
  void TriggerUrlAction();
  std::u16string HtmlExpandFilename(const std::u16string& Filename);
  void AddVisitedLink(const std::u16string& S);
  void CheckVisitedLinks();
  std::u16string GetTextByIndices(int AStart, int ALast);
  DocumentHit GetURL(int X, int Y);
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY);
  // The keyboard's links: Tab and Shift+Tab move the focus to the next or
  // previous link in document order, marked with a focus rectangle and
  // scrolled into view; false past the last (or first) link, which leaves no
  // link focused so the host can move the focus on. Enter follows the focused
  // link exactly as a click on it does.
  bool FocusNextLink(bool Backwards);
  bool FollowFocusedLink();
  // The focused link's target; none when no link has the focus.
  std::optional<TUrlTarget> FocusedLink() const;

  // --- selection, find and clipboard ---------------------------------------------------
  void SelectAll();
  bool Find(const std::u16string& S, bool MatchCase);
  // Searches from the caret, forwards or backwards, selects the match, moves the caret
  // past it in the direction of the search and scrolls it into view. False (and
  // nothing changes) when there is no further match: the search does not wrap.
  bool FindEx(const std::u16string& S, bool MatchCase, bool Reverse);
  // Every match of S, as FindEx steps through them (at most Limit): display positions.
  std::vector<int> FindAll(const std::u16string& S, bool MatchCase, size_t Limit);
  // Paints these ranges of display positions as marked, under the selection (every
  // match of a find); none clears them. A new page starts with none.
  void SetMarkedRanges(std::vector<std::pair<int, int>> Ranges);
  // The selection on the clipboard as text and, for an HTML page, as an HTML fragment.
  void CopyToClipboard();
  // The same on the primary selection, which the reader's own selecting changes (a
  // drag, a double click, Ctrl+A) so that a middle click elsewhere pastes it.
  void OfferPrimarySelection();
  int GetSelTextBuf(char16_t* Buffer, int BufSize);
  std::u16string SelText();
  // The caret; writing places it and drops the selection.
  int SelStart() const { return FCaretPos; }
  void SetSelStart(int Value);
  // The selection's length from the caret, negative when it lies before the caret.
  int SelLength() const;
  void SetSelLength(int Value);
  // Points in client coordinates; positions are display positions.
  int XYToDisplayPos(int X, int Y);
  bool DisplayPosToXy(int DisplayPos, int& X, int& Y);
  int FindSourcePos(int DisplayPos);
  int FindDisplayPos(int SourcePos, bool Prev);
  // The character at Pos; Font receives its run's font when it lies in text.
  bool GetCharAtPos(int Pos, char16_t& Ch, std::optional<platform::FontDescription>& Font);
  // The word under a point: AWord, and St and En just outside it.
  bool WordAtPoint(int X, int Y, std::u16string& AWord, int& St, int& En);

  // --- forms ------------------------------------------------------------------------
  // The values of the page's forms (none without a form), and back.
  std::optional<FormValues> FormData() const { return FSectionList->GetFormcontrolData(); }
  void SetFormData(const FormValues& Data) { FSectionList->SetFormcontrolData(Data); }

  // --- history ---------------------------------------------------------------------
  // OldFormData: the values of the page left, kept with its entry.
  void BumpHistory(const std::u16string& FileName, const std::u16string& Title, int OldPos,
                   THtmlFileType ft, std::optional<FormValues> OldFormData = std::nullopt);
  void ClearHistory();
  int HistoryIndex() const { return FHistoryIndex; }
  void SetHistoryIndex(int Value);
  const std::vector<std::u16string>& History() const { return FHistory; }
  const std::vector<std::u16string>& TitleHistory() const { return FTitleHistory; }

  // --- properties ----------------------------------------------------------------------
  THTMLBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(THTMLBorderStyle Value);
  int CharSet() const { return FCharset; }
  void SetCharSet(int Value) { FCharset = Value; }
  platform::ViewerCursor Cursor() const { return FCursor; }
  void SetCursor(platform::ViewerCursor Value) { FCursor = Value; }
  platform::Color DefBackground() const { return FBackGround; }
  void SetDefBackground(platform::Color Value);
  // The theme pages are shown in is dark: their prefers-color-scheme: dark styles
  // apply from the next load on.
  bool DarkColorScheme() const { return FDarkColorScheme; }
  void SetDarkColorScheme(bool Value) { FDarkColorScheme = Value; }
  platform::Color DefFontColor() const { return FFontColor; }
  void SetDefFontColor(platform::Color Value) { FFontColor = Value; }
  const std::u16string& DefFontName() const { return FFontName; }
  void SetDefFontName(const std::u16string& Value) { FFontName = Value; }
  int DefFontSize() const { return FFontSize; }
  void SetDefFontSize(int Value) { FFontSize = Value; }
  platform::Color DefHotSpotColor() const { return FHotSpotColor; }
  void SetDefHotSpotColor(platform::Color Value);
  platform::Color DefOverLinkColor() const { return FOverColor; }
  void SetDefOverLinkColor(platform::Color Value);
  platform::Color DefVisitedLinkColor() const { return FVisitedColor; }
  void SetDefVisitedLinkColor(platform::Color Value);
  const std::u16string& DefPreFontName() const { return FPreFontName; }
  void SetDefPreFontName(const std::u16string& Value);
  int HistoryMaxCount() const { return FHistoryMaxCount; }
  void SetHistoryMaxCount(int Value);
  TPageViewerOptions HtOptions() const { return FOptions; }
  void SetHtOptions(TPageViewerOptions Value);
  int ImageCacheCount() const { return FImageCacheCount; }
  void SetImageCacheCount(int Value);
  // Where the style sheets and pictures the pages name are read from, as the
  // host decides: whatever the events above do not supply is asked of the
  // policy and never read from disk by the viewer itself. Not owned; it must
  // outlive its use (nullptr: files as HtmlExpandFilename names them).
  void SetResourcePolicy(TResourcePolicy* Policy) { FSectionList->SetResourcePolicy(Policy); }
  // The linked sheets the viewer's pages read are kept for the next pages that link
  // them; the program forgets them when its pages come from elsewhere (another archive).
  void ForgetLinkedSheets() { FLinkedSheets.Clear(); }
  const LinkedSheetCache& LinkedSheets() const { return FLinkedSheets; }
  int MarginHeight() const { return FMarginHeight; }
  void SetMarginHeight(int Value) { FMarginHeight = Value; }
  int MarginWidth() const { return FMarginWidth; }
  void SetMarginWidth(int Value) { FMarginWidth = Value; }
  bool NoSelect() const { return FNoSelect; }
  void SetNoSelect(bool Value);
  // Words under a point hold identifiers whole ("NORLO_E_BUSY", "std::vector::insert",
  // see platform/IdentifierJoiners.h) rather than ending at "_", "::" or "."; off, a
  // word is a plain run of word characters.
  bool IdentifierWords() const { return FIdentifierWords; }
  void SetIdentifierWords(bool Value) { FIdentifierWords = Value; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value);
  const std::u16string& ServerRoot() const { return FServerRoot; }
  void SetServerRoot(const std::u16string& Value);
  bool ViewImages() const;
  void SetViewImages(bool Value);
  int VisitedMaxCount() const { return FVisitedMaxCount; }
  void SetVisitedMaxCount(int Value);
  int CodePage() const { return FCodePage; }
  void SetCodePage(int Value) { FCodePage = Value; }
  int CaretPos() const { return FCaretPos; }
  void SetCaretPos(int Value) {
    if (Value >= 0) FCaretPos = Value;
  }

  const std::u16string& Base() const { return FBase; }
  void SetBase(const std::u16string& Value) { FBase = FBaseEx = Value; }
  const std::u16string& BaseTarget() const { return FBaseTarget; }
  const std::u16string& CurrentFile() const { return FCurrentFile; }
  THtmlFileType CurrentFileType() const { return FCurrentFileType; }
  const std::u16string& DocumentSource() const { return FDocumentSource; }
  const std::u16string& DocumentTitle() const { return FTitle; }
  const std::u16string& URL() const { return FURL; }
  void SetURL(const std::u16string& Value) { FURL = Value; }
  const std::u16string& Target() const { return FTarget; }
  void SetTarget(const std::u16string& Value) { FTarget = Value; }
  const std::u16string& TitleAttr() const { return FTitleAttr; }
  const std::vector<std::u16string>& LinkAttributes() const { return FLinkAttributes; }
  const std::u16string& LinkText() const { return FLinkText; }
  void SetLinkText(const std::u16string& Value) { FLinkText = Value; }
  platform::Point LinkStart() const { return FLinkStart; }
  const std::vector<std::u16string>& VisitedList() const { return Visited; }
  TIDNameList& NameList();
  TPageViewerState ViewerState() const { return FViewerState; }
  ViewerDocument& Document() { return *FSectionList; }
  platform::ViewerSurface& Surface() { return FSurface; }
  bool ShowFocusRect() const { return (FOptions & htNoFocusRect) == 0; }

  // --- events ----------------------------------------------------------------------
  std::function<void(const std::u16string& SRC, bool& Handled)> OnHotSpotClick;
  std::function<void(const std::u16string& SRC)> OnHotSpotCovered;
  std::function<void(const std::u16string& HttpEq, const std::u16string& Name,
                     const std::u16string& Content)>
      OnMeta;
  std::function<void(int Delay, const std::u16string& URL)> OnMetaRefresh;
  std::function<void(std::u16string& Source)> OnParseBegin;
  std::function<void()> OnParseEnd;
  std::function<void(bool ProcessingOn)> OnProcessing;
  std::function<void(TProgressStage Stage, int PercentDone)> OnProgress;
  std::function<void(const std::u16string& SRC, int Loop, bool Terminate)> OnSoundRequest;
  std::function<void(const std::u16string& Command, const std::vector<std::u16string>& Params,
                     std::u16string& IString)>
      OnInclude;
  std::function<void(const std::u16string& Rel, const std::u16string& Rev,
                     const std::u16string& Href)>
      OnLink;
  std::function<void(std::u16string& Filename)> OnFilenameExpanded;
  // The builder asks for a linked style sheet's bytes by the name the page
  // gives it; true when the handler supplied them in Stream. Without it, or
  // when it supplies nothing, the sheet is read from the file the name expands to.
  std::function<bool(const std::u16string& SRC, std::string& Stream)> OnhtStreamRequest;
  std::function<void()> OnHistoryChange;
  // A form was submitted; raised from the event queue once the control's own event is
  // over, each time with that submission's own values.
  std::function<void(const FormSubmission& Submission)> OnFormSubmit;
  // A form control's click, focus, blur and change, with the page's handler text.
  std::function<void(const TIDObject* Control, const std::u16string& Message)> OnObjectClick;
  std::function<void(const TIDObject* Control, const std::u16string& Message)> OnObjectFocus;
  std::function<void(const TIDObject* Control, const std::u16string& Message)> OnObjectBlur;
  std::function<void(const TIDObject* Control, const std::u16string& Message)> OnObjectChange;
  // An object element: the program gets a panel with the element's attributes
  // and its parameters (name=value lines, in order) and sets WantPanel to show
  // the object in that panel instead of the element's fallback content.
  ObjectTagHandler OnObjectTag;
  // A panel element's panel was made, with the element's name, src and type;
  // the program may fill it and size it. OnPanelDestroy: the page lets a panel go.
  PanelCreateHandler OnPanelCreate;
  std::function<void(platform::EmbeddedPanel& Panel)> OnPanelDestroy;
  // The browse button of a file input: the name in and out; false when none was chosen.
  std::function<bool(std::u16string& FileName)> OnFileBrowse;
  std::function<void(const TIDObject* Obj, platform::ShiftState Shift, int X, int Y)> OnImageOver;
  std::function<void(const TIDObject* Obj, platform::MouseButton Button, platform::ShiftState Shift,
                     int X, int Y)>
      OnImageClick;
  std::function<void(const TRightClickParameters& Parameters)> OnRightClick;
  std::function<void(platform::MouseButton, platform::ShiftState, int X, int Y)> OnMouseDown;
  std::function<void(platform::ShiftState, int X, int Y)> OnMouseMove;
  std::function<void(platform::MouseButton, platform::ShiftState, int X, int Y)> OnMouseUp;
  std::function<void(platform::ShiftState, int X, int Y)> OnMouseDouble;
  std::function<void(platform::ViewerKey, platform::ShiftState)> OnKeyDown;
  // Returns true when the handler took the wheel (the viewer then does not scroll).
  std::function<bool(int Delta, platform::ShiftState, platform::Point)> OnMouseWheel;

  // --- progress --------------------------------------------------------------------
  void htProgressInit();
  void htProgress(int Percent);
  void htProgressEnd();

  // The hot spot click offered to the program; true when it took it.
  virtual bool FireHotSpotClick();

 protected:
  // The mouse handlers of the paint surface; coordinates relative to it.
  virtual void PanelMouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X,
                              int Y);
  virtual void PanelMouseMove(platform::ShiftState Shift, int X, int Y);
  virtual void PanelMouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X, int Y);
  virtual void PaintDocument(platform::Canvas& Canvas);
  virtual void LoadFileOfType(const std::u16string& FileName, THtmlFileType ft);

  // Moves the selection's moving end to the point while the left button drags.
  virtual void ExtendSelection(int X, int Y);
  virtual void PanelDoubleClick(platform::ShiftState Shift, int X, int Y);

 private:
  class ProcessingScope;

  // WordAtPoint's identifier form: from the word character at St + 1 (En just after
  // it), St and En moved outside the identifier round it, AWord set to it.
  bool IdentifierAround(const TIDObject* Owner, std::u16string& AWord, int& St, int& En);
  // The selection's text and, for an HTML page, its fragment (UTF-8); no text when
  // nothing is selected.
  struct ClipContent {
    std::u16string Text;
    std::string Html;
  };
  ClipContent SelectionForClipboard();
  // The styles of the text a start tag's element begins with (HtmlClipStyles).
  std::u16string ClipStylesAfter(std::u16string_view Element, int AfterTag, int NextTag);

  // ViewerSurfaceClient
  void SurfacePaint(platform::Canvas& Canvas, const platform::Rect& Clip) override;
  void SurfaceMouseDown(platform::MouseButton Button, platform::ShiftState Shift, int X,
                        int Y) override;
  void SurfaceMouseMove(platform::ShiftState Shift, int X, int Y) override;
  void SurfaceMouseUp(platform::MouseButton Button, platform::ShiftState Shift, int X,
                      int Y) override;
  void SurfaceDoubleClick(platform::ShiftState Shift, int X, int Y) override;
  void SurfaceKeyDown(platform::ViewerKey Key, platform::ShiftState Shift) override;
  bool SurfaceWheel(int Delta, platform::ShiftState Shift, platform::Point At) override;
  void SurfaceResized() override;
  void SurfaceFocusChanged(bool Focused) override;
  bool SurfaceTabKey(bool Backwards) override { return FocusNextLink(Backwards); }

  // loading
  void SetProcessingState(bool On);
  void PrepareForLoad();
  void RebuildDefaultSheet();
  BuildHandlers Handlers();
  void RunBuilder(THtmlFileType ft);
  void FinishLoad();
  void LoadDocumentString(const std::u16string& Text, const std::u16string& Reference,
                          THtmlFileType ft);
  void LoadFileWithHistory(const std::u16string& FileName, THtmlFileType ft);
  std::u16string ReadFileText(const std::u16string& FullName);
  void CheckRefresh();
  void HandleMeta(const std::u16string& HttpEq, const std::u16string& Name,
                  const std::u16string& Content);
  void ScrollToTopAfterLoad();

  // layout and scrolling
  int BorderWidthForLayout() const;
  int Logic(int Width);
  bool NeedVBar(int ExtraWidth) const;
  void FormatPage();
  void PlaceScrollBars();
  KeptPosition KeepPosition() const;
  void RestorePosition(const KeptPosition& Pos);
  void RelayoutKeepingPosition();
  int PanelWidth() const;
  int PanelHeight() const;
  int VLimit() const;
  int HLimit() const;
  void VScrollEvent(int& NewPosition);
  void HScrollEvent(int& NewPosition);
  void MoveVertical(int NewPosition, bool PixelScrollAllowed);
  void UpdateBorder();
  void PaintBackground(platform::Canvas& Canvas, const platform::Rect& R);

  // mouse modes
  void EndMiddleScroll();
  void StartAutoScroll();
  void AutoScrollStep();
  bool AutoScrollWanted(platform::Point P) const;
  void StopAutoScroll();
  void HoverTimerTick();
  void SetHoverTimer(bool On);

  // selection
  void StartSelection(platform::ShiftState Shift, int X, int Y);
  // The display position nearest a client point, -1 when none; InText tells whether
  // the point is over text.
  int CursorAt(int X, int Y, bool& InText);
  bool HasSelection() const { return FSectionList->SelE() > FSectionList->SelB(); }
  void ScrollIntoView(int DisplayPos);

  // forms
  FormHooks MakeFormHooks();
  void QueueFormSubmit(FormSubmission Submission);
  void ScrollBandIntoView(int Top, int Bottom);

  // links
  ExpandContext FilenameContext() const;
  std::u16string FullLinkName(const std::u16string& Url);
  void ReadLinkDetails(const TUrlTarget& Target);
  // Raises the hot spot click for a link the user chose (clicked or pressed
  // Enter on).
  void FollowLink(const TUrlTarget& Target);

  platform::ViewerSurface& FSurface;
  platform::EventLoop& FEvents;
  std::unique_ptr<ViewerDocument> FSectionList;
  // Posted calls hold a weak reference; they do nothing once the viewer is gone.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);

  TPageViewerState FViewerState = 0;
  platform::Color FBackGround;
  std::u16string FBase, FBaseEx, FBaseTarget;
  THTMLBorderStyle FBorderStyle = htFocused;
  int FCaretPos = 0;
  int FCharset = 1;
  int FCodePage = 0;
  std::u16string FCurrentFile;
  THtmlFileType FCurrentFileType = HTMLType;
  std::u16string FDocumentSource;
  platform::Color FFontColor;
  std::u16string FFontName = u"Times New Roman";
  int FFontSize = 12;
  std::vector<std::u16string> FHistory, FTitleHistory;
  std::vector<PositionObj> FPositionHistory;
  int FHistoryIndex = 0;
  int FHistoryMaxCount = 0;
  platform::Color FHotSpotColor, FVisitedColor, FOverColor;
  int FImageCacheCount = 5;
  std::vector<std::u16string> FLinkAttributes;
  platform::Point FLinkStart;
  std::u16string FLinkText;
  int FMarginHeight = 5;
  int FMarginWidth = 10;
  int FMaxVertical = 0;
  bool FNoSelect = false;
  bool FIdentifierWords = false;
  bool FDarkColorScheme = false;
  TPageViewerOptions FOptions = htPrintTableBackground | htPrintMonochromeBlack;
  std::u16string FPreFontName = u"Courier New";
  int FRefreshDelay = 0;
  std::u16string FRefreshURL;
  TScrollStyle FScrollBars = ssBoth;
  std::u16string FServerRoot;
  std::u16string FTarget, FTitle, FTitleAttr, FURL;
  int FVisitedMaxCount = 50;
  platform::ViewerCursor FCursor = platform::ViewerCursor::IBeam;
  platform::Timer HTMLTimer;
  platform::Timer AutoScrollTimer;
  int MiddleY = 0;
  bool NoJump = false;
  int sbWidth = 16;
  int Sel1 = -1;  // the anchor of a mouse selection, -1 when none
  int FScrollWidth = 0;
  int FProgressStart = 75;
  bool FPainting = false;
  std::vector<std::u16string> Visited;
  LinkFocus FLinkFocus;
  LinkedSheetCache FLinkedSheets;
};

// Brackets a load or re-layout: vsProcessing on, and off again on every exit.
class TPageViewer::ProcessingScope {
 public:
  explicit ProcessingScope(TPageViewer& Viewer) : FViewer(Viewer) {
    FViewer.SetProcessingState(true);
  }
  ~ProcessingScope() { FViewer.SetProcessingState(false); }
  ProcessingScope(const ProcessingScope&) = delete;
  ProcessingScope& operator=(const ProcessingScope&) = delete;

 private:
  TPageViewer& FViewer;
};

}  // namespace norlo
