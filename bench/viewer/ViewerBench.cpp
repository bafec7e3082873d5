// Load, layout and first paint of the sample pages and of a large generated reference
// page in the viewer, beside Qt's rich-text document given the same HTML and laid out
// at the same width. Fonts and painting are Qt's in both (offscreen platform).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Picture.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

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

void NorloLoadLayoutPaint(benchmark::State& State, const std::string& Html) {
  EnsureQt();
  const std::span<const std::uint8_t> Bytes(reinterpret_cast<const std::uint8_t*>(Html.data()),
                                            Html.size());
  auto Picture = norlo::platform::Picture::Create(kWidth, kHeight);
  for (auto _ : State) {
    norlo::platform::headless::HeadlessViewerSurface Surface(kWidth, kHeight);
    norlo::TPageViewer Viewer(Surface, std::make_unique<norlo::SectionListDocument>());
    Viewer.SetDefFontSize(10);
    Viewer.LoadFromStream(Bytes, u"");
    auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
    const norlo::platform::Rect All{0, 0, kWidth, kHeight};
    Canvas->IntersectClip(All);
    Surface.Client()->SurfacePaint(*Canvas, All);
    benchmark::DoNotOptimize(Viewer.MaxVertical());
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * Html.size());
}

void QtTextDocumentLoadLayoutPaint(benchmark::State& State, const std::string& Html) {
  EnsureQt();
  const QString Text = QString::fromUtf8(Html.data(), static_cast<int>(Html.size()));
  QImage Image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    QTextDocument Doc;
    Doc.setHtml(Text);
    Doc.setTextWidth(kWidth);
    benchmark::DoNotOptimize(Doc.size());
    QPainter Painter(&Image);
    Doc.drawContents(&Painter, QRectF(0, 0, kWidth, kHeight));
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) * Html.size());
}

void RegisterAll() {
  std::map<std::string, std::string> Pages;
  const std::filesystem::path Dir = std::filesystem::path(NORLO_SAMPLE_PAGES);
  std::error_code Ec;
  for (const auto& Entry : std::filesystem::directory_iterator(Dir, Ec))
    if (Entry.path().extension() == ".html") Pages[Entry.path().stem().string()] = ReadFile(Entry.path());
  Pages["LargeGenerated"] = LargePage();
  for (const auto& [Name, Html] : Pages) {
    benchmark::RegisterBenchmark(("Norlo/" + Name).c_str(), NorloLoadLayoutPaint, Html)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("QTextDocument/" + Name).c_str(), QtTextDocumentLoadLayoutPaint, Html)
        ->Unit(benchmark::kMicrosecond);
  }
}

const bool Registered = (RegisterAll(), true);

}  // namespace
