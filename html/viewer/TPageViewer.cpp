// The viewer's construction, properties, every load path, Clear, reload, the meta
// refresh and the viewer's own history.

#include "html/viewer/TPageViewer.h"

#include <algorithm>
#include <utility>

#include "html/images/ImageLoader.h"
#include "html/reader/DocumentDecoder.h"
#include "html/urls/UrlHelpers.h"
#include "html/viewer/LinkFilenames.h"
#include "html/viewer/StateBitScope.h"
#include "platform/AsciiCase.h"
#include "platform/CodePages.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"
#include "platform/TrimBlanks.h"

namespace norlo {

using platform::Color;
using platform::SystemColor;
using platform::SystemColorValue;

namespace {

// A name inside a quoted attribute value of a page we build ourselves.
std::u16string EscapeAttributeValue(std::u16string_view Value) {
  std::u16string out;
  // One pass over the input, so the & of an entity just written is not escaped again. For example
  // a&b"c.png becomes a&amp;b&quot;c.png.
  for (char16_t c : Value) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'"': out += u"&quot;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// Answers every picture request with the given bytes while it lives, then
// puts the host's own handler back.
class ImageRequestOverride {
 public:
  using Handler = std::function<void(const std::u16string&, TImageStream&)>;
  // Slot and Bytes are both held by reference and have to outlive this object. With Active false
  // the slot is left alone, in the constructor and in the destructor.
  ImageRequestOverride(Handler& Slot, const std::string& Bytes, bool Active)
      : slot_(Slot), active_(Active) {
    if (!active_) return;
    // The exchange installs the new handler and keeps the old one in one step. An empty host
    // handler is saved too and comes back empty.
    saved_ = std::exchange(
        slot_, [&Bytes](const std::u16string&, TImageStream& Stream) { Stream.Assign(Bytes); });
  }
  ~ImageRequestOverride() {
    // Being in the destructor, this also runs when reading, building or layout throws, so the
    // host's handler is not lost.
    if (active_) slot_ = std::move(saved_);
  }
  // A copy would restore the slot a second time, from a handler that had already been moved away.
  ImageRequestOverride(const ImageRequestOverride&) = delete;
  ImageRequestOverride& operator=(const ImageRequestOverride&) = delete;

 private:
  Handler& slot_;
  Handler saved_;
  bool active_;
};

// Each line gets its own line end, the last one included: "a" and "b" give "a\r\nb\r\n". An empty
// list gives an empty string.
std::u16string JoinLines(const std::vector<std::u16string>& Strings) {
  std::u16string Text;
  for (const std::u16string& Line : Strings) {
    Text += Line;
    Text += u"\r\n";
  }
  return Text;
}

// The whole number at the start of a meta refresh content, or -1.
int RefreshDelayOf(const std::u16string& Content) {
  // Only the part before the first semicolon is read as a number, so "5; url=x" yields "5".
  // Without a semicolon the whole content has to be the number.
  const auto Semi = Content.find(u';');
  const std::u16string Head = platform::AsciiLowerCase(
      std::u16string_view(Content).substr(0, Semi == std::u16string::npos ? Content.size() : Semi));
  // Blanks at both ends are skipped, but only the space character counts as one; a tab fails the
  // digit test below.
  std::size_t I = 0;
  while (I < Head.size() && Head[I] == u' ') ++I;
  std::size_t End = Head.size();
  while (End > I && Head[End - 1] == u' ') --End;
  // Empty or all blank content has no delay.
  if (I == End) return -1;
  long long Value = 0;
  for (std::size_t K = I; K < End; ++K) {
    // Digits alone are accepted, so "2.5", "-1" and "5s" all give -1.
    if (Head[K] < u'0' || Head[K] > u'9') return -1;
    Value = Value * 10 + (Head[K] - u'0');
    // Tested after each digit, so Value is still within int range before the next multiplication
    // and cannot overflow. 2147483647 passes and 2147483648 gives -1, which makes the cast below
    // exact.
    if (Value > 0x7FFFFFFF) return -1;
  }
  return static_cast<int>(Value);
}

}  // namespace

// Takes ownership of the document but only refers to the surface, which has to outlive the viewer.
// The document receives its callbacks, options and colours first; the viewer registers as the
// surface's client after that.
TPageViewer::TPageViewer(platform::ViewerSurface& Surface, std::unique_ptr<ViewerDocument> Document)
    : FSurface(Surface),
      FEvents(platform::Current().Events()),
      FSectionList(std::move(Document)),
      FBackGround(SystemColorValue(SystemColor::ButtonFace)),
      FFontColor(SystemColorValue(SystemColor::ButtonText)),
      FHotSpotColor(platform::Rgb(0, 0, 255)),
      FVisitedColor(platform::Rgb(128, 0, 128)),
      FOverColor(platform::Rgb(0, 0, 255)),
      HTMLTimer(FEvents),
      AutoScrollTimer(FEvents) {
  // While this bit is set, SetScrollBars stores its value without formatting a page.
  StateBitScope Creating(FViewerState, vsCreating);
  sbWidth = platform::Current().Settings().ScrollBarSize();
  platform::ScrollBar& V = FSurface.VerticalBar();
  platform::ScrollBar& H = FSurface.HorizontalBar();
  V.SetSmallChange(kVerticalSmallChange);
  V.SetVisible(false);
  H.SetSmallChange(kHorizontalSmallChange);
  H.SetVisible(false);
  // These handlers capture this, which is why the destructor has to take them off the bars again.
  V.OnScroll = [this](int& P) { VScrollEvent(P); };
  H.OnScroll = [this](int& P) { HScrollEvent(P); };
  FSectionList->SetShowImages(true);
  // The two lambdas let the document resolve names and ask for a repaint without knowing the
  // viewer's type. The last argument makes the viewer the receiver of the picture events.
  FSectionList->AttachViewer(
      [this](const std::u16string& Name) { return HtmlExpandFilename(Name); },
      [this] { FSurface.Invalidate(); }, this);
  FSectionList->AttachForms(MakeFormHooks());
  FSectionList->SetImageCacheCount(FImageCacheCount);
  FSectionList->SetLinkColors(FHotSpotColor, FVisitedColor, FOverColor,
                              (FOptions & htOverLinksActive) != 0);
  FSurface.SetClient(this);
  const platform::Size S = FSurface.ControlSize();
  FSurface.SetPanelBounds(platform::Rect{0, 0, S.width, S.height});
  UpdateBorder();
}

TPageViewer::~TPageViewer() {
  FViewerState &= static_cast<TPageViewerState>(~vsMiddleScrollOn);
  HTMLTimer.Stop();
  AutoScrollTimer.Stop();
  // The bars belong to the surface and live on after the viewer, so handlers and client pointer
  // are removed before they could refer to a destroyed object.
  FSurface.VerticalBar().OnScroll = nullptr;
  FSurface.HorizontalBar().OnScroll = nullptr;
  FSurface.SetClient(nullptr);
}

// --- properties ------------------------------------------------------------------------

void TPageViewer::SetBorderStyle(THTMLBorderStyle Value) {
  FBorderStyle = Value;
  UpdateBorder();
}

void TPageViewer::SetDefBackground(Color Value) {
  // During processing the call is dropped whole: the new colour is not even stored for later.
  if (FViewerState & vsProcessing) return;
  FBackGround = Value;
  FSectionList->SetBackground(Value);
  FSurface.Invalidate();
}

void TPageViewer::SetDefHotSpotColor(Color Value) {
  FHotSpotColor = Value;
  // The document takes the three link colours and the active flag together, so the other colour
  // setters and SetHtOptions go through this method too.
  FSectionList->SetLinkColors(FHotSpotColor, FVisitedColor, FOverColor,
                              (FOptions & htOverLinksActive) != 0);
}

void TPageViewer::SetDefOverLinkColor(Color Value) {
  FOverColor = Value;
  // Passing the unchanged hot spot colour is just the way to send the whole set again, now with
  // the new over colour.
  SetDefHotSpotColor(FHotSpotColor);
}

void TPageViewer::SetDefVisitedLinkColor(Color Value) {
  FVisitedColor = Value;
  SetDefHotSpotColor(FHotSpotColor);
}

void TPageViewer::SetDefPreFontName(const std::u16string& Value) {
  // A name that differs only in ASCII case counts as the same and the old spelling stays. The
  // value reaches the document with the next RebuildDefaultSheet.
  if (!platform::AsciiEqualsIgnoreCase(Value, FPreFontName)) FPreFontName = Value;
}

void TPageViewer::SetHistoryMaxCount(int Value) {
  if (Value < 0 || Value == FHistoryMaxCount) return;
  // Lowering the limit empties the history instead of trimming it: going from 10 to 5 drops all
  // entries, while going from 5 to 10 keeps them. ClearHistory also forgets the current file name.
  if (Value < FHistoryMaxCount) ClearHistory();
  FHistoryMaxCount = Value;
}

void TPageViewer::SetHtOptions(TPageViewerOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // Sends htOverLinksActive on to the document. The underline option travels in
  // RebuildDefaultSheet instead.
  SetDefHotSpotColor(FHotSpotColor);
  // The rectangle needs both the keyboard focus and the option.
  FSectionList->SetFocusRectShown(FSurface.HasFocus() && ShowFocusRect());
}

void TPageViewer::SetImageCacheCount(int Value) {
  // Out of range values are pulled to the nearest end: 50 becomes 20 and -3 becomes 0.
  FImageCacheCount = std::clamp(Value, 0, 20);
  FSectionList->SetImageCacheCount(FImageCacheCount);
}

void TPageViewer::SetNoSelect(bool Value) {
  if (Value == FNoSelect) return;
  FNoSelect = Value;
  if (Value) {
    // An existing selection is dropped when selecting is switched off. Switching it on again does
    // not bring it back.
    FSectionList->SetSelection(-1, -1);
    FSurface.Invalidate();
  }
}

void TPageViewer::SetScrollBars(TScrollStyle Value) {
  if (Value == FScrollBars) return;
  FScrollBars = Value;
  // The value is already stored at this point; only the formatting is skipped while the viewer is
  // being created or is busy.
  if (FViewerState & (vsCreating | vsProcessing)) return;
  ProcessingScope Scope(*this);
  FormatPage();
  FSurface.Invalidate();
}

void TPageViewer::SetServerRoot(const std::u16string& Value) {
  std::u16string Root = std::u16string(platform::TrimBlanks(Value));
  // One trailing separator is removed, not a run of them: "/www/" becomes "/www", "/www//" becomes
  // "/www/", and a lone "/" becomes empty.
  if (!Root.empty() && (Root.back() == u'\\' || Root.back() == u'/')) Root.pop_back();
  FServerRoot = std::move(Root);
}

bool TPageViewer::ViewImages() const {
  return FSectionList->ShowImages();
}

void TPageViewer::SetViewImages(bool Value) {
  if ((FViewerState & vsProcessing) || Value == FSectionList->ShowImages()) return;
  platform::ScopedCursor Busy(platform::Current().Cursors(), platform::CursorShape::Wait);
  ProcessingScope Scope(*this);
  FSectionList->SetShowImages(Value);
  // An empty document only takes the new flag. There is nothing to lay out and no position to
  // keep.
  if (!FSectionList->IsEmpty()) {
    FSectionList->LoadBackgroundPicture();
    // Has to be read before FormatPage, since pictures appearing or vanishing change the height of
    // the page.
    const KeptPosition Pos = KeepPosition();
    FormatPage();
    RestorePosition(Pos);
    FSurface.Invalidate();
  }
}

TIDNameList& TPageViewer::NameList() {
  return FSectionList->IDNameList();
}

// --- progress and processing ---------------------------------------------------------------

void TPageViewer::htProgressInit() {
  if (OnProgress) OnProgress(psStarting, 0);
}

void TPageViewer::htProgress(int Percent) {
  if (OnProgress) OnProgress(psRunning, Percent);
}

// The load methods call this from a local destructor, and destructors are noexcept by default, so
// an exception leaving the handler there would end the program.
void TPageViewer::htProgressEnd() {
  if (OnProgress) OnProgress(psEnding, 100);
}

void TPageViewer::SetProcessingState(bool On) {
  // Setting the state it already has does nothing, so OnProcessing hears of changes only.
  if (((FViewerState & vsProcessing) != 0) == On) return;
  if (On)
    FViewerState |= vsProcessing;
  else
    FViewerState &= static_cast<TPageViewerState>(~vsProcessing);
  if (OnProcessing) OnProcessing(On);
}

// --- loading -------------------------------------------------------------------------------

void TPageViewer::RebuildDefaultSheet() {
  // Gathers the current properties into one struct for the document. PrepareForLoad and Clear both
  // call it after emptying the document, so a property changed since the last load takes effect
  // then.
  ViewerFontDefaults D;
  D.FontName = FFontName;
  D.PreFontName = FPreFontName;
  D.FontSize = FFontSize;
  D.FontColor = FFontColor;
  D.HotSpotColor = FHotSpotColor;
  D.VisitedColor = FVisitedColor;
  D.OverColor = FOverColor;
  D.Background = FBackGround;
  D.LinksActive = (FOptions & htOverLinksActive) != 0;
  // The option is worded as a negative and the field as a positive, hence the test for zero.
  D.LinkUnderline = (FOptions & htNoLinkUnderline) == 0;
  D.Charset = FCharset;
  D.MarginHeight = FMarginHeight;
  D.MarginWidth = FMarginWidth;
  FSectionList->SetFonts(D);
}

void TPageViewer::PrepareForLoad() {
  // Stopped first, so that the timer does not run on into the new document.
  HTMLTimer.Stop();
  FSectionList->Clear();
  FLinkFocus.Forget();
  FSectionList->BeginDocument();
  // Comes after Clear and BeginDocument and before any build, so the builder starts from the
  // current fonts, colours and margins.
  RebuildDefaultSheet();
  FCaretPos = 0;
  Sel1 = -1;
}

BuildHandlers TPageViewer::Handlers() {
  // The host's handlers are copied, so replacing one of them during a build does not affect that
  // build.
  BuildHandlers H;
  H.OnLink = OnLink;
  // Meta elements take a detour through the viewer, which picks out a refresh and passes each one
  // on to the host's OnMeta.
  H.OnMeta = [this](const std::u16string& HttpEq, const std::u16string& Name,
                    const std::u16string& Content) { HandleMeta(HttpEq, Name, Content); };
  H.OnSoundRequest = OnSoundRequest;
  H.OnObjectTag = OnObjectTag;
  H.OnPanelCreate = OnPanelCreate;
  H.OnInclude = OnInclude;
  H.OnhtStreamRequest = OnhtStreamRequest;
  H.LinkedSheets = &FLinkedSheets;
  return H;
}

void TPageViewer::RunBuilder(THtmlFileType ft) {
  BuildResult Result;
  // Plain text takes a shorter path: no handlers, no media size, no colour scheme and no sound
  // request.
  if (ft == TextType) {
    Result = FSectionList->BuildText(FDocumentSource);
  } else {
    if (OnSoundRequest) OnSoundRequest(u"", 0, true);
    // Set before the build so that the builder works with the panel size of this moment.
    FSectionList->SetMediaSize(FSurface.PanelBounds().Width(), FSurface.PanelBounds().Height());
    FSectionList->SetDarkColorScheme(FDarkColorScheme);
    Result = FSectionList->BuildHtml(FDocumentSource, Handlers());
  }
  FTitle = Result.Title;
  // A page that names no base falls back to FBaseEx, so a base from the previous page does not
  // linger.
  FBase = Result.HasBase ? Result.Base : FBaseEx;
  FBaseTarget = Result.BaseTarget;
}

void TPageViewer::FinishLoad() {
  // Raised before layout. The title and the base are already those of the new page.
  if (OnParseEnd) OnParseEnd();
  StateBitScope DontDraw(FViewerState, vsDontDraw);
  FSectionList->LoadBackgroundPicture();
  FormatPage();
}

void TPageViewer::ScrollToTopAfterLoad() {
  SetTopPosition(0);
  FSurface.HorizontalBar().SetPosition(0);
}

void TPageViewer::LoadDocumentString(const std::u16string& Text, const std::u16string& Reference,
                                     THtmlFileType ft) {
  // A load requested from a handler while another load is running is ignored without an error.
  if (FViewerState & vsProcessing) return;
  ProcessingScope Scope(*this);
  FRefreshDelay = 0;
  std::u16string Ref = Reference;
  std::u16string Dest;
  // Cuts at the first #: "a.htm#b#c" gives the file "a.htm" and the target "b#c". A reference of
  // just "#top" leaves the file name empty.
  if (const auto Hash = Ref.find(u'#'); Hash != std::u16string::npos) {
    Dest = Ref.substr(Hash + 1);
    Ref.resize(Hash);
  }
  StateBitScope DontDraw(FViewerState, vsDontDraw);
  // Kept for the scroll decision at the end, since the member is overwritten next.
  const std::u16string OldFile = FCurrentFile;
  FCurrentFile =
      Ref.empty() ? std::u16string() : ExpandFullFileName(Ref, FilenameContext().CurrentFolder);
  FCurrentFileType = ft;
  FProgressStart = 75;
  htProgressInit();
  // Its destructor pairs each psStarting with a psEnding, even when the build throws. It is
  // declared after Scope and so is destroyed first: the end of progress is reported while
  // processing is still on.
  struct ProgressEnd {
    TPageViewer& V;
    ~ProgressEnd() { V.htProgressEnd(); }
  } EndProgress{*this};
  PrepareForLoad();
  FDocumentSource = Text;
  // The handler is given the member, and RunBuilder reads that same member afterwards.
  if (OnParseBegin) OnParseBegin(FDocumentSource);
  RunBuilder(ft);
  FinishLoad();
  CheckVisitedLinks();
  // A target that is found decides the position. Otherwise a different file, or a page without a
  // name, starts at the top, and the same file keeps its offset. With a.htm showing, loading
  // "a.htm" or "a.htm#x" without an x on the page stays in place, while "b.htm" goes to the top.
  if ((Dest.empty() || !PositionTo(Dest)) && (FCurrentFile.empty() || FCurrentFile != OldFile))
    ScrollToTopAfterLoad();
  else
    SetTopPosition(VScrollBarPosition());  // the new document takes the kept offset
  FSurface.Invalidate();
}

void TPageViewer::CheckRefresh() {
  // Zero means that the page asked for no refresh. The load methods call this after the load has
  // returned, so its processing scope is over and the handler may start a new load.
  if (FRefreshDelay > 0 && OnMetaRefresh) OnMetaRefresh(FRefreshDelay, FRefreshURL);
}

void TPageViewer::LoadFromStream(std::span<const std::uint8_t> Stream,
                                 const std::u16string& Reference) {
  const std::u16string Text = DecodeDocumentBytes(
      std::string_view(reinterpret_cast<const char*>(Stream.data()), Stream.size()));
  LoadDocumentString(Text, Reference, HTMLType);
  CheckRefresh();
}

void TPageViewer::LoadFromString(const std::u16string& S, const std::u16string& Reference) {
  LoadDocumentString(S, Reference, HTMLType);
  CheckRefresh();
}

void TPageViewer::LoadFromBytes(std::string_view S, const std::u16string& Reference) {
  std::u16string Text;
  // The code page set on the viewer is tried first; the document decoder takes over when that
  // fails. LoadFromStream goes to the decoder directly.
  if (!platform::DecodeCodePage(FCodePage, S, Text)) Text = DecodeDocumentBytes(S);
  LoadFromString(Text, Reference);
}

void TPageViewer::LoadStrings(const std::vector<std::u16string>& Strings,
                              const std::u16string& Reference) {
  LoadFromString(JoinLines(Strings), Reference);
}

void TPageViewer::LoadTextFromString(const std::u16string& S) {
  // The empty reference leaves no current file, so Reload has nothing to load. No refresh check is
  // needed, as a text build gets no handlers.
  LoadDocumentString(S, u"", TextType);
}

void TPageViewer::LoadTextStrings(const std::vector<std::u16string>& Strings) {
  LoadTextFromString(JoinLines(Strings));
}

std::u16string TPageViewer::ReadFileText(const std::u16string& FullName) {
  std::string Bytes;
  // Failures leave this method as EViewerFileError, never as empty text, so a caller can rely on
  // having the file's content when it returns.
  const platform::FileError Error = platform::ReadFileSafely(FilePathForOpen(FullName), Bytes);
  const std::string Name = platform::EncodeUtf8(FullName);
  switch (Error) {
    case platform::FileError::None: return DecodeDocumentBytes(Bytes);
    case platform::FileError::NotFound: throw EViewerFileError("Can't locate file: " + Name);
    case platform::FileError::TooLarge: throw EViewerFileError("File too large: " + Name);
    default: throw EViewerFileError("Can't read file: " + Name);
  }
}

void TPageViewer::LoadFileOfType(const std::u16string& FileName, THtmlFileType ft) {
  // Does not test vsProcessing itself. Callers have to, as LoadFileWithHistory and SetHistoryIndex
  // do.
  platform::ScopedCursor Busy(platform::Current().Cursors(), platform::CursorShape::Wait);
  std::u16string Name = FileName;
  std::u16string Dest;
  if (const auto Hash = Name.find(u'#'); Hash != std::u16string::npos) {
    Dest = Name.substr(Hash + 1);
    Name.resize(Hash);
  }
  if (!Name.empty()) Name = ExpandFullFileName(Name, FilenameContext().CurrentFolder);
  FRefreshDelay = 0;
  ProcessingScope Scope(*this);
  // The file is read before anything is touched: a file that cannot be read leaves the
  // page, its title and its position as they were.
  std::u16string Source;
  // Declared before Override because the replaced handler refers to these bytes; locals are
  // destroyed in reverse order, so the handler goes first.
  std::string PictureBytes;
  if (ft == HTMLType || ft == TextType) {
    Source = ReadFileText(Name);
  } else if (platform::ReadFileSafely(FilePathForOpen(Name), PictureBytes, kPictureFileCap) !=
             platform::FileError::None) {
    throw EViewerFileError("Can't locate file: " + platform::EncodeUtf8(Name));
  }
  // A picture file shown as a page is the file just read, whatever the host
  // would answer for its name, for as long as the page is built and laid out.
  ImageRequestOverride Override(OnImageRequest, PictureBytes, ft != HTMLType && ft != TextType);
  FProgressStart = 75;
  htProgressInit();
  struct ProgressEnd {
    TPageViewer& V;
    ~ProgressEnd() { V.htProgressEnd(); }
  } EndProgress{*this};
  StateBitScope DontDraw(FViewerState, vsDontDraw);
  PrepareForLoad();
  const std::u16string OldFile = FCurrentFile;
  FCurrentFile = Name;
  FCurrentFileType = ft;
  // Source is empty for a picture, so OnParseBegin is raised with empty text and the generated img
  // page is not kept as document source.
  FDocumentSource = std::move(Source);
  if (OnParseBegin) OnParseBegin(FDocumentSource);
  if (ft == HTMLType || ft == TextType) {
    RunBuilder(ft);
  } else {
    // A picture becomes a page of one img element; with no handlers it raises nothing.
    const BuildResult Result = FSectionList->BuildHtml(
        u"<img src=\"" + EscapeAttributeValue(Name) + u"\">", BuildHandlers{});
    FTitle = Result.Title;
    FBase = FBaseEx;
    FBaseTarget.clear();
  }
  FinishLoad();
  CheckVisitedLinks();
  if ((Dest.empty() || !PositionTo(Dest)) && Name != OldFile)
    ScrollToTopAfterLoad();
  else
    SetTopPosition(VScrollBarPosition());
  FSurface.Invalidate();
}

void TPageViewer::LoadFileWithHistory(const std::u16string& FileName, THtmlFileType ft) {
  if ((FViewerState & vsProcessing) || FileName.empty()) return;
  // The load overwrites all of this, so the state of the page being left is taken beforehand. If
  // the load throws, BumpHistory is not reached and the history stays as it was.
  const std::u16string OldFile = FCurrentFile;
  const std::u16string OldTitle = FTitle;
  const int OldPos = Position();
  const THtmlFileType OldType = FCurrentFileType;
  std::optional<FormValues> OldFormData = FormData();
  LoadFileOfType(FileName, ft);
  // Loading the same file as the same type again adds no entry, which keeps Reload from filling
  // the history.
  if (FCurrentFile != OldFile || FCurrentFileType != OldType)
    BumpHistory(OldFile, OldTitle, OldPos, OldType, std::move(OldFormData));
  CheckRefresh();
}

void TPageViewer::LoadFromFile(const std::u16string& FileName) {
  LoadFileWithHistory(FileName, HTMLType);
}

void TPageViewer::LoadTextFile(const std::u16string& FileName) {
  LoadFileWithHistory(FileName, TextType);
}

void TPageViewer::LoadImageFile(const std::u16string& FileName) {
  LoadFileWithHistory(FileName, ImgType);
}

// The result says whether the call was accepted: false means the viewer was busy. What the
// document did with the picture shows only in Reformat.
bool TPageViewer::InsertImage(const std::u16string& Src, std::span<const std::uint8_t> Bytes) {
  if (FViewerState & vsProcessing) return false;
  bool Reformat = false;
  {
    // The inner block ends this scope before the relayout below starts.
    ProcessingScope Scope(*this);
    FSectionList->InsertImage(Src, Bytes, Reformat);
    FSectionList->LoadBackgroundPicture();
  }
  if (Reformat && !FSectionList->IsEmpty()) RelayoutKeepingPosition();
  FSurface.Invalidate();
  return true;
}

void TPageViewer::ReplaceImage(const std::u16string& NameID, std::span<const std::uint8_t> Bytes) {
  if (FViewerState & vsProcessing) return;
  bool Relayout = false;
  // When the document reports that nothing was replaced, neither layout nor repaint follows.
  if (!FSectionList->ReplaceImage(NameID, Bytes, Relayout)) return;
  if (Relayout && !FSectionList->IsEmpty()) {
    FSectionList->LoadBackgroundPicture();
    RelayoutKeepingPosition();
  }
  FSurface.Invalidate();
}

// Empties the page but keeps the history and the current file name, so Reload can bring the file
// back.
void TPageViewer::Clear() {
  if (FViewerState & vsProcessing) return;
  HTMLTimer.Stop();
  StopAutoScroll();
  FSectionList->Clear();
  FLinkFocus.Forget();
  RebuildDefaultSheet();
  FBase.clear();
  // The fallback base goes too, so a later page without a base of its own gets an empty one unless
  // the host sets it again.
  FBaseEx.clear();
  FBaseTarget.clear();
  FTitle.clear();
  FDocumentSource.clear();
  FMaxVertical = 0;
  FScrollWidth = 0;
  FSurface.VerticalBar().SetPosition(0);
  FSurface.HorizontalBar().SetPosition(0);
  FSectionList->SetYOffset(0);
  FSurface.VerticalBar().SetVisible(false);
  FSurface.HorizontalBar().SetVisible(false);
  FCaretPos = 0;
  Sel1 = -1;
  if (OnSoundRequest) OnSoundRequest(u"", 0, true);
  FSurface.Invalidate();
}

void TPageViewer::Reload() {
  if (FCurrentFile.empty() || (FViewerState & vsProcessing)) return;
  // Taken before the load and restored after it, because the load replaces the layout the position
  // refers to.
  const KeptPosition Pos = KeepPosition();
  switch (FCurrentFileType) {
    case HTMLType: LoadFromFile(FCurrentFile); break;
    case TextType: LoadTextFile(FCurrentFile); break;
    default: LoadImageFile(FCurrentFile); break;
  }
  RestorePosition(Pos);
}

void TPageViewer::Reformat() {
  RelayoutKeepingPosition();
  FSurface.Update();
}

void TPageViewer::HandleMeta(const std::u16string& HttpEq, const std::u16string& Name,
                             const std::u16string& Content) {
  // The host hears of each meta element first, whether or not it is a refresh.
  if (OnMeta) OnMeta(HttpEq, Name, Content);
  if (!OnMetaRefresh || !platform::AsciiEqualsIgnoreCase(HttpEq, u"refresh")) return;
  const int Delay = RefreshDelayOf(Content);
  // Content without a usable delay leaves an earlier refresh of the same page in force.
  if (Delay < 0) return;
  const std::u16string Lower = platform::AsciiLowerCase(Content);
  // The search runs on a lower case copy, but the address is cut from the original so that its
  // case survives. In "5; URL=Next.htm" the match is at 3, and the text from 7 on is "Next.htm".
  const auto At = Lower.find(u"url=");
  FRefreshURL = At == std::u16string::npos ? std::u16string() : Content.substr(At + 4);
  // A delay of 0 is stored as 1, since CheckRefresh takes 0 to mean no refresh.
  FRefreshDelay = Delay == 0 ? 1 : Delay;
}

// --- history -----------------------------------------------------------------------------

void TPageViewer::BumpHistory(const std::u16string& FileName, const std::u16string& Title,
                              int OldPos, THtmlFileType ft, std::optional<FormValues> OldFormData) {
  // Called after the load: the parameters describe the page that was left, the members the one now
  // showing. The three history lists run in parallel with the newest entry first, so they have to
  // change together.
  if (FHistoryMaxCount < 1 || FCurrentFile.empty() ||
      (FileName == FCurrentFile && ft == FCurrentFileType && OldPos == Position()))
    return;
  // The page being left is written to its own slot before the newer entries are cut. With D, C, B,
  // A and index 2, going from B to E first leaves B, A and then gives E, B, A.
  if (!FHistory.empty() && !FileName.empty()) {
    const auto I = static_cast<std::size_t>(FHistoryIndex);
    FHistory[I] = FileName;
    FTitleHistory[I] = Title;
    // Form values are kept only when the file itself changed, not when the same file is shown as
    // another type.
    FPositionHistory[I] =
        PositionObj{OldPos, ft, FileName != FCurrentFile ? std::move(OldFormData) : std::nullopt};
    // the entries ahead of the current one (the forward part) are cut
    FHistory.erase(FHistory.begin(), FHistory.begin() + FHistoryIndex);
    FTitleHistory.erase(FTitleHistory.begin(), FTitleHistory.begin() + FHistoryIndex);
    FPositionHistory.erase(FPositionHistory.begin(), FPositionHistory.begin() + FHistoryIndex);
  }
  FHistoryIndex = 0;
  FHistory.insert(FHistory.begin(), FCurrentFile);
  FTitleHistory.insert(FTitleHistory.begin(), FTitle);
  FPositionHistory.insert(FPositionHistory.begin(),
                          PositionObj{Position(), FCurrentFileType, std::nullopt});
  // One entry is added per call and lowering the limit clears the lists, so removing a single
  // entry is enough. With a limit of 3, a fourth entry is removed at position 3.
  if (static_cast<int>(FHistory.size()) > FHistoryMaxCount) {
    const auto Cut = static_cast<std::ptrdiff_t>(FHistoryMaxCount);
    FHistory.erase(FHistory.begin() + Cut);
    FTitleHistory.erase(FTitleHistory.begin() + Cut);
    FPositionHistory.erase(FPositionHistory.begin() + Cut);
  }
  if (OnHistoryChange) OnHistoryChange();
}

void TPageViewer::SetHistoryIndex(int Value) {
  if ((FViewerState & vsProcessing) || Value == FHistoryIndex || Value < 0 ||
      Value >= static_cast<int>(FHistory.size()))
    return;
  // Saves the page being left, form values included, so that coming back restores it. A page
  // without a file name has nothing to store and leaves the slot alone.
  if (!FCurrentFile.empty()) {
    const auto I = static_cast<std::size_t>(FHistoryIndex);
    FHistory[I] = FCurrentFile;
    FTitleHistory[I] = FTitle;
    FPositionHistory[I] = PositionObj{Position(), FCurrentFileType, FormData()};
  }
  const auto V = static_cast<std::size_t>(Value);
  // The entry's form values are applied once, then forgotten.
  PositionObj Entry = FPositionHistory[V];
  FPositionHistory[V].FormData.reset();
  // Entries for the file already showing differ only in position, so no load is needed.
  // LoadFileOfType is called directly because going through the history method would add a new
  // entry.
  if (FHistory[V] != FCurrentFile || Entry.FileType != FCurrentFileType)
    LoadFileOfType(FHistory[V], Entry.FileType);
  // Has to follow the load, which sets a scroll position of its own.
  SetPosition(Entry.Pos);
  if (Entry.FormData) SetFormData(*Entry.FormData);
  // Moves only after the load succeeded; if the file cannot be read, the exception leaves the
  // index on the old entry.
  FHistoryIndex = Value;
  if (OnHistoryChange) OnHistoryChange();
}

void TPageViewer::ClearHistory() {
  // Noted before the lists are emptied, so that OnHistoryChange is raised only if there was
  // something to clear.
  const bool HadEntries = !FHistory.empty();
  FHistory.clear();
  FTitleHistory.clear();
  FPositionHistory.clear();
  FHistoryIndex = 0;
  // With the name gone, Reload does nothing and SetHistoryIndex saves no entry until a file is
  // loaded again.
  FCurrentFile.clear();
  if (HadEntries && OnHistoryChange) OnHistoryChange();
}

}  // namespace norlo
