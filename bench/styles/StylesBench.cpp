// Cost of the cascade per element as a page's style sheet grows, and of the
// value helpers layout calls for every box.

#include <benchmark/benchmark.h>

#include <string>

#include "html/styles/ColorParser.h"
#include "html/styles/Lengths.h"
#include "html/styles/THtmlPropStack.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "html/urls/UrlHelpers.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

// A style root that owns both the rule list and the element stack working from it. The list and
// the stack are each given the address of this object, so it has to stay where it was constructed.
class BenchRoot : public TStyleRoot {
 public:
  explicit BenchRoot(int Rules) : List(this) {
    List.Initialize(u"Times New Roman", u"Courier New", 12, 0, 0xFF, 0x800080, 0xFF00FF, true, 1, 8,
                    10);
    for (int I = 0; I < Rules; ++I) {
      const std::string N = std::to_string(I);
      // Decimal digits are ASCII, so widening them one by one gives the right UTF-16 text.
      const std::u16string Name(N.begin(), N.end());
      // Each turn adds two rules, one for a class and one for a cell inside a row of a class. Turn
      // 1 adds .c1 and the rule for td under tr.r1, which are the classes BM_PushPopCell uses.
      List.AddModifyProp(u".c" + Name, u"color", u"#123456");
      // The sequence number is asked of the list again for each rule, and the key ends in a space.
      List.AddModifyProp(u"td 1" + List.GetSeqNo() + u"tr.r" + Name + u" ", u"padding-left",
                         u"2px");
    }
    Stack.MasterList = this;
    Stack.Reset();
  }
  THtmlStyleList& Styles() override { return List; }
  void SetLinksActive(bool) override {}
  void ProcessInlines(int, TProperties&, bool) override {}

  THtmlStyleList List;
  THtmlPropStack Stack;
};

// One table cell with a class inside a row inside a table, pushed and popped.
void BM_PushPopCell(benchmark::State& State) {
  // Declared before the root, so it is destroyed after it.
  platform::headless::HeadlessPlatform Backend;
  BenchRoot Root(static_cast<int>(State.range(0)));
  // The ancestors are pushed once, outside the timing, and stay on the stack.
  Root.Stack.PushNewProp(u"body", u"", u"", u"", u"", nullptr);
  Root.Stack.PushNewProp(u"table", u"", u"", u"", u"", nullptr);
  Root.Stack.PushNewProp(u"tr", u"r1", u"", u"", u"", nullptr);
  for (auto _ : State) {
    // Each push is undone by the pop, so every iteration starts at the same depth. Rules for c1,
    // c2 and r1 exist from a range of 10 up; a range of 1 makes only those numbered 0.
    Root.Stack.PushNewProp(u"td", u"c1.c2", u"", u"", u"", nullptr);
    Root.Stack.PopProp();
  }
  // The argument counts turns of the constructor's loop, so the list gains twice as many rules as
  // N.
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PushPopCell)->RangeMultiplier(10)->Range(1, 10000)->Complexity();

void BM_PushLink(benchmark::State& State) {
  platform::headless::HeadlessPlatform Backend;
  // The rule count is fixed, and none of the rules added in the constructor names an anchor.
  BenchRoot Root(100);
  Root.Stack.PushNewProp(u"body", u"", u"", u"", u"", nullptr);
  for (auto _ : State) {
    Root.Stack.PushNewProp(u"a", u"", u"", u"link", u"", nullptr);
    Root.Stack.PopProp();
  }
}
BENCHMARK(BM_PushLink);

void BM_ParseColorAlternating(benchmark::State& State) {
  platform::Color C = 0;
  bool Flip = false;
  for (auto _ : State) {
    // Two calls in a row never get the same text, so a result remembered only for the last colour
    // would not be reused.
    Flip = !Flip;
    benchmark::DoNotOptimize(ParseColor(Flip ? u"lightgoldenrodyellow" : u"#a0b0c0", false, C));
  }
}
BENCHMARK(BM_ParseColorAlternating);

void BM_ConvertLength(benchmark::State& State) {
  platform::headless::HeadlessPlatform Backend;
  for (auto _ : State) benchmark::DoNotOptimize(ConvertLength(u"1.5em", false, 300, 16, 8, 0));
}
BENCHMARK(BM_ConvertLength);

void BM_ResolveManyParentSteps(benchmark::State& State) {
  std::u16string Rel;
  for (int64_t I = 0; I < State.range(0); ++I) Rel += u"a/../";
  Rel += u"x.gif";
  for (auto _ : State) benchmark::DoNotOptimize(ResolveRelativeUrl(u"http://host/dir/", Rel));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_ResolveManyParentSteps)->RangeMultiplier(10)->Range(10, 100000)->Complexity();

}  // namespace
}  // namespace norlo
