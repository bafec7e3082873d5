// Load (decode, build and one layout at 800 pixels, as the viewer's load path
// does them) of generated pages at one, two and four times a base size, for
// each kind of content that can grow: paragraphs, paragraphs that end in a link,
// list items, table rows, nested lists, floats and style rules. After the run a table gives the
// time per element at each size beside the one at the base size; a growth above linear shows as a
// ratio well over 1 (the goal is 4x/1x <= 1.15). Flex items in wrapping rows and flex containers
// nested deeper and deeper (8, 16 and 32 levels, an element being one level of a chain) are kinds
// of their own, as are the cells of a three-column grid member summary (20,000 at 2x) and a page
// frame of named-area rows (2,000 at 2x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PeerRatios.h"
#include "bench/support/RecordingReporter.h"
#include "bench/viewer/GeneratedPages.h"
#include "bench/viewer/ViewerBenchSupport.h"
#include "platform/Picture.h"
#include "platform/Platform.h"

namespace {

using norlo::bench::EnsureQt;

struct Kind {
  const char* Name;
  int Base;  // elements at 1x
  std::string (*Page)(int);
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> All = {
      {"Paragraphs", 5000, norlo::bench::ParagraphsPage},
      {"LinkParas", 5000, norlo::bench::LinkEndedParagraphsPage},
      {"ListItems", 5000, norlo::bench::ListItemsPage},
      {"TableRows", 2500, norlo::bench::TablePage},
      {"NestedLists", 3500, norlo::bench::NestedListsPage},
      {"Floats", 1000, norlo::bench::FloatsPage},
      {"StyleRules", 1000, norlo::bench::StyleRulesPage},
      {"FlexItems", 2500, norlo::bench::FlexItemsPage},
      {"FlexNesting", 8, norlo::bench::NestedFlexPage},
      {"GridItems", 10000, norlo::bench::GridSummaryPage},
      {"GridAreaRows", 1000, norlo::bench::GridAreasPage},
  };
  return All;
}

constexpr int kFactors[] = {1, 2, 4};

std::string BenchName(const Kind& K, int Factor) {
  return std::string("Load/") + K.Name + "/" + std::to_string(Factor) + "x";
}

void Load(benchmark::State& State, const std::string& Name, const std::string& Html) {
  EnsureQt();
  const norlo::ViewerFontDefaults Defaults = norlo::bench::ViewerDefaults();
  auto Picture =
      norlo::platform::Picture::Create(norlo::bench::kViewWidth, norlo::bench::kViewHeight);
  auto Canvas = norlo::platform::Current().CreatePictureCanvas(*Picture);
  for (auto _ : State) {
    auto Doc = norlo::bench::BuildDocument(Name, Html, Defaults);
    benchmark::DoNotOptimize(norlo::bench::LayOut(*Doc, *Canvas));
    State.PauseTiming();
    Doc.reset();
    State.ResumeTiming();
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations()) *
                          static_cast<std::int64_t>(Html.size()));
}

void RegisterAll() {
  for (const Kind& K : Kinds())
    for (const int Factor : kFactors)
      benchmark::RegisterBenchmark(BenchName(K, Factor).c_str(), Load, BenchName(K, Factor),
                                   K.Page(K.Base * Factor))
          ->Unit(benchmark::kMillisecond);
}

void PrintTable(const norlo::bench::RecordingReporter& Reporter) {
  std::printf("\nScaling (CPU time per element relative to 1x; 1.00 is linear; load average %s)\n",
              norlo::bench::LoadAverage().c_str());
  std::printf("  %-12s %8s %10s %10s %10s %7s %7s\n", "kind", "1x", "1x ms", "2x ms", "4x ms",
              "2x/1x", "4x/1x");
  for (const Kind& K : Kinds()) {
    double Ms[3];
    bool Ran = true;
    for (int I = 0; I < 3; ++I) {
      Ms[I] = Reporter.Seconds(BenchName(K, kFactors[I])) * 1000;
      Ran = Ran && Ms[I] > 0;
    }
    if (!Ran) continue;  // filtered out of this run
    std::printf("  %-12s %8d %10.2f %10.2f %10.2f %7.2f %7.2f\n", K.Name, K.Base, Ms[0], Ms[1],
                Ms[2], Ms[1] / (2 * Ms[0]), Ms[2] / (4 * Ms[0]));
  }
  std::printf(
      "  (goal 4x/1x <= 1.15; FlexItems 4x is 10,000 items, goal 4x/2x <= 1.10; FlexNesting is "
      "8, 16 and 32 levels; GridItems 2x is 20,000 cells and GridAreaRows 2x 2,000 rows, goal "
      "2x/1x <= 1.10)\n");
}

}  // namespace

int main(int argc, char** argv) {
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  norlo::bench::RecordingReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  PrintTable(Reporter);
  norlo::bench::PrintCutPages();
  return 0;
}
