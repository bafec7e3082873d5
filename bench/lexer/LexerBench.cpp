// Lexer throughput beside a plain byte scan of the same data: the scan is the
// floor any lexer pays for touching every byte once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "html/reader/DocumentDecoder.h"
#include "html/reader/EParseError.h"
#include "html/reader/THtmlLexer.h"

namespace {

using namespace norlo;

// A page of the kind the viewer shows, repeated to about Bytes bytes.
std::string GeneratedPage(std::size_t Bytes) {
  // The block mixes quoted and bare attribute values, named and numeric references, a comment, a
  // table, preformatted text and raw UTF-8 bytes. A hex escape takes in every hex digit that
  // follows it, so the character after \xA9 must not be one; here it is a space or a tag.
  const std::string Block =
      "<h2 class=\"section title\" id=\"s\">Session functions</h2>\r\n"
      "<p>The <b>Open</b> call returns a handle &amp; a status; see <a href=\"Limits.html#max\" "
      "target=_top>limits</a> &#150; and <code>Close</code>.</p>\r\n"
      "<!-- a comment between paragraphs -->\r\n"
      "<table border=1 cellpadding=\"2\" width=100%><tr><td nowrap bgcolor=#eeeeee>Name</td>"
      "<td valign=top>Meaning of the value &lt;n&gt;</td></tr></table>\r\n"
      "<pre>  int  rc = NzOpen(&amp;h);\r\n  if (rc &lt; 0) return rc;</pre>\r\n"
      "<ul><li>caf\xC3\xA9 &eacute;t\xC3\xA9<li>second item with more words in it</ul>\r\n";
  std::string Page = "<html><head><title>Generated</title></head><body>\r\n";
  while (Page.size() < Bytes) Page += Block;
  Page += "</body></html>";
  return Page;
}

// Reads each file whose extension is exactly .html, in whatever order the folder lists them.
// Binary mode keeps the line ends as stored. If the folder can't be opened, Error is set instead
// of an exception being thrown and the result is empty, which the callers report as a skipped run.
std::vector<std::string> SamplePages() {
  std::vector<std::string> Pages;
  const std::filesystem::path Folder(NORLO_SAMPLES_DIR);
  std::error_code Error;
  for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) {
    if (Entry.path().extension() != ".html") continue;
    std::ifstream In(Entry.path(), std::ios::binary);
    Pages.emplace_back(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  return Pages;
}

// Counts the symbols up to and including EofSy. A parse error ends the count early and returns
// what was reached, so one bad page does not stop a run over many.
std::size_t LexAll(const std::u16string& Text) {
  std::size_t Symbols = 0;
  auto Lexer = THtmlLexer::Begin(Text);
  try {
    Lexer->NextChar();
    do {
      Lexer->NextSymbol();
      ++Symbols;
    } while (Lexer->CurSymbol != EofSy);
  } catch (const EParseError&) {}
  return Symbols;
}

void BM_ByteScan_Generated(benchmark::State& State) {
  const std::string Page = GeneratedPage(4 << 20);
  // Counting one character makes the scan look at all the bytes of the page, about 4 MB, while
  // doing almost nothing with them.
  for (auto _ : State) benchmark::DoNotOptimize(std::count(Page.begin(), Page.end(), '<'));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Page.size()));
}
BENCHMARK(BM_ByteScan_Generated);

void BM_Lex_Generated(benchmark::State& State) {
  const std::string Page = GeneratedPage(4 << 20);
  // Decoding happens once, ahead of the loop, so this run times the lexer alone. The rate still
  // uses the size of the undecoded page, which keeps it comparable with the byte scan.
  const std::u16string Text = DecodeDocumentBytes(Page);
  for (auto _ : State) benchmark::DoNotOptimize(LexAll(Text));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Page.size()));
}
BENCHMARK(BM_Lex_Generated)->Unit(benchmark::kMillisecond);

void BM_DecodeAndLex_Generated(benchmark::State& State) {
  const std::string Page = GeneratedPage(4 << 20);
  // The decoded text is a temporary that lives until the whole expression ends, so it outlasts the
  // lexer working on it. Each pass pays for decoding as well as lexing.
  for (auto _ : State) benchmark::DoNotOptimize(LexAll(DecodeDocumentBytes(Page)));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Page.size()));
}
BENCHMARK(BM_DecodeAndLex_Generated)->Unit(benchmark::kMillisecond);

void BM_ByteScan_Samples(benchmark::State& State) {
  const std::vector<std::string> Pages = SamplePages();
  int64_t Bytes = 0;
  for (const auto& P : Pages) Bytes += static_cast<int64_t>(P.size());
  // After SkipWithError the loop below runs zero times, so an empty set of pages gives an error
  // instead of a meaningless rate.
  if (Pages.empty()) State.SkipWithError("no sample pages found");
  for (auto _ : State)
    for (const auto& P : Pages) benchmark::DoNotOptimize(std::count(P.begin(), P.end(), '<'));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * Bytes);
}
BENCHMARK(BM_ByteScan_Samples);

void BM_DecodeAndLex_Samples(benchmark::State& State) {
  const std::vector<std::string> Pages = SamplePages();
  int64_t Bytes = 0;
  for (const auto& P : Pages) Bytes += static_cast<int64_t>(P.size());
  if (Pages.empty()) State.SkipWithError("no sample pages found");
  // One iteration covers all the pages, which is why Bytes is the sum of their sizes.
  for (auto _ : State)
    for (const auto& P : Pages) benchmark::DoNotOptimize(LexAll(DecodeDocumentBytes(P)));
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) * Bytes);
}
BENCHMARK(BM_DecodeAndLex_Samples);

}  // namespace
