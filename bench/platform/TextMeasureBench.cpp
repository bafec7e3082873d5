// Text measurement over a long run: what line breaking asks for again and again.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/TextMeasure.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace norlo::platform;

std::u16string LongRun(std::size_t length) {
  // The phrase is 57 code units long, as U+1D11E takes a surrogate pair. A length that leaves 55
  // when divided by 57 would cut that pair in half; the lengths used below, 80, 4096 and 65536,
  // leave 23, 49 and 43.
  const std::u16string words =
      u"Norlo keeps many named entries in one store file, \u00E9t\u00E9 \U0001D11E ";
  std::u16string text;
  while (text.size() < length) text += words;
  text.resize(length);
  return text;
}

FontPtr MakeFont(headless::HeadlessPlatform& platform) {
  FontDescription d;
  d.family = u"Arial";
  d.height = -16;
  return platform.Fonts().CreateFont(d);
}

void BM_TextExtent(benchmark::State& state) {
  // The platform is declared before the font it creates, so it is destroyed after it. The other
  // benchmarks here keep the same order.
  headless::HeadlessPlatform platform;
  const FontPtr font = MakeFont(platform);
  const std::u16string text = LongRun(static_cast<std::size_t>(state.range(0)));
  TextSpacing spacing;
  spacing.charExtra = 1;
  spacing.justifyExtra = 37;
  // The break characters are counted in the very text being measured, so the extra width of 37 is
  // paired with the number of breaks the run really has.
  spacing.justifySpaces = CountBreakCharacters(text);
  for (auto _ : state) benchmark::DoNotOptimize(TextExtent(*font, text, spacing));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextExtent)->Arg(80)->Arg(4096)->Arg(65536);

void BM_FitText(benchmark::State& state) {
  headless::HeadlessPlatform platform;
  const FontPtr font = MakeFont(platform);
  const std::u16string text = LongRun(static_cast<std::size_t>(state.range(0)));
  // Half of the run's full width makes the fit end near the middle of the text. The item count
  // below is therefore half the length: about 2048 characters for a run of 4096.
  const int width = TextExtent(*font, text) / 2;
  for (auto _ : state) benchmark::DoNotOptimize(FitText(*font, text, width));
  state.SetItemsProcessed(state.iterations() * state.range(0) / 2);
}
BENCHMARK(BM_FitText)->Arg(80)->Arg(4096)->Arg(65536);

void BM_CharacterOffsets(benchmark::State& state) {
  headless::HeadlessPlatform platform;
  const FontPtr font = MakeFont(platform);
  const std::u16string text = LongRun(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(CharacterOffsets(*font, text));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CharacterOffsets)->Arg(4096);

}  // namespace
