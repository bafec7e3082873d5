/*
 * Offers two ways through the page code: BuildDocument followed by LayOut, so that each stage can
 * be timed alone, and LoadedViewer::Load followed by PaintFirstScreen, which goes through a whole
 * viewer. EnsureQt comes before either, since Qt's fonts need a running application. BuildDocument
 * also fills a process-wide set of cut pages, which PrintCutPages reads once the run is over.
 */
#include "bench/viewer/ViewerBenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "html/reader/DocumentDecoder.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPlatform.h"

namespace norlo::bench {

void EnsureQt() {
  static bool Ready = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps a reference to the argument count and uses the argument array for as long
    // as it lives, so these must be static.
    static int Argc = 1;
    static char Name[] = "norlo_viewer_bench";
    static char* Argv[] = {Name, nullptr};
    new QApplication(Argc, Argv);
    new platform::qt::QtPlatform();
    return true;
  }();
  (void)Ready;
}

std::span<const std::uint8_t> BytesOf(const std::string& Html) {
  return {reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()};
}

// Reads the values back from a short-lived viewer instead of repeating them here, so they follow
// the viewer's own defaults.
ViewerFontDefaults ViewerDefaults() {
  platform::headless::HeadlessViewerSurface Surface(kViewWidth, kViewHeight);
  TPageViewer V(Surface, std::make_unique<SectionListDocument>());
  V.SetDefFontSize(kViewFontSize);
  ViewerFontDefaults D;
  D.FontName = V.DefFontName();
  D.PreFontName = V.DefPreFontName();
  D.FontSize = V.DefFontSize();
  D.FontColor = V.DefFontColor();
  D.HotSpotColor = V.DefHotSpotColor();
  D.VisitedColor = V.DefVisitedLinkColor();
  D.OverColor = V.DefOverLinkColor();
  D.Background = V.DefBackground();
  D.LinksActive = (V.HtOptions() & htOverLinksActive) != 0;
  // The option bit turns underlining off, so the field is true when the bit is clear.
  D.LinkUnderline = (V.HtOptions() & htNoLinkUnderline) == 0;
  D.Charset = V.CharSet();
  D.MarginHeight = V.MarginHeight();
  D.MarginWidth = V.MarginWidth();
  return D;
}

namespace {

// A set, because a benchmark builds the same page many times and its name should be printed once.
std::set<std::string>& CutPageNames() {
  static std::set<std::string> Names;
  return Names;
}

}  // namespace

void PrintCutPages() {
  for (const std::string& Name : CutPageNames())
    std::printf("  CUT: %s crossed a page budget; our figures cover only the part built\n",
                Name.c_str());
}

std::unique_ptr<SectionListDocument> BuildDocument(const std::string& Name, const std::string& Html,
                                                   const ViewerFontDefaults& Defaults,
                                                   const BuildHandlers& Handlers) {
  auto Doc = std::make_unique<SectionListDocument>();
  Doc->SetFonts(Defaults);
  const std::u16string Text = DecodeDocumentBytes(Html);
  const BuildResult Built = Doc->BuildHtml(Text, Handlers);
  benchmark::DoNotOptimize(Built);
  if (Built.PageCut) CutPageNames().insert(Name);
  return Doc;
}

int LayOut(SectionListDocument& Doc, platform::Canvas& Canvas) {
  int ScrollWidth = 0, Curs = 0;
  return Doc.DoLogic(Canvas, 0, kViewWidth, kViewHeight, 0, ScrollWidth, Curs);
}

void LoadedViewer::Load(const std::string& Html) {
  // Set before the load, so the page is laid out at this size.
  Viewer.SetDefFontSize(kViewFontSize);
  Viewer.LoadFromStream(BytesOf(Html), u"");
}

QImage PaintTarget() {
  return QImage(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
}

void PaintFirstScreen(platform::headless::HeadlessViewerSurface& Surface, QImage& Target) {
  // Ends painting on Target when it goes out of scope, after the Canvas that draws through it.
  QPainter Painter(&Target);
  const platform::Rect All{0, 0, kViewWidth, kViewHeight};
  platform::qt::QtCanvas Canvas(Painter, All);
  Canvas.IntersectClip(All);
  Surface.Client()->SurfacePaint(Canvas, All);
}

}  // namespace norlo::bench
