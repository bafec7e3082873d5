// The search on archives of generated reference pages: indexing 1,000 pages
// of 30 KB (through the zip component, and the reading and indexing alone),
// the growth of indexing up to 20,000 pages, loading the cache (alone and up
// to the first answer), the first answer while 5,000 pages are indexed,
// queries of each kind, and the index's memory against
// the archive's text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "search/ArchiveIndexer.h"
#include "search/IndexCacheFile.h"
#include "search/Searcher.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace {

using namespace norlo::search;
using norlo::testing::TempZipFile;
using norlo::testing::ZipWriter;

// A deterministic generator of reference-page prose: a vocabulary of 20,000
// words drawn with Zipf's law, as real text draws them, plus function names.
class PageGenerator {
 public:
  PageGenerator() {
    const char* Syllables[] = {"ar", "be", "co", "de", "el", "fi", "ga", "ho",  "in",
                               "ju", "ka", "lo", "ma", "ne", "or", "pu", "qua", "re",
                               "si", "to", "ul", "ve", "wa", "xe", "yo", "ze"};
    for (int K = 0; K < 20000; ++K) {
      std::string Word;
      for (int N = K; Word.empty() || N > 0; N /= 26) Word += Syllables[N % 26];
      FWords.push_back(Word);
    }
    double Sum = 0;
    for (std::size_t K = 0; K < FWords.size(); ++K)
      FCumulative.push_back(Sum += 1.0 / static_cast<double>(K + 1));
  }

  std::string Page(int Number, std::size_t Bytes) {
    std::string Html = "<html><head><title>Norlo" + Word() + " function " + std::to_string(Number) +
                       "</title><style>p { margin: 0 }</style></head><body><h1>Norlo" + Word() +
                       "</h1>";
    int Section = 0;
    while (Html.size() < Bytes) {
      Html += "<h2 id=s" + std::to_string(Section) + ">" + Word() + " " + Word() + "</h2>";
      for (int Para = 0; Para < 4 && Html.size() < Bytes; ++Para) {
        Html += "<p>";
        for (int K = 0; K < 60; ++K) Html += (K % 17 == 5 ? "<b>" + Word() + "</b>" : Word()) + ' ';
        Html += "&mdash; see <a href=\"p" + std::to_string(Number + 1) + ".html#s0\">Norlo" +
                Word() + "</a>.</p>";
      }
      ++Section;
    }
    return Html + "</body></html>";
  }

 private:
  const std::string& Word() {
    FSeed = FSeed * 6364136223846793005ull + 1442695040888963407ull;
    const double Pick = static_cast<double>(FSeed >> 11) / 9007199254740992.0 * FCumulative.back();
    const auto At = std::lower_bound(FCumulative.begin(), FCumulative.end(), Pick);
    return FWords[static_cast<std::size_t>(At - FCumulative.begin())];
  }

  std::vector<std::string> FWords;
  std::vector<double> FCumulative;
  std::uint64_t FSeed = 42;
};

struct GeneratedArchive {
  std::unique_ptr<TempZipFile> File;
  std::uint64_t HtmlBytes = 0;
};

const GeneratedArchive& Archive(int Pages, std::size_t PageBytes) {
  static std::map<std::pair<int, std::size_t>, GeneratedArchive> Made;
  GeneratedArchive& A = Made[{Pages, PageBytes}];
  if (!A.File) {
    PageGenerator Generator;
    ZipWriter Writer;
    for (int K = 0; K < Pages; ++K) {
      std::string Html = Generator.Page(K, PageBytes);
      A.HtmlBytes += Html.size();
      Writer.Add("p" + std::to_string(K) + ".html", Html);
    }
    A.File = std::make_unique<TempZipFile>(Writer.Build());
  }
  return A;
}

ArchiveIndexOptions Options() {
  ArchiveIndexOptions O;
  const std::string BinDir = NORLO_BENCH_BIN_DIR;
  O.LibraryFolder = std::u16string(BinDir.begin(), BinDir.end());
  return O;
}

const SearchIndex& ThousandPageIndex() {
  static const std::unique_ptr<SearchIndex> Index =
      IndexArchive(Archive(1000, 30000).File->Path(), Options()).Index;
  return *Index;
}

// Extraction, reading and indexing of 1,000 pages of 30 KB, as the browser does it.
void BM_IndexArchive1000Pages(benchmark::State& State) {
  const GeneratedArchive& A = Archive(1000, 30000);
  std::size_t Memory = 0, Text = 0, Words = 0, Postings = 0;
  for (auto _ : State) {
    const ArchiveIndexResult Result = IndexArchive(A.File->Path(), Options());
    Memory = Result.Index->MemoryBytes();
    Text = Result.Index->TextBytes();
    Words = Result.Index->Sections().Words.size_bytes();
    Postings = Result.Index->Sections().Postings.size_bytes();
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * A.HtmlBytes));
  State.counters["html_MB"] = static_cast<double>(A.HtmlBytes) / 1e6;
  State.counters["text_MB"] = static_cast<double>(Text) / 1e6;
  State.counters["index_MB"] = static_cast<double>(Memory) / 1e6;
  State.counters["words_MB"] = static_cast<double>(Words) / 1e6;
  State.counters["postings_MB"] = static_cast<double>(Postings) / 1e6;
  State.counters["index_per_text"] = static_cast<double>(Memory) / static_cast<double>(Text);
}
BENCHMARK(BM_IndexArchive1000Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

// Reading pages and indexing them, without extraction.
// Reads and indexes pages held in memory, as the archive's pages would arrive.
void IndexPagesFromMemory(const std::vector<std::string>& Pages) {
  SearchIndex Index;
  for (std::size_t K = 0; K < Pages.size(); ++K) {
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Pages[K].data());
    Index.AddPage("p" + std::to_string(K) + ".html", ExtractPageText({Data, Pages[K].size()}).Page);
  }
  Index.Finish();
  benchmark::DoNotOptimize(Index.TermCount());
}

void BM_ReadAndIndexPages(benchmark::State& State) {
  PageGenerator Generator;
  std::vector<std::string> Pages;
  std::uint64_t Bytes = 0;
  for (int K = 0; K < 1000; ++K) Bytes += Pages.emplace_back(Generator.Page(K, 30000)).size();
  for (auto _ : State) {
    IndexPagesFromMemory(Pages);
  }
  State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Bytes));
}
BENCHMARK(BM_ReadAndIndexPages)->Unit(benchmark::kMillisecond)->Iterations(2);

// Growth of the index itself: 1,250 to 20,000 pages of 3 KB read and
// indexed from memory; time per page should stay flat.
void BM_IndexGrowth(benchmark::State& State) {
  PageGenerator Generator;
  std::vector<std::string> Pages;
  for (int K = 0; K < State.range(0); ++K) Pages.push_back(Generator.Page(K, 3000));
  for (auto _ : State) {
    IndexPagesFromMemory(Pages);
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_IndexGrowth)
    ->RangeMultiplier(2)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The same growth through the zip component: here the compression library
// finds each member by reading the central directory from its start, so
// extracting every member of an archive one by one grows with the square of
// the member count; this shows it.
void BM_IndexArchiveGrowth(benchmark::State& State) {
  const GeneratedArchive& A = Archive(static_cast<int>(State.range(0)), 3000);
  for (auto _ : State)
    benchmark::DoNotOptimize(IndexArchive(A.File->Path(), Options()).Index->TermCount());
  State.SetComplexityN(State.range(0));
  State.counters["us_per_page"] = benchmark::Counter(
      static_cast<double>(State.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IndexArchiveGrowth)
    ->RangeMultiplier(2)
    ->Range(1250, 20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oN);

// A hostile archive of about 120 KB: 2,001 central entries that all name the
// data of one 1.2 MB page. The page is read once, however many entries name it.
void BM_IndexEntriesNamingOneMember(benchmark::State& State) {
  static const TempZipFile File([] {
    PageGenerator Generator;
    std::string Page = Generator.Page(0, 3000);
    while (Page.size() < 1200000) Page += Page.substr(0, 3000);
    ZipWriter Writer;
    Writer.Add("p0.html", Page);
    for (int K = 1; K <= 2000; ++K) {
      norlo::testing::ZipMember Alias;
      Alias.name = "p" + std::to_string(K) + ".html";
      Alias.sharesDataOf = 0;
      Writer.Add(Alias);
    }
    return Writer.Build();
  }());
  std::size_t Pages = 0;
  for (auto _ : State) Pages = IndexArchive(File.Path(), Options()).PagesIndexed;
  State.counters["pages_indexed"] = static_cast<double>(Pages);
}
BENCHMARK(BM_IndexEntriesNamingOneMember)->Unit(benchmark::kMillisecond);

// The cache file of the 1,000-page index, written once.
const std::string& ThousandPageCache(const ArchiveStamp& Stamp) {
  static const std::string File = [&] {
    std::string Path = Archive(1000, 30000).File->Folder() + "/bench.index";
    IndexCacheFile::Save(Path, ThousandPageIndex(), Stamp);
    return Path;
  }();
  return File;
}

// Opening the cache: reading, checksum and checks of every record.
void BM_CacheLoad1000Pages(benchmark::State& State) {
  const ArchiveStamp Stamp{1, 2};
  const std::string& File = ThousandPageCache(Stamp);
  std::size_t Memory = 0;
  for (auto _ : State) {
    const std::unique_ptr<SearchIndex> Index = IndexCacheFile::Load(File, Stamp);
    if (!Index) {
      State.SkipWithError("the cache did not load");
      break;
    }
    Memory = Index->MemoryBytes();
  }
  State.counters["file_MB"] =
      static_cast<double>(IndexCacheFile::Encode(ThousandPageIndex(), Stamp).size()) / 1e6;
  State.counters["index_per_text"] =
      static_cast<double>(Memory) / static_cast<double>(ThousandPageIndex().TextBytes());
}
BENCHMARK(BM_CacheLoad1000Pages)->Unit(benchmark::kMillisecond);

// What the reader waits for when the browser starts: the cache opened, the
// titles and headings prepared for matching, and the first answer.
void BM_CacheLoadToFirstAnswer(benchmark::State& State) {
  const ArchiveStamp Stamp{1, 2};
  const std::string& File = ThousandPageCache(Stamp);
  for (auto _ : State) {
    const std::unique_ptr<SearchIndex> Index = IndexCacheFile::Load(File, Stamp);
    const Searcher Search(*Index);
    benchmark::DoNotOptimize(Search.Search("norloc").size());
  }
}
BENCHMARK(BM_CacheLoadToFirstAnswer)->Unit(benchmark::kMillisecond);

// While a 5,000-page archive is being indexed: the time from the start to
// the first answer from the pages read so far (the first snapshot, its
// searcher, one query), as the window gives it; the indexing is then stopped.
void BM_FirstAnswerWhileIndexing5000Pages(benchmark::State& State) {
  const GeneratedArchive& A = Archive(5000, 8000);
  std::size_t Pages = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    bool Answered = false;
    ArchiveIndexOptions O = Options();
    O.OnSnapshot = [&](std::unique_ptr<SearchIndex> Partial) {
      const Searcher Search(*Partial);
      benchmark::DoNotOptimize(Search.Search("norloc").size());
      Pages = Partial->PageCount();
      Answered = true;
    };
    O.OnProgress = [&](std::size_t, std::size_t) { return !Answered; };
    IndexArchive(A.File->Path(), O);
    State.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
  }
  State.counters["pages_searched"] = static_cast<double>(Pages);
}
BENCHMARK(BM_FirstAnswerWhileIndexing5000Pages)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Query(benchmark::State& State, const char* Query) {
  const Searcher Search(ThousandPageIndex());
  std::size_t Hits = 0;
  for (auto _ : State) Hits = Search.Search(Query).size();
  State.counters["hits"] = static_cast<double>(Hits);
}
BENCHMARK_CAPTURE(BM_Query, common_word, "ar ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, rare_word, "cobear ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, two_words, "be co ")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, phrase, "\"ar be\"")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, typed_prefix, "norloc")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Query, short_prefix, "co")->Unit(benchmark::kMicrosecond);

}  // namespace
