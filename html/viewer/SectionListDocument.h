/*
 * Sits between the viewer and the layout and carries calls both ways. Viewer calls go inward:
 * short ones are forwarded here to FRoot, FCache or the root's forms, while loading, building and
 * hit testing have bodies of their own. Questions from the layout and the builder come back
 * through the two private host interfaces and are answered from state the viewer supplied earlier:
 * FHandlers, FFormHooks, FPolicy, FDefaults and FPictureEvents. For a load, TPageViewer calls
 * Clear, BeginDocument and SetFonts in that order, then builds, loads the background picture and
 * lays out.
 */
#pragma once
// The viewer's document bound to the real engine: the layout's document root
// (TSectionList) filled by the document builder (THtmlParser). It answers the
// document root's questions to its host (picture names, progress, repaints) and the
// builder's (events, margins, linked sheets) with the handlers the viewer gives it.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "html/core/PageBudget.h"
#include "html/images/TPictureSource.h"
#include "html/images/TStringBitmapList.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/reader/TParseHost.h"
#include "html/viewer/ViewerDocument.h"

namespace norlo {

// The host interfaces are inherited privately: this class can pass itself as host to the layout
// and the builder, while code holding the document cannot call the host side.
class SectionListDocument : public ViewerDocument, private TDocumentHost, private TParseHost {
 public:
  SectionListDocument();
  ~SectionListDocument() override;

  // What the document asks of the viewer that shows it.
  std::function<std::u16string(const std::u16string&)> OnExpandFilename;
  std::function<void()> OnInvalidate;
  // These std::function members start out empty, and calling an empty one throws
  // std::bad_function_call, so code that raises one has to test it first.
  std::function<void()> OnBackgroundChanged;
  std::function<void(int Percent)> OnProgressPercent;

  // Hands out the live root, not a copy. The reference is good for as long as this document lives.
  TSectionList& Root() { return FRoot; }
  // Pixels the distinct pictures of one page may hold together; from the
  // picture that would cross it on, the page shows broken pictures.
  void SetPicturePixelBudget(std::int64_t Pixels) { FPicturePixelBudget = Pixels; }
  bool PicturesCut() const { return FPicturesCut; }
  TStringBitmapList& PictureCache() { return FCache; }

  // ViewerDocument
  void Clear() override;
  void SetFonts(const ViewerFontDefaults& Defaults) override;
  BuildResult BuildHtml(const std::u16string& Source, const BuildHandlers& Handlers) override;
  // TPageViewer sets the size and the colour scheme right before each HTML build and skips both
  // for plain text.
  void SetMediaSize(int Width, int Height) override;
  void SetDarkColorScheme(bool Dark) override;
  std::vector<int> ForcedPageBreaks() const override;
  BuildResult BuildText(const std::u16string& Text) override;
  bool IsEmpty() const override;
  void SetLinkColors(platform::Color HotSpot, platform::Color Visited, platform::Color Over,
                     bool LinksActive) override;
  bool ShowImages() const override { return FRoot.ShowImages; }
  // Changes the flag alone, with no layout and no repaint. The caller has to follow up, as
  // TPageViewer::SetViewImages does by loading the background picture, formatting and
  // invalidating.
  void SetShowImages(bool Value) override { FRoot.ShowImages = Value; }
  int DoLogic(platform::Canvas& Canvas, int Y, int Width, int AHeight, int BlHt, int& ScrollWidth,
              int& Curs) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X, int Y,
            int XRef, int YRef) override;
  void SetYOffset(int Y) override { FRoot.SetYOffset(Y); }
  int YOff() const override { return FRoot.YOff; }
  // Both flags are written on each call, so Backgrounds is stored even when Printing is false.
  void SetPrinting(bool Printing, bool Backgrounds) override {
    FRoot.Printing = Printing;
    FRoot.PrintBackground = Backgrounds;
  }
  platform::Color Background() const override { return FRoot.BackGround; }
  void SetBackground(platform::Color Value) override { FRoot.SetBackground(Value); }
  bool FindSectionAtPosition(int Pos, int& TopPos, int& Index) const override;
  int PositionCount() const override { return static_cast<int>(FRoot.PositionList.size()); }
  int PositionTop(int Index) const override;
  int FindDocPos(int SourcePos, bool Prev) const override {
    return FRoot.FindDocPos(SourcePos, Prev);
  }
  bool CursorToXY(int Cursor, int& X, int& Y) const override {
    return FRoot.CursorToXY(Cursor, X, Y);
  }
  std::u16string TextBetween(int DocStart, int DocEnd) const override;
  DocumentHit GetURL(platform::Canvas& Canvas, int X, int Y) override;
  bool PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const override;
  int FindCursor(platform::Canvas& Canvas, int X, int Y, bool& InText) const override;
  void SetLeftButtonDown(bool Down) override { FRoot.LeftButtonDown = Down; }
  void CancelActiveItems() override { FRoot.CancelActives(); }
  bool HasActiveImage() const override { return FRoot.ActiveImage != nullptr; }
  int SelB() const override { return FRoot.SelB; }
  int SelE() const override { return FRoot.SelE; }
  // TPageViewer::SetNoSelect passes -1 for both ends to drop the selection.
  void SetSelection(int SelB, int SelE) override;
  int DocumentLength() const override { return FRoot.Len; }
  int GetSelLength() override { return FRoot.GetSelLength(); }
  int GetSelTextBuf(char16_t* Buffer, int BufSize) override {
    return FRoot.GetSelTextBuf(Buffer, BufSize);
  }
  std::u16string CopyToClipboardA(int Leng) override { return FRoot.CopyToClipboardA(Leng); }
  std::u16string ClipboardText() override { return FRoot.ClipboardText(); }
  int FindString(int From, std::u16string_view ToFind, bool MatchCase) const override {
    return FRoot.FindString(From, ToFind, MatchCase);
  }
  int FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const override {
    return FRoot.FindStringR(From, ToFind, MatchCase);
  }
  // The root writes into a new vector, so hits from an earlier search cannot mix in.
  std::vector<int> FindAll(std::u16string_view ToFind, bool MatchCase,
                           size_t Limit) const override {
    std::vector<int> Out;
    FRoot.FindAll(ToFind, MatchCase, Limit, Out);
    return Out;
  }
  // Replaces the previous ranges as a whole, so an empty vector removes the marks. Nothing is
  // repainted here.
  void SetMarkedRanges(std::vector<std::pair<int, int>> Ranges) override {
    FRoot.MarkedRanges = std::move(Ranges);
  }
  int FindSourcePos(int DocPos) const override { return FRoot.FindSourcePos(DocPos); }
  bool GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const override {
    return FRoot.GetChAtPos(Pos, Ch, Obj);
  }
  bool FontAtPos(int Pos, platform::FontDescription& Font) const override;
  bool ColorsAtPos(int Pos, platform::Color& Text, platform::Color& Background) const override;
  TIDNameList& IDNameList() override { return FRoot.IDNameList; }
  int LinkRunCount() const override { return static_cast<int>(FRoot.LinkList.size()); }
  std::u16string LinkRunUrl(int Index) const override;
  void SetLinkRunVisited(int Index, bool Visited) override;
  int LinkRunID(int Index) const override;
  TUrlTarget LinkRunTarget(int Index) const override;
  int LinkRunCursor(int Index) const override;
  void SetLinkRunFocused(int Index, bool Focused) override;
  // The flag is kept here, not in the root: the layout gets it by asking its host through
  // ShowFocusRect.
  void SetFocusRectShown(bool Shown) override { FFocusRectShown = Shown; }
  // Events is a plain pointer with no ownership. TPageViewer passes itself, so the viewer has to
  // stay alive while its events can still be raised.
  void AttachViewer(std::function<std::u16string(const std::u16string&)> ExpandFilename,
                    std::function<void()> Invalidate, const TPictureEvents* Events) override;
  void SetResourcePolicy(TResourcePolicy* Policy) override;
  // Called by TPageViewer after Clear and before SetFonts, once per load.
  void BeginDocument() override;
  void SetImageCacheCount(int Count) override { FCache.SetCacheCount(Count); }
  // Reformat is an out value: the viewer starts it at false and lays the page out again when it
  // comes back true.
  bool InsertImage(const std::u16string& Src, std::span<const std::uint8_t> Bytes,
                   bool& Reformat) override;
  bool ReplaceImage(const std::u16string& NameID, std::span<const std::uint8_t> Bytes,
                    bool& Relayout) override;
  void LoadBackgroundPicture() override { FRoot.GetBackgroundBitmap(); }
  void AttachForms(FormHooks Hooks) override { FFormHooks = std::move(Hooks); }
  std::optional<FormValues> GetFormcontrolData() const override;
  void SetFormcontrolData(const FormValues& Data) override;
  // FRoot.Forms can be null; the document then reports no controls.
  bool HasFormControls() const override { return FRoot.Forms && FRoot.Forms->HasControls(); }
  bool HasFixedBoxes() const override { return FRoot.HasFixedBoxes; }
  void SetVisibleHeight(int Height) override { FRoot.VisibleHeight = Height; }
  // With no forms in the root the click has no effect.
  void ClickImageControl(const TIDObject* Control) override {
    if (FRoot.Forms) FRoot.Forms->ClickImageControl(Control);
  }

 private:
  // TDocumentHost
  std::u16string ExpandName(const std::u16string& Name) override;
  TPictureRef FetchPicture(const std::u16string& Name, Transparency& Transparent, bool& Missing,
                           bool& FromCache) override;
  // Name goes to the cache unchanged, so it has to be the name under which the cache counts the
  // use.
  void ReleasePicture(const std::u16string& Name) override { FCache.DecUsage(Name); }
  void Progress(int Percent) override;
  void Invalidate() override;
  void BackgroundChanged() override;
  bool ShowFocusRect() const override { return FFocusRectShown; }
  std::unique_ptr<platform::FormControl> CreateFormControl(platform::FormControlKind Kind) override;
  void SetTabOrder(const std::vector<platform::FormControl*>& Order) override;
  void ControlEntered(int Top, int Bottom) override;
  void FormControlEvent(FormControlEventKind Kind, const TIDObject& Control,
                        const std::u16string& Message) override;
  bool AcceptsSubmissions() const override;
  void SubmitForm(FormSubmission Submission) override;
  bool BrowseForFile(std::u16string& FileName) override;
  std::unique_ptr<platform::EmbeddedPanel> CreatePanel() override;
  void PanelCreated(const std::u16string& Name, platform::EmbeddedPanel& Panel,
                    const std::u16string& Src, const std::u16string& Type) override;
  void PanelDestroyed(platform::EmbeddedPanel& Panel) override;

  // TParseHost
  bool HasIncludeHandler() const override { return static_cast<bool>(FHandlers.OnInclude); }
  void OnInclude(const std::u16string& Command, std::vector<std::u16string> Params,
                 std::u16string& IString) override;
  void OnLink(const std::u16string& Rel, const std::u16string& Rev,
              const std::u16string& Href) override;
  void HandleMeta(const std::u16string& HttpEq, const std::u16string& Name,
                  const std::u16string& Content) override;
  void OnSoundRequest(const std::u16string& Src, int Loop) override;
  // The margins come from the same defaults struct that TPageViewer fills in RebuildDefaultSheet,
  // not from the handlers.
  int MarginWidth() const override { return FDefaults.MarginWidth; }
  int MarginHeight() const override { return FDefaults.MarginHeight; }
  std::u16string HtmlExpandFilename(const std::u16string& Name) override;
  // Lets the builder find out that no handler exists before it asks for a stream.
  bool HasStreamRequest() const override { return static_cast<bool>(FHandlers.OnhtStreamRequest); }
  bool RequestStream(const std::u16string& Name, std::string& Bytes) override;
  TResourcePolicy* ResourcePolicy() const override { return FPolicy; }
  // The cache is not owned here. TPageViewer puts the address of its own member into the handlers,
  // so the cache can serve several loads.
  LinkedSheetCache* LinkedSheets() override { return FHandlers.LinkedSheets; }
  bool HasObjectTagHandler() const override { return static_cast<bool>(FHandlers.OnObjectTag); }
  void OnObjectTag(platform::EmbeddedPanel& Panel, const std::vector<std::u16string>& Attributes,
                   const std::vector<std::u16string>& Params, bool& WantPanel) override;

  BuildResult Build(const std::u16string& Source, const BuildHandlers& Handlers, bool Text);

  // The null test comes first, so the call to Any is skipped when no events are attached.
  bool HasPictureEvents() const { return FPictureEvents && FPictureEvents->Any(); }
  // Counts a picture the page shows against the budget; false when it does
  // not fit (the budget is then spent for the rest of the page).
  bool CountPicture(const std::u16string& Name, const TPictureRef& Picture);

  // The cache outlives the root: the root's pictures let go of it as they are freed.
  TStringBitmapList FCache;
  // Has to stay below FCache: members are constructed in declaration order, and this one is given
  // the cache on construction.
  TPictureSource FPictures{FCache};
  // Borrowed, and null at first, which is why HasPictureEvents tests it.
  const TPictureEvents* FPictureEvents = nullptr;
  // Borrowed as well. ResourcePolicy returns it as it is, so the builder may receive null.
  TResourcePolicy* FPolicy = nullptr;
  // Holds the state that the forwarding methods read and write, such as the selection, the image
  // flag and the print flags. No second copy is kept in this class that could drift from it.
  TSectionList FRoot;
  // Held by value because TPageViewer passes a temporary to BuildHtml; a stored reference would
  // dangle after that call.
  BuildHandlers FHandlers;
  FormHooks FFormHooks;
  std::int64_t FPicturePixelBudget = PageBudget::kPicturePixels;
  // Needs 64 bits: one picture of 50,000 by 50,000 has 2,500,000,000 pixels, more than a 32-bit
  // int can hold.
  std::int64_t FPicturePixels = 0;
  // A set, so that repeats are not charged again: a picture of 200 by 100 used a hundred times
  // costs 20,000 pixels, not 2,000,000.
  std::set<std::u16string> FCountedPictures;  // cache keys
  bool FPicturesCut = false;
  ViewerFontDefaults FDefaults;
  // Starts false, so no focus rectangle is reported until the viewer asks for one.
  bool FFocusRectShown = false;
};

}  // namespace norlo
