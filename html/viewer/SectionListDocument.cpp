/*
 * Connects a viewer to the document tree held in FRoot: it builds the tree from source, lays it
 * out, draws it and answers questions about positions, links, fonts and forms. It is also the host
 * that the root and the parser call back, and it passes those calls on to the viewer. Handlers
 * given to Build live in FHandlers only while the parse runs, whereas FFormHooks and the On...
 * callbacks are not touched by Build. Pictures pass through FetchPicture, which holds each
 * document to a pixel budget that BeginDocument starts afresh.
 */
#include "html/viewer/SectionListDocument.h"

#include <algorithm>
#include <cstdint>

#include "html/core/TIDNameList.h"
#include "html/images/ImageLoader.h"
#include "html/layout/Block.h"
#include "html/layout/FontObj.h"
#include "html/layout/ImageObj.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/Page.h"
#include "html/layout/Section.h"
#include "html/reader/ParseDocument.h"
#include "html/urls/UrlHelpers.h"
#include "html/viewer/LinkFilenames.h"

namespace norlo {

namespace {
// The most characters a link's text is read for (it only names the link).
constexpr int kMaxTextBetween = 4096;
}  // namespace

SectionListDocument::SectionListDocument() : FRoot(this) {
  // The function holds this object's address, so it is only good while the object stays where it
  // is.
  FPictures.FilePathOf = [this](const std::u16string& Name) {
    // Names asked of the host are not expanded yet; the others are.
    const std::u16string full =
        HasPictureEvents() && OnExpandFilename ? OnExpandFilename(Name) : Name;
    return FilePathForOpen(full);
  };
}

SectionListDocument::~SectionListDocument() {
  // Emptied here, while the other members still exist, so that calls the root makes back to its
  // host find them intact.
  FRoot.Clear();
}

void SectionListDocument::Clear() {
  FRoot.Clear();
}

void SectionListDocument::SetFonts(const ViewerFontDefaults& D) {
  FDefaults = D;
  // The charset is clamped before the cast to eight bits, which would otherwise wrap: 300 becomes
  // 255 here and not 44.
  FRoot.SetFonts(D.FontName, D.PreFontName, D.FontSize, D.FontColor, D.HotSpotColor, D.VisitedColor,
                 D.OverColor, D.Background, D.LinksActive, D.LinkUnderline,
                 static_cast<std::uint8_t>(std::clamp(D.Charset, 0, 255)), D.MarginHeight,
                 D.MarginWidth);
}

// The common path of BuildHtml and BuildText. When the parser reports no result the caller gets a
// default BuildResult, so title, base and the rest are only filled after a successful parse.
BuildResult SectionListDocument::Build(const std::u16string& Source, const BuildHandlers& Handlers,
                                       bool Text) {
  BuildResult Result;
  FHandlers = Handlers;
  // Empties the handlers on every way out, an exception included. Callbacks that go through
  // FHandlers therefore do nothing once the build is over.
  struct Reset {
    BuildHandlers& H;
    ~Reset() { H = BuildHandlers{}; }
  } ResetHandlers{FHandlers};
  const ParseResults Parsed =
      Text ? ParseTextDocument(Source, FRoot, this) : ParseHtmlDocument(Source, FRoot, this);
  if (!Parsed.Parsed) return Result;
  Result.Title = Parsed.Title;
  Result.Base = Parsed.Base;
  Result.HasBase = !Parsed.Base.empty();
  Result.BaseTarget = Parsed.BaseTarget;
  Result.PageCut = Parsed.Cut;
  return Result;
}

BuildResult SectionListDocument::BuildHtml(const std::u16string& Source,
                                           const BuildHandlers& Handlers) {
  return Build(Source, Handlers, false);
}

void SectionListDocument::SetMediaSize(int Width, int Height) {
  FRoot.Styles().MediaWidth = Width;
  FRoot.Styles().MediaHeight = Height;
}

// Uses the coordinates of the last layout. A flow's own breaks are listed before those of the
// blocks nested in it, so the list need not ascend: a block at 100 with a break inside at 150 and
// a sibling at 400 gives 100, 400, 150.
std::vector<int> SectionListDocument::ForcedPageBreaks() const {
  std::vector<int> Breaks;
  // Blocks in flow, walked with a list of their flows rather than by recursion: the
  // page decides how deep they nest.
  std::vector<const TCellBasic*> Flows{&FRoot};
  while (!Flows.empty()) {
    const TCellBasic* Flow = Flows.back();
    Flows.pop_back();
    for (const auto& Item : *Flow) {
      if (dynamic_cast<const TPage*>(Item)) {
        Breaks.push_back(Item->YDraw);
        continue;
      }
      const auto* Block = dynamic_cast<const TBlock*>(Item);
      // A hidden block is skipped with all its content, so breaks inside it do not count.
      if (!Block || Block->IsDisplayNone() || !Block->MyCell) continue;
      if (Block->BreakBefore) Breaks.push_back(Block->YDraw);
      // The break after a block lies at its lower edge: a block at 300 that is 120 high breaks at
      // 420.
      if (Block->BreakAfter) Breaks.push_back(AddCoord(Block->YDraw, Block->SectionHeight));
      Flows.push_back(Block->MyCell.get());
    }
  }
  return Breaks;
}

void SectionListDocument::SetDarkColorScheme(bool Dark) {
  FRoot.Styles().DarkColorScheme = Dark;
}

BuildResult SectionListDocument::BuildText(const std::u16string& Text) {
  // Plain text is parsed with empty handlers, so no include, link or meta callback can fire.
  return Build(Text, BuildHandlers{}, true);
}

bool SectionListDocument::IsEmpty() const {
  return FRoot.Count() == 0;
}

// Changes only the root's link settings; the defaults kept by SetFonts stay as they were, and a
// later SetFonts passes its own link colours to the root again.
void SectionListDocument::SetLinkColors(platform::Color HotSpot, platform::Color Visited,
                                        platform::Color Over, bool LinksActive) {
  FRoot.HotSpotColor = HotSpot;
  FRoot.LinkVisitedColor = Visited;
  FRoot.LinkActiveColor = Over;
  FRoot.LinksActive = LinksActive;
}

int SectionListDocument::DoLogic(platform::Canvas&, int Y, int Width, int AHeight, int BlHt,
                                 int& ScrollWidth, int& Curs) {
  const int Height = FRoot.DoLogic(Y, Width, AHeight, BlHt, ScrollWidth, Curs);
  // The selection is held as document positions, so it is brought back into range after each
  // layout.
  FRoot.ClampSelection();
  return Height;
}

void SectionListDocument::Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth,
                               int X, int Y, int XRef, int YRef) {
  FRoot.Draw(Canvas, ARect, ClipWidth, X, Y, XRef, YRef);
}

bool SectionListDocument::FindSectionAtPosition(int Pos, int& TopPos, int& Index) const {
  return FRoot.FindSectionAtPosition(Pos, TopPos, Index) != nullptr;
}

int SectionListDocument::PositionTop(int Index) const {
  // An index outside the list gives 0, the same answer as the top of the document, so callers
  // cannot tell the two apart.
  if (Index < 0 || Index >= PositionCount()) return 0;
  return FRoot.PositionList[static_cast<std::size_t>(Index)]->GetYPosition();
}

std::u16string SectionListDocument::TextBetween(int DocStart, int DocEnd) const {
  std::u16string Text;
  // Bounds the loop however long the link is: from 10 to 9000 it reads positions 10 to 4105.
  const int End = std::min(DocEnd, DocStart + kMaxTextBetween);
  for (int Pos = std::max(DocStart, 0); Pos < End; ++Pos) {
    char16_t Ch = 0;
    const TIDObject* Obj = nullptr;
    // Text comes back with its section as the holder, so only the stand-in
    // character of a picture or panel is left out.
    if (FRoot.GetChAtPos(Pos, Ch, Obj) && Ch != kObjectChar) Text.push_back(Ch);
  }
  return Text;
}

DocumentHit SectionListDocument::GetURL(platform::Canvas&, int X, int Y) {
  DocumentHit Hit;
  const TUrlTarget* Target = nullptr;
  const TIDObject* Control = nullptr;
  const guResultType Result = FRoot.GetURL(X, Y, Target, Control, Hit.TitleText);
  // A result bit counts only together with its pointer, so Hit.Url being true guarantees that a
  // target was there to copy.
  Hit.Url = (Result & guUrl) && Target;
  if (Hit.Url) Hit.Target.Copy(*Target);
  Hit.Control = (Result & guControl) && Control;
  // Set whether or not the control bit is; Hit.Control tells if the point is on a control.
  Hit.FormControl = Control;
  Hit.Title = (Result & guTitle) != 0;
  return Hit;
}

bool SectionListDocument::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const {
  return FRoot.PtInObject(X, Y, Obj, IX, IY);
}

int SectionListDocument::FindCursor(platform::Canvas&, int X, int Y, bool& InText) const {
  int XR = 0, YR = 0, CaretHt = 0;
  return FRoot.FindCursor(X, Y, XR, YR, CaretHt, InText);
}

void SectionListDocument::SetSelection(int SelB, int SelE) {
  FRoot.SelB = SelB;
  FRoot.SelE = SelE;
  // Clamped only after both ends are stored, so the root judges the new pair and not one new end
  // with one old.
  FRoot.ClampSelection();
}

namespace {

// The font of the text run at Pos, null when Pos is not in text.
const TMyFont* RunFontAt(const TSectionList& Root, int Pos) {
  char16_t Ch = 0;
  const TIDObject* Obj = nullptr;
  if (!Root.GetChAtPos(Pos, Ch, Obj)) return nullptr;
  // The holder of a position can also be a picture or panel, which has no text runs; the cast then
  // gives null.
  const auto* Section = dynamic_cast<const TSection*>(Obj);
  if (!Section) return nullptr;
  // Runs are found by their place within the section: position 215 in a section that starts at 200
  // asks for 15.
  const TFontObj* Run = Section->Fonts.GetFontObjAt(Pos - Section->StartCurs);
  // The run keeps ownership of the font, so the pointer must not be kept beyond the life of the
  // run.
  return Run ? Run->TheFont.get() : nullptr;
}

}  // namespace

// Both colours come from the font of the run at Pos. They are left as they were when the result is
// false.
bool SectionListDocument::ColorsAtPos(int Pos, platform::Color& Text,
                                      platform::Color& Background) const {
  const TMyFont* F = RunFontAt(FRoot, Pos);
  if (!F) return false;
  Text = F->Color;
  Background = F->bgColor;
  return true;
}

bool SectionListDocument::FontAtPos(int Pos, platform::FontDescription& Font) const {
  const TMyFont* Found = RunFontAt(FRoot, Pos);
  if (!Found) return false;
  const TMyFont& F = *Found;
  Font.family = F.Name;
  Font.height = F.Height;
  // Layout fonts know only bold or not, so the description gets one of two weights.
  Font.weight = F.Style.Bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
  Font.italic = F.Style.Italic;
  Font.underline = F.Style.Underline;
  Font.strikeOut = F.Style.StrikeOut;
  Font.charset = F.Charset;
  return true;
}

std::u16string SectionListDocument::LinkRunUrl(int Index) const {
  // The run accessors check their index themselves, so one left over from a replaced document
  // gives an empty answer instead of reading outside the list.
  if (Index < 0 || Index >= LinkRunCount()) return {};
  return FRoot.LinkList[static_cast<std::size_t>(Index)]->UrlTarget.URL;
}

void SectionListDocument::SetLinkRunVisited(int Index, bool Visited) {
  if (Index < 0 || Index >= LinkRunCount()) return;
  FRoot.LinkList[static_cast<std::size_t>(Index)]->SetVisited(Visited);
}

// Neighbouring runs with the same number form one link for LinkFocus. Zero means no link, which is
// also the answer for an index out of range, so stepping passes over it.
int SectionListDocument::LinkRunID(int Index) const {
  if (Index < 0 || Index >= LinkRunCount()) return 0;
  return FRoot.LinkList[static_cast<std::size_t>(Index)]->UrlTarget.ID;
}

TUrlTarget SectionListDocument::LinkRunTarget(int Index) const {
  if (Index < 0 || Index >= LinkRunCount()) return {};
  return FRoot.LinkList[static_cast<std::size_t>(Index)]->UrlTarget;
}

int SectionListDocument::LinkRunCursor(int Index) const {
  if (Index < 0 || Index >= LinkRunCount()) return -1;
  const TFontObj* Run = FRoot.LinkList[static_cast<std::size_t>(Index)];
  if (!Run->Section) return -1;
  // Added in 64 bits so that the sum cannot wrap before the range check; a position that does not
  // fit an int gives -1, like a missing section.
  const std::int64_t Cursor = std::int64_t{Run->Section->StartCurs} + Run->Pos;
  return Cursor >= 0 && Cursor <= INT32_MAX ? static_cast<int>(Cursor) : -1;
}

void SectionListDocument::SetLinkRunFocused(int Index, bool Focused) {
  if (Index < 0 || Index >= LinkRunCount()) return;
  // Marks this one run only. LinkFocus::Mark calls it for each run of a link, so a link made of
  // several pieces is marked as a whole.
  FRoot.LinkList[static_cast<std::size_t>(Index)]->Active = Focused;
}

// --- the document root's host ---------------------------------------------------------------

std::u16string SectionListDocument::ExpandName(const std::u16string& Name) {
  // A host that answers picture requests, or decides where pictures come from,
  // gets the names as the page wrote them.
  if (HasPictureEvents() || FPolicy) return Name;
  // Pictures and sheets are files: "logo.png#v2" and "theme.css?2022.1" name logo.png and
  // theme.css.
  const std::u16string File(WithoutQueryOrFragment(Name));
  // Without an expander the name is used as written, less its query or fragment.
  return OnExpandFilename ? OnExpandFilename(File) : File;
}

// The policy is kept in two places: here it makes ExpandName leave names alone, and the picture
// loader has its own pointer. Set both together. Only the pointer is stored, so the policy has to
// outlive its use here.
void SectionListDocument::SetResourcePolicy(TResourcePolicy* Policy) {
  FPolicy = Policy;
  FPictures.Policy = Policy;
}

// Starts the picture count again, so that pictures of the page before do not use up this page's
// budget and a budget once exceeded does not block the new page.
void SectionListDocument::BeginDocument() {
  FCache.BumpAndCheck();
  FPicturePixels = 0;
  FCountedPictures.clear();
  FPicturesCut = false;
}

TPictureRef SectionListDocument::FetchPicture(const std::u16string& Name, Transparency& Transparent,
                                              bool& Missing, bool& FromCache) {
  Missing = false;
  FromCache = false;
  // Past the budget nothing more is decoded: each picture would cost its
  // full decoding only to be dropped.
  if (FPicturesCut && !FCountedPictures.contains(TStringBitmapList::KeyOf(Name))) return {};
  // Handed over at each fetch, so that events attached since the last one take effect.
  FPictures.Events = FPictureEvents;
  TPictureRef picture = FPictures.GetTheBitmap(Name, Transparent, Missing, FromCache);
  // A picture over the budget is given back to the cache and the caller gets an empty reference.
  // Missing and FromCache keep what the loader put in them.
  if (picture && !CountPicture(Name, picture)) {
    FCache.DecUsage(Name);
    FCache.ForgetUnheld(Name);
    return {};
  }
  return picture;
}

// Counts a picture once per document, however often the page shows it. False means it does not
// fit, and from then on FetchPicture refuses names not counted yet, even small ones, while those
// already counted still come through.
bool SectionListDocument::CountPicture(const std::u16string& Name, const TPictureRef& Picture) {
  std::u16string key = TStringBitmapList::KeyOf(Name);
  if (FCountedPictures.contains(key)) return true;
  // An animation holds every frame at the picture's size.
  const std::int64_t frames = Picture.Gif ? std::max(Picture.Gif->NumFrames(), 1) : 1;
  // Widened before multiplying, since an int could overflow: a 1000 by 800 animation of 10 frames
  // counts as 8,000,000 pixels.
  const std::int64_t pixels = std::int64_t{Picture.Width()} * Picture.Height() * frames;
  // Compared with what is left of the budget, so the running total is never pushed past it. A
  // picture that exactly fills the rest is accepted.
  if (pixels > FPicturePixelBudget - FPicturePixels) {
    FPicturesCut = true;
    return false;
  }
  FPicturePixels += pixels;
  FCountedPictures.insert(std::move(key));
  return true;
}

// Empty functions are allowed, as each is tested before use. Events is kept as a pointer, so what
// it points to must stay alive while pictures can be fetched.
void SectionListDocument::AttachViewer(
    std::function<std::u16string(const std::u16string&)> ExpandFilename,
    std::function<void()> Invalidate, const TPictureEvents* Events) {
  OnExpandFilename = std::move(ExpandFilename);
  OnInvalidate = std::move(Invalidate);
  FPictureEvents = Events;
}

// Takes the bytes of a picture supplied later. False means that nobody waits for the name and the
// cache does not hold it; unreadable bytes still give true, as the waiting pictures are told of
// the failure.
bool SectionListDocument::InsertImage(const std::u16string& Src,
                                      std::span<const std::uint8_t> Bytes, bool& Reformat) {
  Reformat = false;
  const bool cached = FCache.Contains(Src);
  const bool awaited = FRoot.IsMissing(Src);
  if (!cached && !awaited) return false;
  bool failed = false;
  // Bytes are ignored when the cache already has the name. Past this test the name is known to be
  // awaited.
  if (!cached) {
    Transparency transparent = NotTransp;
    TPictureRef picture = ReadImageStream(Bytes, transparent);
    if (picture) {
      FCache.AddObject(Src, std::move(picture));
      FCache.ResetUsage(Src);  // nobody shows it yet
    } else {
      failed = true;
    }
  }
  // Comes after the cache is filled: only the name and the failure are passed on, not the picture
  // itself.
  FRoot.DeliverMissing(Src, failed, Reformat);
  return true;
}

bool SectionListDocument::ReplaceImage(const std::u16string& NameID,
                                       std::span<const std::uint8_t> Bytes, bool& Relayout) {
  Relayout = false;
  // An unknown name and an object that is no image both end as null here.
  auto* image = dynamic_cast<TImageObj*>(FRoot.IDNameList.Find(NameID));
  if (!image) return false;
  // A copy, so reading the new bytes does not alter the image's own setting.
  Transparency transparent = image->Transparent;
  TPictureRef picture = ReadImageStream(Bytes, transparent);
  // Bytes that cannot be read leave the old picture in place.
  if (!picture) return false;
  // Asked before the swap, while the image still tells whether its size was known to the layout.
  Relayout = !image->ImageKnown;
  image->ReplaceImage(std::move(picture));
  return true;
}

bool SectionListDocument::RequestStream(const std::u16string& Name, std::string& Bytes) {
  // The handler is there only during a build; at other times the answer is false and Bytes is not
  // touched.
  return FHandlers.OnhtStreamRequest && FHandlers.OnhtStreamRequest(Name, Bytes);
}

void SectionListDocument::Progress(int Percent) {
  if (OnProgressPercent) OnProgressPercent(Percent);
}

// No forms and forms without values give the same empty optional, so a history entry holds form
// data only when there is something to restore.
std::optional<FormValues> SectionListDocument::GetFormcontrolData() const {
  if (!FRoot.Forms) return std::nullopt;
  FormValues Data = FRoot.Forms->GetFormcontrolData();
  if (Data.empty()) return std::nullopt;
  return Data;
}

void SectionListDocument::SetFormcontrolData(const FormValues& Data) {
  if (FRoot.Forms) FRoot.Forms->SetFormcontrolData(Data);
}

std::unique_ptr<platform::FormControl> SectionListDocument::CreateFormControl(
    platform::FormControlKind Kind) {
  // The viewer's hook is asked first. A missing hook or a null control falls back on the base
  // class.
  if (FFormHooks.CreateControl)
    if (std::unique_ptr<platform::FormControl> Control = FFormHooks.CreateControl(Kind))
      return Control;
  return TDocumentHost::CreateFormControl(Kind);
}

void SectionListDocument::SetTabOrder(const std::vector<platform::FormControl*>& Order) {
  if (FFormHooks.SetTabOrder) FFormHooks.SetTabOrder(Order);
}

void SectionListDocument::ControlEntered(int Top, int Bottom) {
  if (FFormHooks.ControlEntered) FFormHooks.ControlEntered(Top, Bottom);
}

void SectionListDocument::FormControlEvent(FormControlEventKind Kind, const TIDObject& Control,
                                           const std::u16string& Message) {
  if (FFormHooks.ControlEvent) FFormHooks.ControlEvent(Kind, Control, Message);
}

bool SectionListDocument::AcceptsSubmissions() const {
  // Without a hook the answer is false, so submissions have to be accepted expressly.
  return FFormHooks.AcceptsSubmissions && FFormHooks.AcceptsSubmissions();
}

void SectionListDocument::SubmitForm(FormSubmission Submission) {
  // The submission is moved into the hook; with no hook it is dropped.
  if (FFormHooks.Submit) FFormHooks.Submit(std::move(Submission));
}

std::unique_ptr<platform::EmbeddedPanel> SectionListDocument::CreatePanel() {
  // Follows the same order as CreateFormControl: hook first, base class when it gives nothing.
  if (FFormHooks.CreatePanel)
    if (std::unique_ptr<platform::EmbeddedPanel> Panel = FFormHooks.CreatePanel()) return Panel;
  return TDocumentHost::CreatePanel();
}

void SectionListDocument::PanelCreated(const std::u16string& Name, platform::EmbeddedPanel& Panel,
                                       const std::u16string& Src, const std::u16string& Type) {
  if (FHandlers.OnPanelCreate) FHandlers.OnPanelCreate(Name, Panel, Src, Type);
}

void SectionListDocument::PanelDestroyed(platform::EmbeddedPanel& Panel) {
  // Goes through the form hooks and not the build handlers, because panels can outlive the build
  // and their end must still be reported then.
  if (FFormHooks.PanelDestroyed) FFormHooks.PanelDestroyed(Panel);
}

void SectionListDocument::OnObjectTag(platform::EmbeddedPanel& Panel,
                                      const std::vector<std::u16string>& Attributes,
                                      const std::vector<std::u16string>& Params, bool& WantPanel) {
  // Without a handler WantPanel keeps the value the caller gave it.
  if (FHandlers.OnObjectTag) FHandlers.OnObjectTag(Panel, Attributes, Params, WantPanel);
}

bool SectionListDocument::BrowseForFile(std::u16string& FileName) {
  return FFormHooks.BrowseForFile && FFormHooks.BrowseForFile(FileName);
}

void SectionListDocument::Invalidate() {
  if (OnInvalidate) OnInvalidate();
}

void SectionListDocument::BackgroundChanged() {
  if (OnBackgroundChanged) OnBackgroundChanged();
}

// --- the builder's host ----------------------------------------------------------------------

void SectionListDocument::OnInclude(const std::u16string& Command,
                                    std::vector<std::u16string> Params, std::u16string& IString) {
  // With no handler IString stays as the parser passed it.
  if (FHandlers.OnInclude) FHandlers.OnInclude(Command, Params, IString);
}

void SectionListDocument::OnLink(const std::u16string& Rel, const std::u16string& Rev,
                                 const std::u16string& Href) {
  if (FHandlers.OnLink) FHandlers.OnLink(Rel, Rev, Href);
}

void SectionListDocument::HandleMeta(const std::u16string& HttpEq, const std::u16string& Name,
                                     const std::u16string& Content) {
  if (FHandlers.OnMeta) FHandlers.OnMeta(HttpEq, Name, Content);
}

void SectionListDocument::OnSoundRequest(const std::u16string& Src, int Loop) {
  if (FHandlers.OnSoundRequest) FHandlers.OnSoundRequest(Src, Loop, false);
}

std::u16string SectionListDocument::HtmlExpandFilename(const std::u16string& Name) {
  // The parser's names follow the same rule as the root's, so both leave a name unexpanded in the
  // same cases.
  return ExpandName(Name);
}

}  // namespace norlo
