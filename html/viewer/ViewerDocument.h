#pragma once
// What the viewer asks of the document it shows: the document root (building, layout,
// painting, hit tests, positions, the id/name list, the link runs) together with the
// document builder that fills it. The viewer is written against this interface only;
// SectionListDocument binds it to the layout's document root and the builder.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "html/core/FormSubmission.h"
#include "html/core/TResourcePolicy.h"
#include "html/core/TUrlTarget.h"
#include "html/images/TPictureSource.h"
#include "platform/Color.h"
#include "platform/EmbeddedPanel.h"
#include "platform/Font.h"
#include "platform/FormControl.h"
#include "platform/Geometry.h"

namespace norlo {

namespace platform {
class Canvas;
}

class LinkedSheetCache;
class TIDNameList;
class TIDObject;

// The defaults the page's default style sheet is rebuilt from before each document.
struct ViewerFontDefaults {
  std::u16string FontName;
  std::u16string PreFontName;
  int FontSize = 12;
  platform::Color FontColor = 0;
  platform::Color HotSpotColor = 0;
  platform::Color VisitedColor = 0;
  platform::Color OverColor = 0;
  platform::Color Background = 0;
  bool LinksActive = false;
  bool LinkUnderline = true;
  int Charset = 1;
  int MarginHeight = 5;
  int MarginWidth = 10;
};

// An object element offered to the program: a panel to fill, the element's
// attributes and its parameters as name=value lines; WantPanel shows it.
using ObjectTagHandler = std::function<void(
    platform::EmbeddedPanel& Panel, const std::vector<std::u16string>& Attributes,
    const std::vector<std::u16string>& Params, bool& WantPanel)>;
// A panel element's panel was made, with the element's name, src and type.
using PanelCreateHandler =
    std::function<void(const std::u16string& Name, platform::EmbeddedPanel& Panel,
                       const std::u16string& Src, const std::u16string& Type)>;

// The viewer's handlers the builder raises while it reads a page.
struct BuildHandlers {
  std::function<void(const std::u16string& Rel, const std::u16string& Rev,
                     const std::u16string& Href)>
      OnLink;
  std::function<void(const std::u16string& HttpEq, const std::u16string& Name,
                     const std::u16string& Content)>
      OnMeta;
  std::function<void(const std::u16string& SRC, int Loop, bool Terminate)> OnSoundRequest;
  std::function<void(const std::u16string& Command, const std::vector<std::u16string>& Params,
                     std::u16string& IString)>
      OnInclude;
  // A linked style sheet: true and its bytes when the program supplies them.
  std::function<bool(const std::u16string& SRC, std::string& Stream)> OnhtStreamRequest;
  // The linked sheets earlier pages read, kept by the viewer; nullptr reads each afresh.
  LinkedSheetCache* LinkedSheets = nullptr;
  ObjectTagHandler OnObjectTag;
  PanelCreateHandler OnPanelCreate;
};

// What a parse leaves for the viewer.
struct BuildResult {
  std::u16string Title;
  std::u16string Base;  // empty unless HasBase
  bool HasBase = false;
  std::u16string BaseTarget;
  bool PageCut = false;  // the builder cut the page at one of its budgets
};

// The values of a page's forms: one list of name=value strings per form.
using FormValues = std::vector<std::vector<std::u16string>>;

// What the page's form controls and embedded panels ask of the viewer.
struct FormHooks {
  std::function<std::unique_ptr<platform::EmbeddedPanel>()> CreatePanel;
  std::function<void(platform::EmbeddedPanel& Panel)> PanelDestroyed;
  std::function<std::unique_ptr<platform::FormControl>(platform::FormControlKind)> CreateControl;
  std::function<void(const std::vector<platform::FormControl*>&)> SetTabOrder;
  // A control took the focus: the document band Top..Bottom should be in view.
  std::function<void(int Top, int Bottom)> ControlEntered;
  std::function<void(FormControlEventKind, const TIDObject&, const std::u16string& Message)>
      ControlEvent;
  std::function<bool()> AcceptsSubmissions;
  std::function<void(FormSubmission)> Submit;
  std::function<bool(std::u16string& FileName)> BrowseForFile;
};

// A hit test's answer: a link (a copy of its target), an image form control, a title.
struct DocumentHit {
  bool Url = false;
  bool Control = false;
  bool Title = false;
  TUrlTarget Target;
  const TIDObject* FormControl = nullptr;
  std::u16string TitleText;
};

class ViewerDocument {
 public:
  virtual ~ViewerDocument() = default;

  // --- content ---------------------------------------------------------------------
  // Frees everything the document holds.
  virtual void Clear() = 0;
  // Rebuilds the default style sheet.
  virtual void SetFonts(const ViewerFontDefaults& Defaults) = 0;
  virtual BuildResult BuildHtml(const std::u16string& Source, const BuildHandlers& Handlers) = 0;
  // The size the page's @media queries and viewport units see (the viewer's), set
  // before a build.
  virtual void SetMediaSize(int Width, int Height) {
    (void)Width;
    (void)Height;
  }
  // The document Ys where the page asks paper to start a new sheet (page-break-before
  // or -after: always), in no particular order.
  virtual std::vector<int> ForcedPageBreaks() const { return {}; }
  // Whether the page's sheets see a dark theme (prefers-color-scheme: dark), set
  // before a build.
  virtual void SetDarkColorScheme(bool Dark) { (void)Dark; }
  virtual BuildResult BuildText(const std::u16string& Text) = 0;
  virtual bool IsEmpty() const = 0;
  virtual void SetLinkColors(platform::Color HotSpot, platform::Color Visited, platform::Color Over,
                             bool LinksActive) = 0;
  virtual bool ShowImages() const = 0;
  virtual void SetShowImages(bool Value) = 0;

  // --- layout and painting ---------------------------------------------------------
  // Lays the document out at Width; returns its height; ScrollWidth receives the widest
  // content and Curs the number of cursor positions.
  virtual int DoLogic(platform::Canvas& Canvas, int Y, int Width, int AHeight, int BlHt,
                      int& ScrollWidth, int& Curs) = 0;
  // Paints what meets ARect; X is the horizontal paint offset, the vertical one is YOff.
  virtual void Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X,
                    int Y, int XRef, int YRef) = 0;
  virtual void SetYOffset(int Y) = 0;
  virtual int YOff() const = 0;
  // Paint for paper: light rules and borders, and the backgrounds of the
  // page, blocks and cells only when Backgrounds is set.
  virtual void SetPrinting(bool Printing, bool Backgrounds) {
    (void)Printing;
    (void)Backgrounds;
  }
  // The page's background colour (the default until the body sets another).
  virtual platform::Color Background() const = 0;
  virtual void SetBackground(platform::Color Value) = 0;

  // --- positions ---------------------------------------------------------------------
  // The last section of the position list whose top is at or above Pos.
  virtual bool FindSectionAtPosition(int Pos, int& TopPos, int& Index) const = 0;
  virtual int PositionCount() const = 0;
  // Document y of the section at Index of the position list.
  virtual int PositionTop(int Index) const = 0;
  virtual int FindDocPos(int SourcePos, bool Prev) const = 0;
  virtual bool CursorToXY(int Cursor, int& X, int& Y) const = 0;
  // The text between two display positions, as a selection would copy it.
  virtual std::u16string TextBetween(int DocStart, int DocEnd) const = 0;

  // --- hit tests (document coordinates) ------------------------------------------
  // Also makes the link or image under the point the active one.
  virtual DocumentHit GetURL(platform::Canvas& Canvas, int X, int Y) = 0;
  virtual bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const = 0;
  // The display position at a point; InText tells whether the point is over text.
  virtual int FindCursor(platform::Canvas& Canvas, int X, int Y, bool& InText) const = 0;
  virtual void SetLeftButtonDown(bool Down) = 0;
  // Forgets the active link and image (the pointer left the window).
  virtual void CancelActiveItems() = 0;
  virtual bool HasActiveImage() const = 0;

  // --- pictures (a document that shows none ignores these) -------------------------------
  // The viewer's expansion of a page's picture names to files, its repaint
  // request and its picture events (kept by pointer: the viewer owns the
  // document and outlives it).
  virtual void AttachViewer(std::function<std::u16string(const std::u16string&)> ExpandFilename,
                            std::function<void()> Invalidate, const TPictureEvents* Events) {
    (void)ExpandFilename;
    (void)Invalidate;
    (void)Events;
  }
  // Where the page's sheets and pictures may be read from, as the host
  // decides (not owned; nullptr: the disk, as the names are expanded).
  virtual void SetResourcePolicy(TResourcePolicy* Policy) { (void)Policy; }
  // A document begins loading: the picture cache ages by one document.
  virtual void BeginDocument() {}
  virtual void SetImageCacheCount(int Count) { (void)Count; }
  // The host delivers the bytes of a picture it deferred. False when nothing
  // waited for it; Reformat when the page must be laid out again.
  virtual bool InsertImage(const std::u16string& Src, std::span<const std::uint8_t> Bytes,
                           bool& Reformat) {
    (void)Src;
    (void)Bytes;
    Reformat = false;
    return false;
  }
  // Another picture for the image with that id or name. False when there is
  // no such image or the bytes hold no picture; Relayout when its size was
  // not fixed.
  virtual bool ReplaceImage(const std::u16string& NameID, std::span<const std::uint8_t> Bytes,
                            bool& Relayout) {
    (void)NameID;
    (void)Bytes;
    Relayout = false;
    return false;
  }
  // Fetches the page's background picture when it is not there yet.
  virtual void LoadBackgroundPicture() {}

  // --- form controls (a document without any ignores these) ------------------------
  virtual void AttachForms(FormHooks Hooks) { (void)Hooks; }
  // The values of all forms; none when the page has no form.
  virtual std::optional<FormValues> GetFormcontrolData() const { return std::nullopt; }
  virtual void SetFormcontrolData(const FormValues& Data) { (void)Data; }
  // Controls stand in the page (painting then places them, so pixels are not reused).
  virtual bool HasFormControls() const { return false; }
  // Boxes stay in view as the page scrolls: scrolled pixels would carry them along.
  virtual bool HasFixedBoxes() const { return false; }
  // The height of the part of the page the window shows, once the scroll bars are placed.
  virtual void SetVisibleHeight(int Height) { (void)Height; }
  // The mouse came up over the picture of an image input that GetURL gave as
  // its control: the input submits its form with the point.
  virtual void ClickImageControl(const TIDObject* Control) { (void)Control; }
  // --- selection, search and text -------------------------------------------------
  // The selection as display positions: SelB <= SelE, equal values for none, both -1
  // when selecting is off. The document keeps it inside its length after a layout.
  virtual int SelB() const = 0;
  virtual int SelE() const = 0;
  virtual void SetSelection(int SelB, int SelE) = 0;
  // One past the last display position of the last layout.
  virtual int DocumentLength() const = 0;
  // Characters the selection yields as text.
  virtual int GetSelLength() = 0;
  // The selected text into Buffer (at most BufSize - 1 characters and a closing #0);
  // returns the characters written with the #0.
  virtual int GetSelTextBuf(char16_t* Buffer, int BufSize) = 0;
  // The selected text, collected with room for Leng characters (GetSelLength() + 1).
  virtual std::u16string CopyToClipboardA(int Leng) = 0;
  // The selected text as the clipboard takes it: table rows as lines of tab-separated
  // cells, numbered list items with their numbers.
  virtual std::u16string ClipboardText() {
    const int N = GetSelLength();
    return N > 0 ? CopyToClipboardA(N + 1) : std::u16string();
  }
  // The display position of the next match from From (forward: at or after From;
  // backward: ending at or before From), -1 when none. Without MatchCase the text
  // sought must already be folded with SearchFold.
  virtual int FindString(int From, std::u16string_view ToFind, bool MatchCase) const = 0;
  virtual int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const = 0;
  // The display position of every match as FindString steps through them, at most
  // Limit of them.
  virtual std::vector<int> FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit) const {
    std::vector<int> Out;
    for (int P = FindString(0, ToFind, MatchCase); P >= 0 && Out.size() < Limit;
         P = FindString(P + static_cast<int>(ToFind.size()), ToFind, MatchCase))
      Out.push_back(P);
    return Out;
  }
  // Ranges of display positions painted as marked (find's highlight-all), sorted and
  // apart; the selection is painted over them.
  virtual void SetMarkedRanges(std::vector<std::pair<int, int>> Ranges) { (void)Ranges; }
  // Index into the page source of the character at DocPos, -1 when none.
  virtual int FindSourcePos(int DocPos) const = 0;
  // The character at Pos and the object that holds it (the text section for text).
  virtual bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const = 0;
  // The font of the text run at Pos; false when Pos is not in text.
  virtual bool FontAtPos(int Pos, platform::FontDescription& Font) const = 0;
  // The text and background colours of the text run at Pos (kColorNone for a
  // background the run does not paint); false when Pos is not in text.
  virtual bool ColorsAtPos(int Pos, platform::Color& Text, platform::Color& Background) const {
    (void)Pos;
    (void)Text;
    (void)Background;
    return false;
  }

  // --- names and links -----------------------------------------------------------------
  virtual TIDNameList& IDNameList() = 0;
  // The document's link runs: their URLs and visited marks.
  virtual int LinkRunCount() const = 0;
  virtual std::u16string LinkRunUrl(int Index) const = 0;
  virtual void SetLinkRunVisited(int Index, bool Visited) = 0;
  // The keyboard's view of the link runs: the number of the link a run belongs
  // to (shared by every run of one link), its target, the display position of
  // its first character (-1 when unknown) and the focus mark its painting shows.
  virtual int LinkRunID(int Index) const {
    (void)Index;
    return 0;
  }
  virtual TUrlTarget LinkRunTarget(int Index) const {
    (void)Index;
    return {};
  }
  virtual int LinkRunCursor(int Index) const {
    (void)Index;
    return -1;
  }
  virtual void SetLinkRunFocused(int Index, bool Focused) {
    (void)Index;
    (void)Focused;
  }
  // Whether the focused link's mark is painted (the viewer has the focus and
  // its options allow the rectangle).
  virtual void SetFocusRectShown(bool Shown) { (void)Shown; }
};

}  // namespace norlo
