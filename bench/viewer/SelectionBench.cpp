// Search and selection text on long generated reference pages in the viewer (headless
// metrics): stepping a search through every match, a search that finds nothing, and
// the text of a whole-page selection. Each grows with the page; the ranges show it stays
// linear.

#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <string>

#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/HeadlessViewerSurface.h"

namespace {

using norlo::SectionListDocument;
using norlo::TPageViewer;

// Paragraphs of reference text; every tenth names the function searched for.
std::string ReferencePage(int Paragraphs) {
  std::string Page = "<html><body>";
  for (int I = 0; I < Paragraphs; ++I) {
    Page += "<p>Parameter " + std::to_string(I) + " of the call is passed by reference and checked";
    if (I % 10 == 0) Page += " by GetValue";
    Page += ".</p>";
  }
  return Page + "</body></html>";
}

struct LoadedPage {
  explicit LoadedPage(int Paragraphs) : Viewer(Surface, std::make_unique<SectionListDocument>()) {
    const std::string Html = ReferencePage(Paragraphs);
    Viewer.LoadFromStream(std::span<const std::uint8_t>(
                              reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()),
                          u"");
  }
  norlo::platform::headless::HeadlessPlatform Platform;
  norlo::platform::headless::HeadlessViewerSurface Surface{800, 600};
  TPageViewer Viewer;
};

void BM_FindEveryMatch(benchmark::State& State) {
  LoadedPage Page(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    Page.Viewer.SetSelStart(0);
    int Found = 0;
    while (Page.Viewer.Find(u"getvalue", false)) ++Found;
    benchmark::DoNotOptimize(Found);
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_FindEveryMatch)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

void BM_FindMiss(benchmark::State& State) {
  LoadedPage Page(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    Page.Viewer.SetSelStart(0);
    benchmark::DoNotOptimize(Page.Viewer.Find(u"SetValue", true));
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_FindMiss)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

void BM_SelectAllText(benchmark::State& State) {
  LoadedPage Page(static_cast<int>(State.range(0)));
  Page.Viewer.SelectAll();
  for (auto _ : State) benchmark::DoNotOptimize(Page.Viewer.SelText());
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_SelectAllText)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

}  // namespace
