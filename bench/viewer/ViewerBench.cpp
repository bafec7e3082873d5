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
// four stages. Paint of 2,500, 10,000 and 40,000 paragraphs or list items, and of
// tables of 10,000, 20,000 and 40,000 rows, shows that the first screen of a page
// costs the same whatever the page's length.
// After the run the load (build and one layout) of each page set is printed as a table:
// ours, Qt's document, litehtml's (when the build found it; fixed font metrics, see
// LitehtmlPeer.h) and ours over the fastest peer.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/PeerRatios.h"
#include "bench/viewer/GeneratedPages.h"
#ifdef NORLO_HAVE_LITEHTML
#include "bench/viewer/LitehtmlPeer.h"
#endif
#include "bench/viewer/ViewerBenchSupport.h"
#include "html/styles/LinkedSheetCache.h"
#include "html/viewer/SectionListDocument.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

namespace {

using norlo::SectionListDocument;
using norlo::bench::EnsureQt;
using norlo::bench::LoadedViewer;
using norlo::bench::PaintTarget;
using norlo::bench::ViewerDefaults;

constexpr int kWidth = norlo::bench::kViewWidth;
constexpr int kHeight = norlo::bench::kViewHeight;

std::string ReadFile(const std::filesystem::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// A style sheet that pages link to, and the name they link it by.
struct SheetFile {
  std::string Name;
  std::string Text;
};

struct NamedPage {
  std::string Name;
  std::string Html;
  std::shared_ptr<const SheetFile> Sheet = nullptr;  // the sheet the page links, if any
};

// What the viewer does for a page: the program hands over the sheet the page links, and
// the viewer keeps the sheets its pages read in Sheets.
norlo::BuildHandlers HandlersFor(const NamedPage& Page, norlo::LinkedSheetCache& Sheets) {
  norlo::BuildHandlers H;
  if (const std::shared_ptr<const SheetFile> Sheet = Page.Sheet)
    H.OnhtStreamRequest = [Sheet](const std::u16string& Src, std::string& Stream) {
      if (Src != std::u16string(Sheet->Name.begin(), Sheet->Name.end())) return false;
      Stream = Sheet->Text;
      return true;
    };
  H.LinkedSheets = &Sheets;
  return H;
}

// Builds page I of a round over the set as one viewer does, which has kept nothing
// from an earlier round.
std::unique_ptr<SectionListDocument> BuildInRound(const std::vector<NamedPage>& Pages,
                                                  std::size_t I, const norlo::ViewerFontDefaults& D,
                                                  norlo::LinkedSheetCache& Sheets) {
  if (I == 0) Sheets.Clear();
  return norlo::bench::BuildDocument(Pages[I].Name, Pages[I].Html, D,
                                     HandlersFor(Pages[I], Sheets));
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
void OverFreshDocuments(benchmark::State& State, const std::vector<NamedPage>& Pages,
                        bool TimeBuild, Make&& MakeDoc, Run&& RunDoc) {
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

void NorloStage(benchmark::State& State, const std::vector<NamedPage>& Pages, bool TimeBuild) {
  EnsureQt();
  const norlo::ViewerFontDefaults D = ViewerDefaults();
  norlo::LinkedSheetCache Sheets;
  auto Picture = norlo::platform::Picture::Create(kWidth, kHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  OverFreshDocuments<SectionListDocument>(
      State, Pages, TimeBuild, [&](std::size_t I) { return BuildInRound(Pages, I, D, Sheets); },
      [&](SectionListDocument& Doc) {
        if (!TimeBuild) benchmark::DoNotOptimize(norlo::bench::LayOut(Doc, *Canvas));
      });
}

// Build and one layout, timed together.
void NorloBuildLayout(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  const norlo::ViewerFontDefaults D = ViewerDefaults();
  norlo::LinkedSheetCache Sheets;
  auto Picture = norlo::platform::Picture::Create(kWidth, kHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  OverFreshDocuments<SectionListDocument>(
      State, Pages, true, [&](std::size_t I) { return BuildInRound(Pages, I, D, Sheets); },
      [&](SectionListDocument& Doc) {
        benchmark::DoNotOptimize(norlo::bench::LayOut(Doc, *Canvas));
      });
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
    V->Load(P.Html);
    Viewers.push_back(std::move(V));
  }
  QImage Image = PaintTarget();
  for (auto _ : State)
    for (auto& V : Viewers) norlo::bench::PaintFirstScreen(V->Surface, Image);
  SetProcessed(State, Pages);
}

void NorloTotalRound(const std::vector<NamedPage>& Pages) {
  QImage Image = PaintTarget();
  for (const NamedPage& P : Pages) {
    LoadedViewer V;
    V.Load(P.Html);
    norlo::bench::PaintFirstScreen(V.Surface, Image);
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

// A page as Qt's document is given it: the HTML, and the sheet it links as a resource of
// the document, which the document parses when the page names it.
struct QtPage {
  QString Html;
  QString SheetName;
  QString Sheet;
};

QString FromUtf8(const std::string& Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

std::vector<QtPage> QtTexts(const std::vector<NamedPage>& Pages) {
  std::vector<QtPage> Texts;
  for (const NamedPage& P : Pages)
    Texts.push_back(P.Sheet
                        ? QtPage{FromUtf8(P.Html), FromUtf8(P.Sheet->Name), FromUtf8(P.Sheet->Text)}
                        : QtPage{FromUtf8(P.Html), QString(), QString()});
  return Texts;
}

void QtSetPage(QTextDocument& Doc, const QtPage& Page) {
  if (!Page.SheetName.isEmpty())
    Doc.addResource(QTextDocument::StyleSheetResource, QUrl(Page.SheetName), Page.Sheet);
  Doc.setHtml(Page.Html);
}

std::unique_ptr<QTextDocument> QtBuilt(const QtPage& Page) {
  auto Doc = std::make_unique<QTextDocument>();
  QtSetPage(*Doc, Page);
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
  const std::vector<QtPage> Texts = QtTexts(Pages);
  OverFreshDocuments<QTextDocument>(
      State, Pages, TimeBuild, [&](std::size_t I) { return QtBuilt(Texts[I]); },
      [&](QTextDocument& Doc) {
        if (!TimeBuild) benchmark::DoNotOptimize(QtLayout(Doc));
      });
}

void QtBuild(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  QtStage(State, Pages, true);
}

void QtBuildLayout(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  EnsureQt();
  const std::vector<QtPage> Texts = QtTexts(Pages);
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
  for (const QtPage& T : QtTexts(Pages)) {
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
  const std::vector<QtPage> Texts = QtTexts(Pages);
  QImage Image = PaintTarget();
  for (auto _ : State) {
    for (const QtPage& T : Texts) {
      QTextDocument Doc;
      QtSetPage(Doc, T);
      benchmark::DoNotOptimize(QtLayout(Doc));
      QtPaint(Doc, Image);
    }
  }
  SetProcessed(State, Pages);
}

// --- litehtml -------------------------------------------------------------------------------

#ifdef NORLO_HAVE_LITEHTML
void LitehtmlBuildLayout(benchmark::State& State, const std::vector<NamedPage>& Pages) {
  OverFreshDocuments<norlo::bench::LitehtmlPage>(
      State, Pages, true,
      [&](std::size_t I) {
        const NamedPage& P = Pages[I];
        return P.Sheet ? std::make_unique<norlo::bench::LitehtmlPage>(P.Html, P.Sheet->Name,
                                                                      P.Sheet->Text)
                       : std::make_unique<norlo::bench::LitehtmlPage>(P.Html, std::string(),
                                                                      std::string());
      },
      [&](norlo::bench::LitehtmlPage& Doc) { benchmark::DoNotOptimize(Doc.Render(kWidth)); });
}
#endif

// --- registration -------------------------------------------------------------------------

using Stage = void (*)(benchmark::State&, const std::vector<NamedPage>&);

void Register(const std::string& Name, Stage Fn, const std::vector<NamedPage>& Pages) {
  benchmark::RegisterBenchmark(Name.c_str(), Fn, Pages)->Unit(benchmark::kMillisecond);
}

// Build and one layout of a page set on our side and on every peer built in.
void RegisterLoad(const std::string& Name, const std::vector<NamedPage>& Pages) {
  Register("Norlo/BuildLayout/" + Name, NorloBuildLayout, Pages);
  Register("Qt/BuildLayout/" + Name, QtBuildLayout, Pages);
#ifdef NORLO_HAVE_LITEHTML
  Register("Litehtml/BuildLayout/" + Name, LitehtmlBuildLayout, Pages);
#endif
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
    if (Entry.path().extension() == ".html")
      Files[Entry.path().stem().string()] = ReadFile(Entry.path());
  std::vector<NamedPage> Samples;
  for (const auto& [Name, Html] : Files) Samples.push_back({Name, Html});

  RegisterAllStages("Samples", Samples);
  RegisterLoad("Samples", Samples);
  Register("Norlo/TotalFreshFonts/Samples", NorloTotalFreshFonts, Samples);
  RegisterAllStages("LargeGenerated", {{"LargeGenerated", norlo::bench::LargePage()}});
  RegisterAllStages("LargeReference", {{"LargeReference", norlo::bench::ReferencePage()}});
  // The rest of the page set load is compared on (build and one layout).
  for (const norlo::bench::GeneratedPage& P : norlo::bench::PeerPages())
    RegisterLoad(P.Name, {{P.Name, P.Html}});
  // Small pages of one generator that all link the same sheet, loaded one after another
  // as a reader goes through them.
  const auto Sheet = std::make_shared<const SheetFile>(
      SheetFile{norlo::bench::SharedSheetName, norlo::bench::SharedSheet()});
  std::vector<NamedPage> SheetPages;
  for (int I = 0; I < norlo::bench::kSharedSheetPages; ++I)
    SheetPages.push_back(
        {"SharedSheet" + std::to_string(I), norlo::bench::SharedSheetPage(I), Sheet});
  RegisterLoad("SharedSheetPages", SheetPages);
  // Long tables: the first screen should cost the same whatever the rows.
  for (int Rows : {10000, 20000, 40000}) {
    const std::string Name = "Table" + std::to_string(Rows / 1000) + "k";
    Register("Norlo/Paint/" + Name, NorloPaintStage, {{Name, norlo::bench::TablePage(Rows)}});
  }
  // The first screen of a long page costs the same whatever its length.
  for (int Count : {2500, 10000, 40000}) {
    const std::string N = std::to_string(Count);
    Register("Norlo/Paint/Paragraphs" + N, NorloPaintStage,
             {{"Paragraphs", norlo::bench::ParagraphsPage(Count)}});
    Register("Norlo/Paint/ListItems" + N, NorloPaintStage,
             {{"ListItems", norlo::bench::ListItemsPage(Count)}});
  }
  for (const NamedPage& P : Samples) {
    Register("Norlo/Total/" + P.Name, NorloTotal, {P});
    Register("Qt/Total/" + P.Name, QtTotal, {P});
  }
}

const bool Registered = (RegisterAll(), true);

// Chromium's style + layout time per page set as bench/chromium/record-style-layout
// writes it (a line "set<TAB>milliseconds" each), from the file NORLO_CHROMIUM_TIMES
// names; none when the variable is unset.
std::vector<norlo::bench::RecordedPeer> RecordedChromium() {
  const char* Path = std::getenv("NORLO_CHROMIUM_TIMES");
  if (!Path || !*Path) return {};
  norlo::bench::RecordedPeer Chromium{"Chromium s+l", {}};
  std::ifstream In(Path);
  std::string Set;
  double Ms = 0;
  while (In >> Set >> Ms) Chromium.seconds[Set] = Ms / 1000;
  if (Chromium.seconds.empty())
    std::fprintf(stderr, "NORLO_CHROMIUM_TIMES: no figures read from %s\n", Path);
  return {Chromium};
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<norlo::bench::PeerRow> Rows;
  for (const char* Name : {"Samples", "ReferenceIndex", "SharedSheetPages", "Paragraphs10k",
                           "ListItems10k", "OptionTables300", "Table10k", "Table20k", "Table40k"}) {
    const std::string N = Name;
    Rows.push_back(
        {N, "Norlo/BuildLayout/" + N, {"Qt/BuildLayout/" + N, "Litehtml/BuildLayout/" + N}});
  }
  const int Status = norlo::bench::RunWithPeerTable(
      argc, argv, {"QTextDocument", "litehtml"}, Rows, "<= 0.25",
      {"litehtml runs with fixed font metrics and no painting (bench/viewer/LitehtmlPeer.h);",
       "Chromium s+l: its style + layout thread time for the same pages, without its HTML parse, "
       "recorded",
       "apart by bench/chromium/record-style-layout and read from NORLO_CHROMIUM_TIMES when set."},
      RecordedChromium());
  norlo::bench::PrintCutPages();
  return Status;
}
