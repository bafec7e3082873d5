// Building generated pages into the layout's document root: the builder's
// cost per page beside the lexer alone reading the same page.

#include <benchmark/benchmark.h>

#include <string>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "html/reader/THtmlLexer.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace norlo;

// A reference page: headings, paragraphs with links and emphasis, lists.
std::u16string ReferencePage(int Paragraphs) {
  std::u16string Page = u"<html><head><title>Reference</title></head><body>";
  for (int I = 0; I < Paragraphs; ++I) {
    // A heading opens each run of 50 paragraphs, starting with the first. Its anchor letter comes
    // from I % 26, so I = 0, 50 and 100 give sa, sy and sw. The letters repeat after 13 headings,
    // so the names are not unique on a long page.
    if (I % 50 == 0)
      Page += u"<h2><a name=\"s" + std::u16string(1, u'a' + I % 26) + u"\">Section</a></h2>";
    Page +=
        u"<p>The <b>function</b> returns <a href=\"page.html#x\">a value</a> and <i>never</i> "
        u"fails.";
    if (I % 10 == 0) Page += u"<ul><li>first item<li>second item<li>third</ul>";
  }
  return Page + u"</body></html>";
}

// Each iteration begins a new lexer, because the previous one has been read to the end. NextChar
// comes once before the first NextSymbol, and the loop counts the EofSy symbol too, so Symbols is
// at least 1 even for an empty page.
void LexOnly(benchmark::State& State, const std::u16string& Page) {
  for (auto _ : State) {
    auto Lexer = THtmlLexer::Begin(Page);
    Lexer->NextChar();
    int Symbols = 0;
    do {
      Lexer->NextSymbol();
      ++Symbols;
    } while (Lexer->CurSymbol != EofSy);
    benchmark::DoNotOptimize(Symbols);
  }
  // The page is held as char16_t, so the rate counts two bytes per character of UTF-16, not the
  // size of a file on disk.
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Page.size() * 2));
}

void Build(benchmark::State& State, const std::u16string& Page, bool Plain) {
  platform::headless::HeadlessPlatform Platform;
  TDocumentHost Host;
  for (auto _ : State) {
    // Every pass needs an empty section list with its fonts set before parsing. Making that list
    // and freeing it are kept off the clock, so only the parse call is timed.
    State.PauseTiming();
    auto Root = std::make_unique<TSectionList>(&Host);
    Root->SetFonts(u"Arial", u"Courier New", 12, 0, 0xFF0000, 0x800080, 0x0000FF, 0xFFFFFF, false,
                   true, platform::charset::kDefault, 5, 10);
    State.ResumeTiming();
    const ParseResults R = Plain ? ParseTextDocument(Page, *Root) : ParseHtmlDocument(Page, *Root);
    benchmark::DoNotOptimize(R.Parsed);
    State.PauseTiming();
    Root.reset();
    // The timer must be running again when the loop body ends, since the library itself stops it
    // after the last iteration.
    State.ResumeTiming();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Page.size() * 2));
}

void BM_LexReferencePage(benchmark::State& State) {
  // The same 10000 paragraphs as the larger build run, so the two times can be compared directly.
  // The page holds 200 headings and 1000 lists.
  LexOnly(State, ReferencePage(10000));
}
void BM_BuildReferencePage(benchmark::State& State) {
  Build(State, ReferencePage(static_cast<int>(State.range(0))), false);
}
void BM_BuildPlainText1MB(benchmark::State& State) {
  std::u16string Text;
  // Whole lines are added until the limit is passed: 17544 lines of 57 characters make 1,000,008
  // characters, reported as twice that many bytes.
  while (Text.size() < 1000000)
    Text += u"a line of plain text that is read character by character\n";
  Build(State, Text, true);
}
void BM_BuildDeepNesting(benchmark::State& State) {
  std::u16string Page;
  // None of the five tags is ever closed, so 20000 rounds leave 100,000 start tags without an end
  // tag in a page of only 600,000 characters. Cost that grows with nesting depth shows up here.
  for (int I = 0; I < 20000; ++I) Page += u"<div><ul><li><b><font size=2>x";
  Build(State, Page, false);
}

BENCHMARK(BM_LexReferencePage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildReferencePage)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlainText1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildDeepNesting)->Unit(benchmark::kMillisecond);

}  // namespace
