// Load (decode, build and one layout at 800 pixels) of a member summary of
// 20,000 cells laid out as a three-column grid, beside the same cells as a
// table in our engine and in Qt's QTextDocument (which lays no grids out), and
// the ratio of ours over Qt's.

#include <benchmark/benchmark.h>

#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/support/RecordingReporter.h"
#include "bench/viewer/GeneratedPages.h"
#include "bench/viewer/ViewerBenchSupport.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

namespace {

// The benchmark names in main spell this count as 20k, so a change here has to be carried into
// those strings.
constexpr int kCells = 20'000;

// Font defaults, picture and canvas are made once before the loop, so an iteration times just the
// build and the layout. Picture is declared before Canvas and so outlives the canvas that was
// created on it.
void Ours(benchmark::State& State, const std::string& Html) {
  norlo::bench::EnsureQt();
  const norlo::ViewerFontDefaults Defaults = norlo::bench::ViewerDefaults();
  auto Picture =
      norlo::platform::Picture::Create(norlo::bench::kViewWidth, norlo::bench::kViewHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  for (auto _ : State) {
    auto Doc = norlo::bench::BuildDocument("summary", Html, Defaults);
    benchmark::DoNotOptimize(norlo::bench::LayOut(*Doc, *Canvas));
    // The document is freed while the clock is stopped. Left to the end of the loop body, its
    // destructor would run after ResumeTiming and count as load time.
    State.PauseTiming();
    Doc.reset();
    State.ResumeTiming();
  }
}

void QtDocument(benchmark::State& State, const std::string& Html) {
  norlo::bench::EnsureQt();
  // The conversion to UTF-16 happens once, outside the loop, so Qt's time starts at setHtml.
  const QString Text = QString::fromUtf8(Html.data(), static_cast<qsizetype>(Html.size()));
  for (auto _ : State) {
    auto Doc = std::make_unique<QTextDocument>();
    Doc->setHtml(Text);
    Doc->setTextWidth(norlo::bench::kViewWidth);
    // QTextDocument lays out lazily; asking for its size forces the whole layout inside the timed
    // part.
    benchmark::DoNotOptimize(Doc->size());
    State.PauseTiming();
    Doc.reset();
    State.ResumeTiming();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string Grid = norlo::bench::GridSummaryPage(kCells);
  const std::string Table = norlo::bench::GridSummaryAsTablePage(kCells);
  // These names are the keys that Reporter.Seconds looks up after the run, so both places must
  // change together.
  benchmark::RegisterBenchmark("Summary20k/Ours/Grid", Ours, Grid)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Summary20k/Ours/Table", Ours, Table)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Summary20k/QTextDocument/Table", QtDocument, Table)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  norlo::bench::RecordingReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  const double Grid_ = Reporter.Seconds("Summary20k/Ours/Grid");
  const double Table_ = Reporter.Seconds("Summary20k/Ours/Table");
  const double Qt_ = Reporter.Seconds("Summary20k/QTextDocument/Table");
  // A benchmark filter can leave a time at zero, hence the guard on the divisor. With 50 ms for
  // the grid and 200 ms for Qt this prints 0.25; a missing table run prints 0.00.
  if (Grid_ > 0 && Qt_ > 0)
    std::printf("\nours (grid) / QTextDocument (table): %.2f; ours (table) / QTextDocument: %.2f\n",
                Grid_ / Qt_, Table_ > 0 ? Table_ / Qt_ : 0.0);
  return 0;
}
