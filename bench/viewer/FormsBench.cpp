// A page with 2,000 form controls against the same page with words in their
// place, in the viewer over real Qt widgets (offscreen): loading it, and
// scrolling through it screen by screen with every screen painted, which places
// the controls in view and moves the others away.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "bench/viewer/ViewerBenchSupport.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/qt/QtViewerWidget.h"

namespace {

constexpr int kControls = 2000;

// Rows of a settings page: a label and a control, five kinds in turn; or the
// same rows with a word where each control stands.
std::string SettingsPage(bool Controls) {
  std::string Page = "<html><body><form>";
  for (int I = 0; I < kControls; ++I) {
    const std::string N = std::to_string(I);
    Page += "<p>Option " + N + ": ";
    if (!Controls) {
      Page += "value</p>";
      continue;
    }
    switch (I % 5) {
      case 0: Page += "<input name=e" + N + " value=text>"; break;
      case 1: Page += "<input type=checkbox name=c" + N + " checked>"; break;
      case 2:
        Page += "<input type=radio name=r" + std::to_string(I / 10) + " value=" + N + ">";
        break;
      case 3:
        Page += "<select name=s" + N + "><option>one<option selected>two<option>three</select>";
        break;
      default: Page += "<input type=submit name=b" + N + " value=Apply>"; break;
    }
    Page += "</p>";
  }
  return Page + "</form></body></html>";
}

struct QtViewer {
  QtViewer() {
    Widget.resize(norlo::bench::kViewWidth, norlo::bench::kViewHeight);
    Widget.show();
  }
  norlo::platform::qt::QtViewerWidget Widget;
  norlo::TPageViewer Viewer{Widget, std::make_unique<norlo::SectionListDocument>()};
  void Load(const std::string& Html) { Viewer.LoadFromStream(norlo::bench::BytesOf(Html), u""); }
};

void BM_Load(benchmark::State& State, bool Controls) {
  norlo::bench::EnsureQt();
  const std::string Html = SettingsPage(Controls);
  QtViewer View;
  for (auto _ : State) {
    View.Load(Html);
    QApplication::processEvents();
  }
}

void BM_ScrollThrough(benchmark::State& State, bool Controls) {
  norlo::bench::EnsureQt();
  QtViewer View;
  View.Load(SettingsPage(Controls));
  int Screens = 0;
  for (auto _ : State) {
    for (int Y = 0; Y < View.Viewer.VScrollBarRange(); Y += norlo::bench::kViewHeight) {
      View.Viewer.SetVScrollBarPosition(Y);
      benchmark::DoNotOptimize(View.Widget.PaintPanel()->grab());  // the panel paints into a pixmap
      ++Screens;
    }
  }
  State.counters["screens"] = benchmark::Counter(Screens, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Load, Controls2000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, Words2000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollThrough, Controls2000, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollThrough, Words2000, false)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
