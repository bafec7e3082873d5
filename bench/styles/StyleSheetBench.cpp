// Cost of reading a page's style sheets into its style list: per rule while
// the page's style budget holds them, and per character once it does not.

#include <benchmark/benchmark.h>

#include <string>

#include "html/styles/StyleSheetParser.h"
#include "html/styles/THtmlStyleList.h"

namespace norlo {
namespace {

std::u16string Number(int I) {
  const std::string N = std::to_string(I);
  return std::u16string(N.begin(), N.end());
}

// N rules of three selectors and three declarations, as reference sheets write them.
std::u16string SheetOfRules(int N) {
  std::u16string Sheet;
  for (int I = 0; I < N; ++I) {
    const std::u16string C = Number(I);
    Sheet += u".c" + C + u", td.c" + C + u", div .c" + C +
             u" a { color: #123456; margin: 0 2px; font-weight: bold }\n";
  }
  return Sheet;
}

void BM_ReadRules(benchmark::State& State) {
  const std::u16string Sheet = SheetOfRules(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    THtmlStyleList Styles;
    StyleSheetParser::ParseLinkedSheet(Styles, Sheet, u"");
    benchmark::DoNotOptimize(Styles.Count());
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ReadRules)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

// One rule of N selectors: past the budget from a few tens of thousands on,
// read but never stored.
void BM_ReadOneRuleOfManySelectors(benchmark::State& State) {
  const int N = static_cast<int>(State.range(0));
  std::u16string Sheet;
  for (int I = 0; I < N; ++I) Sheet += u".c" + Number(I) + u",";
  Sheet += u"p { color: red }";
  for (auto _ : State) {
    THtmlStyleList Styles;
    StyleSheetParser::ParseLinkedSheet(Styles, Sheet, u"");
    benchmark::DoNotOptimize(Styles.Count());
  }
  State.SetComplexityN(N);
}
BENCHMARK(BM_ReadOneRuleOfManySelectors)->RangeMultiplier(8)->Range(512, 1 << 21)->Complexity();

}  // namespace
}  // namespace norlo
