// A page's bytes through everything the viewer does with them: decoding, the
// builder with the default sheet (and any <style> the page carries), layout at a
// wide and a very narrow width, painting the visible band and the whole page on the
// headless canvas, hit tests and cursor queries over the page, scrolling to the
// page's anchors, clicks on links, keyboard and wheel scrolling, the keyboard's
// links, selection, find and the clipboard, and the layout dump.
// A form feed splits the input into pages that one viewer shows one after the other,
// so what a page leaves behind meets the next one. When the first
// byte's low bit is set the viewer also has an include handler that hands back a
// slice of the page itself, so included text goes through the builder too.
//
// Sheets and pictures come through the window's own resource policy: names taken
// against the page's member, then an archive whose members the input declares (a
// form-feed section that starts with "@" is a member: its name up to the first line
// end, its bytes after it), then the files of a folder made for the run that holds a
// sheet, pictures, links that stay inside and links, a FIFO and names that lead out.
// Nothing outside that folder may ever come back: the run stops when a decoy placed
// beside it does. Links expand to nothing, so following one reads no file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "app/ArchiveResources.h"
#include "app/HelpArchive.h"
#include "app/PageResourcePolicy.h"
#include "html/layout/SectionList.h"
#include "html/urls/ResourceNames.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "platform/headless/RecordingCanvas.h"

namespace {

using namespace norlo;
using platform::headless::HeadlessPlatform;
using platform::headless::HeadlessViewerSurface;
using platform::headless::RecordingCanvas;

// Pages are small; larger inputs only slow the search down.
constexpr std::size_t kMaxInput = 256 * 1024;
constexpr int kWideWidth = 800;
constexpr int kNarrowWidth = 37;
constexpr int kHeight = 600;
// How many anchors the run scrolls to, and the grid of hit tests per band.
constexpr int kMaxAnchors = 8;
// Probe points, dense near the top left where the first lines of a page lie; the
// last column is the right edge of the band.
constexpr int kProbeXs[] = {-1, 4, 12, 30, 60, 150, 300, 500};
constexpr int kProbeYs[] = {-1, 3, 9, 16, 25, 40, 70, 150, 300, 599};
constexpr std::size_t kMaxIncludeSlice = 1024;
constexpr int kMaxClicks = 3;
constexpr std::size_t kMaxPages = 3;
constexpr std::size_t kMaxMembers = 16;
// The member the pages are shown as, one folder below the archive's root.
constexpr char16_t kPageMember[] = u"pages/page.html";
constexpr std::string_view kDecoy = "norlo page fuzz: a file outside the archive's folder";

// The folder beside the archive, made once for the process: what a page may read
// there, and the ways out of it that the policy must refuse. Removed at exit.
class ResourceFolder {
 public:
  ResourceFolder() {
    const std::filesystem::path Top =
        std::filesystem::temp_directory_path() / ("norlo-page-fuzz-" + std::to_string(::getpid()));
    FTop = Top.string();
    const std::string Root = FTop + "/archive";
    std::filesystem::create_directories(Root + "/pages/sub");
    const std::string Gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x00\x00\x00\x00"
        "\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
        "D\x01\x00;",
        43);
    Write(FTop + "/outside.css", kDecoy);
    Write(FTop + "/outside.gif", kDecoy);
    Write(Root + "/beside.css", "p { margin: 3px } body { background: url(beside.gif) }");
    Write(Root + "/beside.gif", Gif);
    Write(Root + "/pages/near.css",
          "@import 'sub/deep.css'; li { list-style-image: url(../beside.gif) }");
    Write(Root + "/pages/sub/deep.css",
          "@import '../../beside.css'; td { background-image: url(../../outside.gif) }");
    Write(Root + "/model.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
          "width='8' height='8'><image width='8' height='8' xlink:href='../outside.gif'/>"
          "<image width='8' height='8' xlink:href='data:image/svg+xml;base64,PHN2Zy8+'/></svg>");
    std::error_code Ignored;
    std::filesystem::create_symlink("beside.css", Root + "/link-in.css", Ignored);
    std::filesystem::create_symlink("../outside.css", Root + "/link-out.css", Ignored);
    std::filesystem::create_symlink(FTop + "/outside.gif", Root + "/abs-out.gif", Ignored);
    std::filesystem::create_symlink(FTop, Root + "/up", Ignored);
    ::mkfifo((Root + "/fifo.css").c_str(), 0600);
    FArchivePath = Root + "/Norlo_API.zip";
  }
  ~ResourceFolder() {
    std::error_code Ignored;
    std::filesystem::remove_all(FTop, Ignored);
  }
  const std::string& ArchivePath() const { return FArchivePath; }

 private:
  static void Write(const std::string& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
  }
  std::string FTop;
  std::string FArchivePath;
};

// The archive the pages come from: the members the input declares.
class InputArchive : public HelpArchive {
 public:
  std::map<std::u16string, std::string> Members;

  void SetZipFileName(const std::string&) override {}
  bool Active() const override { return true; }
  void SetActive(bool) override {}
  bool DirectoryLoaded() const override { return true; }
  std::optional<std::span<const std::uint8_t>> ExtractFileToStream(
      const std::u16string& Name) override {
    const auto It = Members.find(Name);
    if (It == Members.end()) return std::nullopt;
    return std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(It->second.data()),
                                         It->second.size());
  }
  std::optional<std::u16string> LibraryFailure() const override { return std::nullopt; }
  std::optional<std::u16string> ReadFailure() const override { return std::nullopt; }
  std::u16string LastErrorText() const override { return {}; }
};

// The window's policy, watched: bytes that did not come from the archive must never
// be a decoy's.
class WatchedPolicy : public TResourcePolicy {
 public:
  WatchedPolicy(InputArchive& Archive, ArchiveResources& Resources)
      : FArchive(Archive), FPolicy(Resources) {
    FPolicy.SetPage(kPageMember);
  }
  bool ReadResource(const std::u16string& Name, std::string& Bytes,
                    std::int64_t MaxBytes) override {
    if (!FPolicy.ReadResource(Name, Bytes, MaxBytes)) return false;
    if (!FArchive.Members.contains(ResolveResourceName(kPageMember, Name)) &&
        Bytes.find(kDecoy) != std::string::npos) {
      std::fprintf(stderr, "page fuzz: %s was read from outside the archive's folder\n",
                   platform::EncodeUtf8(Name).c_str());
      std::abort();
    }
    return true;
  }

 private:
  InputArchive& FArchive;
  PageResourcePolicy FPolicy;
};

// An error that escaped an event handler is a fault of the engine: the surface
// shows it in a box and goes on, which would hide it from the fuzzer.
void FailOnEventError(HeadlessPlatform& Platform, const char* Step) {
  const auto& Shown = Platform.DialogBoxes().Shown();
  if (Shown.empty()) return;
  std::fprintf(stderr, "page fuzz: an error escaped the viewer while %s: %s\n", Step,
               platform::EncodeUtf8(Shown.front().text).c_str());
  std::abort();
}

// The names the page defines with name= or id= (the first few), as a page's own
// hash links would name them.
std::vector<std::u16string> AnchorNamesIn(std::string_view Bytes) {
  std::vector<std::u16string> Names;
  for (const std::string_view Key : {std::string_view("name=\""), std::string_view("id=\"")}) {
    std::size_t At = 0;
    while (Names.size() < kMaxAnchors && (At = Bytes.find(Key, At)) != std::string_view::npos) {
      At += Key.size();
      const std::size_t End = Bytes.find('"', At);
      if (End == std::string_view::npos) break;
      Names.push_back(platform::DecodeUtf8Lenient(Bytes.substr(At, End - At)));
      At = End;
    }
  }
  return Names;
}

// Hit tests and cursor queries over the band on screen, through the viewer and
// through the document root.
void ProbeBand(HeadlessPlatform& Platform, TPageViewer& Viewer, SectionListDocument& Doc,
               HeadlessViewerSurface& Surface, int Width) {
  TSectionList& Root = Doc.Root();
  const int Top = Viewer.Position();
  int Clicks = kMaxClicks;
  for (const int Y : kProbeYs) {
    for (int Column = 0; Column <= static_cast<int>(std::size(kProbeXs)); ++Column) {
      const int X = Column < static_cast<int>(std::size(kProbeXs)) ? kProbeXs[Column] : Width - 1;
      if (X >= Width) continue;
      Surface.MouseMove(X, Y);
      // A click on a link runs the viewer's own link action (a hash link scrolls;
      // every other name expands to nothing, which loads nothing).
      if (Viewer.GetURL(X, Y).Url && Clicks-- > 0) {
        Surface.MouseDown(platform::MouseButton::Left, X, Y, platform::kLeftButton);
        Surface.MouseUp(platform::MouseButton::Left, X, Y);
        Platform.Events().RunUntilIdle();
      }
      const TIDObject* Obj = nullptr;
      int IX = 0, IY = 0;
      Viewer.PtInObject(X, Y, Obj, IX, IY);
      bool InText = false;
      const int Cursor = Doc.FindCursor(Surface.MeasureCanvas(), X, Y + Top, InText);
      int CX = 0, CY = 0;
      Root.CursorToXY(Cursor, CX, CY);
      Root.FindSourcePos(Cursor);
      char16_t Ch = 0;
      Root.GetChAtPos(Cursor, Ch, Obj);
    }
  }
  Surface.SetPointer(platform::Point{-1, -1});
  Doc.CancelActiveItems();
}

// Everything at one width: the band on screen, the whole page painted at once,
// queries over display and source positions, and the page's anchors.
void ExerciseLayout(HeadlessPlatform& Platform, TPageViewer& Viewer, SectionListDocument& Doc,
                    HeadlessViewerSurface& Surface, const std::vector<std::u16string>& Anchors,
                    int Width) {
  TSectionList& Root = Doc.Root();
  Surface.Paint();
  ProbeBand(Platform, Viewer, Doc, Surface, Width);

  // The whole page in one paint, as a renderer grown to the page's height would.
  const int Height = std::max(Viewer.MaxVertical(), 1);
  {
    const int SavedY = Root.YOff;
    RecordingCanvas Canvas(platform::Rect{0, 0, Width, Height});
    Root.SetYOffset(0);
    Root.Draw(Canvas, platform::Rect{0, 0, Width, Height}, TPageViewer::kMaxScrollWidth, 0, 0, 0,
              0);
    Root.SetYOffset(SavedY);
  }

  // Display and source positions: both ends and a few between.
  const int SourceLength = static_cast<int>(Viewer.DocumentSource().size());
  for (int I = 0; I <= 4; ++I) {
    const int SourcePos = static_cast<int>(static_cast<std::int64_t>(SourceLength) * I / 4);
    const int DocPos = Root.FindDocPos(SourcePos, (I & 1) != 0);
    int X = 0, Y = 0;
    Root.CursorToXY(DocPos, X, Y);
    Root.FindSourcePos(DocPos);
    Doc.TextBetween(DocPos, DocPos + 64);
    Root.FindString(std::max(DocPos, 0), u"a", false);
    Root.FindStringR(std::max(DocPos, 0), u"e", true);
  }

  for (const std::u16string& Name : Anchors) {
    if (Viewer.PositionTo(Name)) {
      Surface.Paint();
      ProbeBand(Platform, Viewer, Doc, Surface, Width);
    }
  }
  // The page's own hash links, as a click on them would follow them.
  const int Links = std::min(Doc.LinkRunCount(), kMaxAnchors);
  for (int I = 0; I < Links; ++I) {
    const std::u16string Url = Doc.LinkRunUrl(I);
    if (!Url.empty() && Url[0] == u'#') Viewer.PositionTo(Url);
  }
  Viewer.SetPosition(Viewer.MaxVertical() / 2);
  Surface.Paint();
  for (const platform::ViewerKey Key :
       {platform::ViewerKey::End, platform::ViewerKey::Up, platform::ViewerKey::PageUp,
        platform::ViewerKey::Right, platform::ViewerKey::Home, platform::ViewerKey::PageDown}) {
    Surface.KeyDown(Key);
    Surface.Paint();
  }
  Surface.SetPointer(platform::Point{Width / 2, kHeight / 2});
  Surface.Wheel(-120);
  Surface.Wheel(240);
  Surface.SetPointer(platform::Point{-1, -1});
  Viewer.SetPosition(0);
  // The keyboard's links, then selection, find and the clipboard.
  for (int I = 0; I < kMaxAnchors && Viewer.FocusNextLink(false); ++I) Surface.Paint();
  if (Viewer.FocusNextLink(true)) Viewer.FollowFocusedLink();
  Platform.Events().RunUntilIdle();
  FailOnEventError(Platform, "following a focused link");
  Viewer.SelectAll();
  Viewer.CopyToClipboard();
  Viewer.SetSelStart(SourceLength / 3);
  Viewer.FindEx(u"e", false, false);
  Viewer.CopyToClipboard();
  Viewer.FindEx(u"E", true, true);
  Viewer.SelText();
  Viewer.SetPosition(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size > kMaxInput) return 0;
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);

  HeadlessPlatform Platform;
  HeadlessViewerSurface Surface(kWideWidth, kHeight);
  auto Document = std::make_unique<SectionListDocument>();
  SectionListDocument& Doc = *Document;
  TPageViewer Viewer(Surface, std::move(Document));
  // The settings the main window gives its panes.
  Viewer.SetDefFontName(u"Times New Roman");
  Viewer.SetDefFontSize(10);
  Viewer.SetDefPreFontName(u"Courier New");
  Viewer.OnFilenameExpanded = [](std::u16string& Name) { Name.clear(); };
  if (Size > 0 && (Data[0] & 1) != 0) {
    // The slice depends on the command and its parameters, so a page can include
    // itself, nest includes and run into the lexer's caps. Slices are short so that
    // the lexer's own caps, not sheer volume, end a self-inclusion.
    Viewer.OnInclude = [&Viewer](const std::u16string& Command,
                                 const std::vector<std::u16string>& Params,
                                 std::u16string& IString) {
      const std::u16string& Page = Viewer.DocumentSource();
      const std::size_t Length = (Command.size() * 37 + Params.size() * 11) %
                                 (std::min(Page.size(), kMaxIncludeSlice) + 1);
      IString.assign(Page, 0, Length);
    };
  }

  // Sections of the input: archive members, and pages (the last page takes the rest).
  static const ResourceFolder Folder;
  InputArchive Archive;
  std::vector<std::string_view> Pages;
  for (std::size_t Start = 0; Start <= Size && Pages.size() < kMaxPages;) {
    std::size_t End = Bytes.find('\f', Start);
    if (End == std::string_view::npos) End = Size;
    const std::string_view Section = Bytes.substr(Start, End - Start);
    if (Section.starts_with('@') && Archive.Members.size() < kMaxMembers) {
      const std::size_t Line = std::min(Section.find('\n'), Section.size());
      Archive.Members[platform::DecodeUtf8Lenient(Section.substr(1, Line - 1))] =
          std::string(Section.substr(std::min(Line + 1, Section.size())));
    } else {
      Pages.push_back(Pages.size() + 1 == kMaxPages ? Bytes.substr(Start) : Section);
    }
    Start = End + 1;
  }
  ArchiveResources Resources(Archive, [] { return Folder.ArchivePath(); });
  WatchedPolicy Policy(Archive, Resources);
  Viewer.SetResourcePolicy(&Policy);

  // Each page is shown at the width the last one left, then at the other width.
  int Width = kWideWidth;
  for (const std::string_view PageBytes : Pages) {
    Viewer.LoadFromStream(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(PageBytes.data()),
                                      PageBytes.size()),
        u"");
    FailOnEventError(Platform, "loading a page");
    const std::vector<std::u16string> Anchors = AnchorNamesIn(PageBytes);
    for (int Pass = 0; Pass < 2; ++Pass) {
      if (Pass == 1) {
        Width = Width == kWideWidth ? kNarrowWidth : kWideWidth;
        Surface.Resize(Width, kHeight);
        FailOnEventError(Platform, "laying out at a new width");
      }
      ExerciseLayout(Platform, Viewer, Doc, Surface, Anchors, Width);
      FailOnEventError(Platform, "painting and probing");
    }
  }

  Viewer.SetResourcePolicy(nullptr);
  const std::string Dump = Doc.Root().Dump();
  if (Dump.size() > (std::size_t{1} << 31))
    std::abort();  // keeps the dump from being optimised away
  return 0;
}
