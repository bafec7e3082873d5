// The symbol index on 100,000 symbols (1,000 class pages of 100 member
// headings each, qualified as C++ reference pages write them): making it
// from an index, and looking a name up by each of its ranks.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "search/SearchIndex.h"
#include "search/SymbolIndex.h"
#include "search/WordScanner.h"

namespace {

using namespace norlo::search;

constexpr int Classes = 1000;
constexpr int MembersPerClass = 100;

// The lookups below spell out names of this pattern, such as norlo::Store517::member_42_call, so a
// change here has to be carried into their queries.
std::string MemberName(int Class, int Member) {
  return "norlo::Store" + std::to_string(Class) + "::member_" + std::to_string(Member) + "_call";
}

// The index is made on the first call and kept in a function static, so every caller shares one
// copy, and the reference stays good until the program ends.
const SearchIndex& HundredThousandSymbols() {
  static const std::unique_ptr<SearchIndex> Index = [] {
    auto Built = std::make_unique<SearchIndex>();
    for (int C = 0; C < Classes; ++C) {
      PageText Page;
      Page.Title = "class norlo::Store" + std::to_string(C);
      for (int M = 0; M < MembersPerClass; ++M) {
        const std::string Name = MemberName(C, M);
        // The offset is taken before the text is appended, so it points at the first character of
        // the member's own name; the first heading of a page gets 0.
        const auto Offset = static_cast<std::uint32_t>(Page.Text.size());
        Page.Text += Name + "() does its work. ";
        Page.Headings.push_back({2, Name + "()", Offset, "m" + std::to_string(M), 0, {}});
      }
      Built->AddPage("Store" + std::to_string(C) + ".html", Page);
    }
    Built->Finish();
    return Built;
  }();
  return *Index;
}

void BM_SymbolIndexBuild100k(benchmark::State& State) {
  std::size_t Names = 0;
  // The symbol index is a temporary, so each iteration times both making it and destroying it.
  for (auto _ : State) Names = SymbolIndex(HundredThousandSymbols()).NameCount();
  State.counters["names"] = static_cast<double>(Names);
}
BENCHMARK(BM_SymbolIndexBuild100k)->Unit(benchmark::kMillisecond);

void BM_SymbolLookup100k(benchmark::State& State, const char* Query, bool Prefix) {
  // Made once, before any timed loop, and shared by all the captures below.
  static const SymbolIndex Symbols(HundredThousandSymbols());
  // Folding happens outside the loop, so only Find is timed. Only the first word is looked up, and
  // front() needs the query to fold to at least one.
  const std::string Folded = FoldedWords(Query).front();
  std::size_t Found = 0;
  for (auto _ : State) Found = Symbols.Find(Folded, Prefix, 20).size();
  State.counters["found"] = static_cast<double>(Found);
}
BENCHMARK_CAPTURE(BM_SymbolLookup100k, exact, "norlo::Store517::member_42_call", false)
    ->Unit(benchmark::kMicrosecond);
// Eleven classes begin this way, Store51 and Store510 to Store519, which makes 1,100 member names.
BENCHMARK_CAPTURE(BM_SymbolLookup100k, prefix, "norlo::Store51", true)
    ->Unit(benchmark::kMicrosecond);
// Leaves out the namespace and the end of the name. Members stop at 99, so only member_42_call of
// class 517 continues this text.
BENCHMARK_CAPTURE(BM_SymbolLookup100k, qualified_suffix, "Store517::member_42", true)
    ->Unit(benchmark::kMicrosecond);
// One member of this name stands in each of the 1,000 classes.
BENCHMARK_CAPTURE(BM_SymbolLookup100k, member_part, "member_42_call", false)
    ->Unit(benchmark::kMicrosecond);
// No name contains this run of letters, but every member name has them in this order: st, r, mem,
// call.
BENCHMARK_CAPTURE(BM_SymbolLookup100k, subsequence, "strmemcall", true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
