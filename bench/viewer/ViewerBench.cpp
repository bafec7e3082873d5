// Load, layout and first paint of the sample pages and of large generated reference
// pages in the viewer, beside Qt's rich-text document given the same HTML and laid out
// at the same width. Fonts and painting are Qt's in both (offscreen platform).
//
// Stages, measured apart on each side:
//   Build   page bytes to document tree (ours: decode + builder; Qt: setHtml)
//   Layout  one layout of a freshly built document at 800 pixels (ours: the document
//           root's DoLogic; Qt: setTextWidth + size, which finishes its layout)
//   Paint   the first screen, 800x600, of the laid-out page into an image, page colour
//           first (ours: the viewer's paint handler; Qt: fill + drawContents)
//   Total   all of it as a user meets it (ours: the viewer's LoadFromStream, which may
//           try up to three widths on a short page to place its bar, then the paint);
//           TotalFreshFonts the same with fonts that have measured nothing yet
// Each sample page has a Total case; the whole sample set and the large pages have all
// four stages.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "html/reader/DocumentDecoder.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPlatform.h"

namespace {

using norlo::SectionListDocument;
using norlo::TPageViewer;
using norlo::platform::headless::HeadlessViewerSurface;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kFontSize = 10;

// One application and one backend for the whole run.
void EnsureQt() {
  static bool Ready = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int Argc = 1;
    static char Name[] = "norlo_viewer_bench";
    static char* Argv[] = {Name, nullptr};
    new QApplication(Argc, Argv);
    new norlo::platform::qt::QtPlatform();
    return true;
  }();
  (void)Ready;
}

std::string ReadFile(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// A reference page of 1500 entries: headings, paragraphs with links, lists, code.
std::string LargePage() {
  std::string Page = "<html><head><title>Large reference</title></head><body>";
  for (int I = 0; I < 1500; ++I) {
    const std::string N = std::to_string(I);
    Page += "<h3><a name=\"f" + N + "\">Function" + N + "</a></h3>";
    Page += "<p>Returns the value of <b>entry " + N + "</b>; see <a href=\"#f" + std::to_string(I / 2) +
            "\">the related entry</a> and the notes below for the limits that apply.</p>";
    Page += "<ul><li>First parameter</li><li>Second parameter</li></ul>";
    if (I % 10 == 0) Page += "<pre>result = Function" + N + "(a, b);</pre>";
  }
  return Page + "</body></html>";
}

// A big API reference as such pages come: about 1.5 MB of definition lists, each entry a
// linked name, a description full of inline code and links, a parameter list and a
// preformatted example.
std::string ReferencePage() {
  std::string Page =
      "<html><head><title>API reference</title></head><body><h1>Functions</h1>"
      "<p>Every function of the library, in the order of its header.</p>";
  for (int I = 0; Page.size() < 1500000; ++I) {
    const std::string N = std::to_string(I);
    const std::string M = std::to_string(I * 7 % 997);
    if (I % 40 == 0) Page += "<h2><a name=\"group" + N + "\">Group " + N + "</a></h2><dl>";
    Page += "<dt><a name=\"nrl_call" + N + "\"><code>int nrl_call" + N +
            "(nrl_handle *h, const char *name, size_t len)</code></a></dt>";
    Page += "<dd>Reads the record named by <code>name</code> from the handle <code>h</code> and "
            "stores it in the buffer set by <a href=\"Buffers.html#nrl_set" + M +
            "\">nrl_set" + M + "</a>. Returns <code>NRL_OK</code> on success or one of the "
            "<a href=\"ErrorCodes.html\">error codes</a>; see also <a href=\"#nrl_call" + M +
            "\"><code>nrl_call" + M + "</code></a>.";
    Page += "<dl><dt><i>h</i></dt><dd>An open handle.</dd><dt><i>name</i></dt><dd>The record's "
            "name, <b>not</b> terminated.</dd><dt><i>len</i></dt><dd>Its length in bytes, at most "
            "<code>NRL_MAX_NAME</code>.</dd></dl>";
    Page += "<pre>nrl_handle *h = nrl_open(\"data.nrl\");\nif (nrl_call" + N +
            "(h, \"key\", 3) != NRL_OK)\n    report(nrl_last_error(h));\nnrl_close(h);</pre></dd>";
    if (I % 40 == 39) Page += "</dl>";
  }
  return Page + "</dl></body></html>";
}

// A parameter table of Rows rows, as reference pages list their options.
std::string TablePage(int Rows) {
  std::string Page =
      "<html><head><title>Options</title></head><body><h1>Options</h1>"
      "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"100%\">"
      "<tr><th>Name</th><th>Type</th><th>Description</th></tr>";
  for (int I = 0; I < Rows; ++I) {
    const std::string N = std::to_string(I);
    Page += "<tr><td><code>opt_" + N + "</code></td><td>int</td><td>Sets option " + N +
            "; see <a href=\"#o" + N + "\">the notes</a> for the values it takes.</td></tr>";
  }
  return Page + "</table></body></html>";
}

struct NamedPage {
  std::string Name;
  std::string Html;
};

std::span<const std::uint8_t> BytesOf(const std::string& Html) {
  return {reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()};
}

std::int64_t TotalBytes(const std::vector<NamedPage>& Pages) {
  std::int64_t N = 0;
  for (const NamedPage& P : Pages) N += static_cast<std::int64_t>(P.Html.size());
  return N;
}

void SetProcessed(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  const std::int64_t Bytes = TotalBytes(Pages);
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * Bytes);
  State.counters["KB/page"] =
      benchmark::Counter(static_cast<double>(Bytes) / 1024.0 / static_cast<double>(Pages.size()));
}

// Builds a document of every page with MakeDoc, then runs RunDoc over each. The build
// is timed only when TimeBuild says so; freeing the documents never is.
template <typename Doc, typename Make, typename Run>
void OverFreshDocuments(benchmark::State& State, const std::vector<NamedPage>& Pages, bool TimeBuild,
                        Make&& MakeDoc, Run&& RunDoc) {
  for (auto _ : State) {
    if (!TimeBuild) State.PauseTiming();
    std::vector<std::unique_ptr<Doc>> Docs;
    for (std::size_t I = 0; I < Pages.size(); ++I) Docs.push_back(MakeDoc(I));
    if (!TimeBuild) State.ResumeTiming();
    for (auto& D : Docs) RunDoc(*D);
    State.PauseTiming();
    Docs.clear();
    State.ResumeTiming();
  }
  SetProcessed(State, Pages);
}

// --- ours ----------------------------------------------------------------------------------

// The defaults a viewer rebuilds its default style sheet from, as the bench's viewers have.
norlo::ViewerFontDefaults ViewerDefaults() {
  HeadlessViewerSurface Surface(kWidth, kHeight);
  TPageViewer V(Surface, std::make_unique<SectionListDocument>());
  V.SetDefFontSize(kFontSize);
  norlo::ViewerFontDefaults D;
  D.FontName = V.DefFontName();
  D.PreFontName = V.DefPreFontName();
  D.FontSize = V.DefFontSize();
  D.FontColor = V.DefFontColor();
  D.HotSpotColor = V.DefHotSpotColor();
  D.VisitedColor = V.DefVisitedLinkColor();
  D.OverColor = V.DefOverLinkColor();
  D.Background = V.DefBackground();
  D.LinksActive = (V.HtOptions() & norlo::htOverLinksActive) != 0;
  D.LinkUnderline = (V.HtOptions() & norlo::htNoLinkUnderline) == 0;
  D.Charset = V.CharSet();
  D.MarginHeight = V.MarginHeight();
  D.MarginWidth = V.MarginWidth();
  return D;
}

std::unique_ptr<SectionListDocument> NorloBuilt(const std::string& Html,
                                                const norlo::ViewerFontDefaults& D) {
  auto Doc = std::make_unique<SectionListDocument>();
  Doc->SetFonts(D);
  const std::u16string Text = norlo::DecodeDocumentBytes(Html);
  benchmark::DoNotOptimize(Doc->BuildHtml(Text, norlo::BuildHandlers{}));
  return Doc;
}

int NorloLayout(SectionListDocument& Doc, norlo::platform::Canvas& Canvas) {
  int ScrollWidth = 0, Curs = 0;
  return Doc.DoLogic(Canvas, 0, kWidth, kHeight, 0, ScrollWidth, Curs);
}

// A viewer with its page loaded and laid out, ready to paint.
struct LoadedViewer {
  HeadlessViewerSurface Surface{kWidth, kHeight};
  TPageViewer Viewer{Surface, std::make_unique<SectionListDocument>()};
};

// The first screen painted as the viewer's paint panel paints it: a canvas over a
// painter on the window's kind of image, the same target Qt's document paints into.
void NorloPaint(HeadlessViewerSurface& Surface, QImage& Target) {
  QPainter Painter(&Target);
  const norlo::platform::Rect All{0, 0, kWidth, kHeight};
  norlo::platform::qt::QtCanvas Canvas(Painter, All);
  Canvas.IntersectClip(All);
  Surface.Client()->SurfacePaint(Canvas, All);
}

QImage PaintTarget() { return QImage(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied); }

void NorloStage(benchmark::State& State, const std::vector<NamedPage>& Pages, bool TimeBuild) {
  EnsureQt();
  const norlo::ViewerFontDefaults D = ViewerDefaults();
  auto Picture = norlo::platform::Picture::Create(kWidth, kHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  OverFreshDocuments<SectionListDocument>(
      State, Pages, TimeBuild, [&](std::size_t I) { return NorloBuilt(Pages[I].Html, D); },
      [&](SectionListDocument& Doc) {
        if (!TimeBuild) benchmark::DoNotOptimize(NorloLayout(Doc, *Canvas));
      });
}

// Build and one layout, timed together.
void NorloBuildLayout(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  const norlo::ViewerFontDefaults D = ViewerDefaults();
  auto Picture = norlo::platform::Picture::Create(kWidth, kHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  OverFreshDocuments<SectionListDocument>(
      State, Pages, true, [&](std::size_t I) { return NorloBuilt(Pages[I].Html, D); },
      [&](SectionListDocument& Doc) { benchmark::DoNotOptimize(NorloLayout(Doc, *Canvas)); });
}

void NorloBuild(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  NorloStage(State, Pages, true);
}

void NorloLayoutStage(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  NorloStage(State, Pages, false);
}

void NorloPaintStage(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  std::vector<std::unique_ptr<LoadedViewer>> Viewers;
  for (const NamedPage& P : Pages) {
    auto V = std::make_unique<LoadedViewer>();
    V->Viewer.SetDefFontSize(kFontSize);
    V->Viewer.LoadFromStream(BytesOf(P.Html), u"");
    Viewers.push_back(std::move(V));
  }
  QImage Image = PaintTarget();
  for (auto _ : State)
    for (auto& V : Viewers) NorloPaint(V->Surface, Image);
  SetProcessed(State, Pages);
}

void NorloTotalRound(const std::vector<NamedPage>& Pages) {
  QImage Image = PaintTarget();
  for (const NamedPage& P : Pages) {
    LoadedViewer V;
    V.Viewer.SetDefFontSize(kFontSize);
    V.Viewer.LoadFromStream(BytesOf(P.Html), u"");
    NorloPaint(V.Surface, Image);
    benchmark::DoNotOptimize(V.Viewer.MaxVertical());
  }
}

void NorloTotal(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  for (auto _ : State) NorloTotalRound(Pages);
  SetProcessed(State, Pages);
}

// Total as the first pages after start-up meet it: a backend of its own for each round,
// so no font of ours has measured a character yet (Qt's own caches stay warm).
void NorloTotalFreshFonts(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  for (auto _ : State) {
    State.PauseTiming();
    auto Backend = std::make_unique<norlo::platform::qt::QtPlatform>();
    State.ResumeTiming();
    NorloTotalRound(Pages);
    State.PauseTiming();
    Backend.reset();
    State.ResumeTiming();
  }
  SetProcessed(State, Pages);
}

// --- Qt's rich-text document ----------------------------------------------------------------

std::vector<QString> QtTexts(const std::vector<NamedPage>& Pages) {
  std::vector<QString> Texts;
  for (const NamedPage& P : Pages)
    Texts.push_back(QString::fromUtf8(P.Html.data(), static_cast<qsizetype>(P.Html.size())));
  return Texts;
}

std::unique_ptr<QTextDocument> QtBuilt(const QString& Text) {
  auto Doc = std::make_unique<QTextDocument>();
  Doc->setHtml(Text);
  return Doc;
}

QSizeF QtLayout(QTextDocument& Doc) {
  Doc.setTextWidth(kWidth);
  return Doc.size();
}

void QtPaint(QTextDocument& Doc, QImage& Image) {
  QPainter Painter(&Image);
  Painter.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
  Doc.drawContents(&Painter, QRectF(0, 0, kWidth, kHeight));
}

void QtStage(benchmark::State& State, const std::vector<NamedPage>& Pages, bool TimeBuild) {
  EnsureQt();
  const std::vector<QString> Texts = QtTexts(Pages);
  OverFreshDocuments<QTextDocument>(
      State, Pages, TimeBuild, [&](std::size_t I) { return QtBuilt(Texts[I]); },
      [&](QTextDocument& Doc) {
        if (!TimeBuild) benchmark::DoNotOptimize(QtLayout(Doc));
      });
}

void QtBuild(benchmark::State& State, const std::vector<NamedPage>& Pages) { QtStage(State, Pages, true); }

void QtBuildLayout(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  const std::vector<QString> Texts = QtTexts(Pages);
  OverFreshDocuments<QTextDocument>(
      State, Pages, true, [&](std::size_t I) { return QtBuilt(Texts[I]); },
      [&](QTextDocument& Doc) { benchmark::DoNotOptimize(QtLayout(Doc)); });
}

void QtLayoutStage(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  QtStage(State, Pages, false);
}

void QtPaintStage(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  std::vector<std::unique_ptr<QTextDocument>> Docs;
  for (const QString& T : QtTexts(Pages)) {
    Docs.push_back(QtBuilt(T));
    QtLayout(*Docs.back());
  }
  QImage Image = PaintTarget();
  for (auto _ : State)
    for (auto& Doc : Docs) QtPaint(*Doc, Image);
  SetProcessed(State, Pages);
}

void QtTotal(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  const std::vector<QString> Texts = QtTexts(Pages);
  QImage Image = PaintTarget();
  for (auto _ : State) {
    for (const QString& T : Texts) {
      QTextDocument Doc;
      Doc.setHtml(T);
      benchmark::DoNotOptimize(QtLayout(Doc));
      QtPaint(Doc, Image);
    }
  }
  SetProcessed(State, Pages);
}

// --- registration -------------------------------------------------------------------------

using Stage = void (*)(benchmark::State&, const std::vector<NamedPage>&);

void Register(const std::string& Name, Stage Fn, const std::vector<NamedPage>& Pages) {
  benchmark::RegisterBenchmark(Name.c_str(), Fn, Pages)->Unit(benchmark::kMillisecond);
}

void RegisterAllStages(const std::string& Name, const std::vector<NamedPage>& Pages) {
  Register("Norlo/Build/" + Name, NorloBuild, Pages);
  Register("Qt/Build/" + Name, QtBuild, Pages);
  Register("Norlo/Layout/" + Name, NorloLayoutStage, Pages);
  Register("Qt/Layout/" + Name, QtLayoutStage, Pages);
  Register("Norlo/Paint/" + Name, NorloPaintStage, Pages);
  Register("Qt/Paint/" + Name, QtPaintStage, Pages);
  Register("Norlo/Total/" + Name, NorloTotal, Pages);
  Register("Qt/Total/" + Name, QtTotal, Pages);
}

void RegisterAll() {
  std::map<std::string, std::string> Files;
  std::error_code Ec;
  for (const auto& Entry : std::filesystem::directory_iterator(NORLO_SAMPLE_PAGES, Ec))
    if (Entry.path().extension() == ".html") Files[Entry.path().stem().string()] = ReadFile(Entry.path());
  std::vector<NamedPage> Samples;
  for (const auto& [Name, Html] : Files) Samples.push_back({Name, Html});

  RegisterAllStages("Samples", Samples);
  Register("Norlo/TotalFreshFonts/Samples", NorloTotalFreshFonts, Samples);
  RegisterAllStages("LargeGenerated", {{"LargeGenerated", LargePage()}});
  RegisterAllStages("LargeReference", {{"LargeReference", ReferencePage()}});
  // Long tables: time should grow linearly with the rows.
  for (int Rows : {10000, 20000, 40000}) {
    const std::string Name = "Table" + std::to_string(Rows / 1000) + "k";
    const std::vector<NamedPage> Page{{Name, TablePage(Rows)}};
    Register("Norlo/BuildLayout/" + Name, NorloBuildLayout, Page);
    Register("Qt/BuildLayout/" + Name, QtBuildLayout, Page);
  }
  for (const NamedPage& P : Samples) {
    Register("Norlo/Total/" + P.Name, NorloTotal, {P});
    Register("Qt/Total/" + P.Name, QtTotal, {P});
  }
}

const bool Registered = (RegisterAll(), true);

}  // namespace
