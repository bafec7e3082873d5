// Opening and listing a large archive, and extracting a large member, each
// beside the floor for this design: reading the same central directory
// bytes, and zlib inflating the same deflated data straight from memory.
// The ratios to those floors are printed at the end of the run, with the
// peak memory of one extraction in a process of its own, and the time per
// page of extracting pages from archives of growing length.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "archive/TZACenDir.h"
#include "archive/TZipArchive19.h"
#include "bench/support/PeerRatios.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace {

using norlo::archive::TZipArchive19;
using norlo::testing::TempZipFile;
using norlo::testing::ZipWriter;

constexpr int kMembers = 100000;
constexpr size_t kBigMember = 64u << 20;

const TempZipFile& ManyMembers() {
  static const TempZipFile file([] {
    ZipWriter w;
    for (int i = 0; i < kMembers; ++i)
      w.Add("docs/section" + std::to_string(i % 97) + "/page" + std::to_string(i) + ".html", "", 0);
    w.zip64End = true;  // more entries than the end record can count
    return w.Build();
  }());
  return file;
}

std::string BigData() {
  std::string data(kBigMember, '\0');
  uint32_t x = 1;
  for (size_t i = 0; i < data.size(); ++i) {
    x = x * 1103515245u + 12345u;
    data[i] = static_cast<char>(
        "<p>Norlo reference text, function and structure names.</p>\n"[(x >> 16) % 60]);
  }
  return data;
}

const std::string& BigDeflated() {
  static const std::string deflated = ZipWriter::Deflate(BigData());
  return deflated;
}

const TempZipFile& BigMember() {
  static const TempZipFile file([] {
    norlo::testing::ZipMember m;
    m.name = "big.html";
    m.data = BigData();
    m.compressedOverride = BigDeflated();
    ZipWriter w;
    w.Add(std::move(m));
    return w.Build();
  }());
  return file;
}

std::u16string LibraryFolder() {
  const std::string folder = NORLO_BENCH_BIN_DIR;
  return std::u16string(folder.begin(), folder.end());
}

// Names built from two-letter blocks that add the same amount to the record's
// name hash ("AQ", "BA", "C1" and "D!"), so every one of them has the same
// hash: a hostile archive's way to put all its names on one index chain.
const TempZipFile& CollidingMembers(int count) {
  static const TempZipFile file([count] {
    static constexpr const char* kBlocks[] = {"AQ", "BA", "C1", "D!"};
    ZipWriter w;
    for (int i = 0; i < count; ++i) {
      std::string name;
      for (int b = 0, rest = i; b < 8; ++b, rest /= 4) name += kBlocks[rest % 4];
      w.Add(name + ".html", "", 0);
    }
    return w.Build();
  }());
  return file;
}

void OpenAndList(benchmark::State& state, const TempZipFile& file, int members) {
  for (auto _ : state) {
    TZipArchive19 zip;
    zip.Unattended = true;
    zip.SetZipFileName(file.Path16());
    zip.SetActive(true);
    size_t total = 0;
    for (int i = 0; i < zip.Directory().Count(); ++i)
      total += zip.Directory()[i].GetFileName().size();
    benchmark::DoNotOptimize(total);
    if (zip.Count() != members) state.SkipWithError("wrong count");
  }
  state.SetItemsProcessed(state.iterations() * members);
}

void BM_OpenAndList100k(benchmark::State& state) {
  OpenAndList(state, ManyMembers(), kMembers);
}
BENCHMARK(BM_OpenAndList100k)->Unit(benchmark::kMillisecond);

constexpr int kColliding = 20000;
void BM_OpenAndList20kCollidingNames(benchmark::State& state) {
  OpenAndList(state, CollidingMembers(kColliding), kColliding);
}
BENCHMARK(BM_OpenAndList20kCollidingNames)->Unit(benchmark::kMillisecond);

// 100,000 entries that name places inside one stored member's data, in no
// order: finding the entries that repeat another sorts them by offset.
const TempZipFile& EntriesInsideOneMember() {
  static const TempZipFile file([] {
    ZipWriter w;
    w.Add("data.html", std::string(kMembers, 'd'), 0);
    for (int i = 1; i < kMembers; ++i) {
      norlo::testing::ZipMember alias;
      alias.name = "alias" + std::to_string(i) + ".html";
      alias.sharesDataOf = 0;
      alias.localOffsetShift = (static_cast<int64_t>(i) * 7919) % kMembers;
      w.Add(std::move(alias));
    }
    w.zip64End = true;
    return w.Build();
  }());
  return file;
}

void BM_OpenAndList100kSharingOneMember(benchmark::State& state) {
  OpenAndList(state, EntriesInsideOneMember(), kMembers);
}
BENCHMARK(BM_OpenAndList100kSharingOneMember)->Unit(benchmark::kMillisecond);

// Floor: read the whole central directory and hop from header to header.
void BM_ReadCentralDirectoryOnly(benchmark::State& state) {
  const TempZipFile& file = ManyMembers();
  for (auto _ : state) {
    std::ifstream in(file.Path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = bytes.size() - 22;
    const auto u32 = [&](size_t p) {
      return static_cast<uint32_t>(static_cast<uint8_t>(bytes[p])) |
             static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + 1])) << 8 |
             static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + 2])) << 16 |
             static_cast<uint32_t>(static_cast<uint8_t>(bytes[p + 3])) << 24;
    };
    const auto u16 = [&](size_t p) { return u32(p) & 0xFFFF; };
    size_t pos = u32(end + 16);
    size_t count = 0;
    while (pos + 46 <= end && u32(pos) == 0x02014B50) {
      pos += 46 + u16(pos + 28) + u16(pos + 30) + u16(pos + 32);
      ++count;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_ReadCentralDirectoryOnly)->Unit(benchmark::kMillisecond);

void OpenBigMember(TZipArchive19& zip) {
  zip.Unattended = true;
  zip.DLLDirectory = LibraryFolder();
  zip.SetZipFileName(BigMember().Path16());
  zip.SetActive(true);
}

bool ExtractedWhole(TZipArchive19& zip, benchmark::State& state) {
  const norlo::archive::MemoryStream* stream = zip.ExtractFileToStream(u"big.html");
  if (stream != nullptr && stream->Size() == static_cast<int64_t>(kBigMember)) return true;
  state.SkipWithError("extraction failed");
  return false;
}

// Extracting the member again and again, as the floor below inflates again
// and again into a buffer it touched before timing: the stream keeps its
// memory between extractions, so this is the work of extracting alone.
void BM_Extract64MiB(benchmark::State& state) {
  TZipArchive19 zip;
  OpenBigMember(zip);
  zip.ExtractFileToStream(u"big.html");
  for (auto _ : state)
    if (!ExtractedWhole(zip, state)) break;
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigMember));
}
BENCHMARK(BM_Extract64MiB)->Unit(benchmark::kMillisecond);

// The first extraction of a fresh component, as the browser opening a large
// page meets it: the same work plus the first touch of every page of the
// stream's memory.
void BM_Extract64MiBFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    TZipArchive19 zip;
    OpenBigMember(zip);
    if (!ExtractedWhole(zip, state)) break;
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigMember));
}
BENCHMARK(BM_Extract64MiBFirstTime)->Unit(benchmark::kMillisecond);

// Floor: zlib inflating the same deflated bytes from memory into one buffer,
// with the CRC the library must check as well.
void BM_ZlibInflate64MiB(benchmark::State& state) {
  const std::string& deflated = BigDeflated();
  std::string out(kBigMember, '\0');
  for (auto _ : state) {
    z_stream z{};
    inflateInit2(&z, -MAX_WBITS);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    z.avail_in = static_cast<uInt>(deflated.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.data()), static_cast<uInt>(out.size()));
    benchmark::DoNotOptimize(crc);
    if (rc != Z_STREAM_END) state.SkipWithError("inflate failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kBigMember));
}
BENCHMARK(BM_ZlibInflate64MiB)->Unit(benchmark::kMillisecond);

// Resident-set figures of this process from /proc, in bytes.
int64_t ProcStatusBytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return std::stoll(line.substr(key.size())) * 1024;
  return -1;
}

// The most memory one extraction of the 64 MiB member adds to a process: a
// child process opens the archive, resets its resident-set high-water mark
// and extracts; the rise of the mark is the extraction's peak, whatever
// the allocator or the library allocated on the way.
void BM_Extract64MiBPeakMemory(benchmark::State& state) {
  const TempZipFile& file = BigMember();
  int64_t peak = 0;
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      state.SkipWithError("no pipe");
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(pipeEnds[0]);
      int64_t rise = -1;
      {
        TZipArchive19 zip;
        zip.Unattended = true;
        zip.DLLDirectory = LibraryFolder();
        zip.SetZipFileName(file.Path16());
        zip.SetActive(true);
        std::ofstream("/proc/self/clear_refs") << "5";
        const int64_t before = ProcStatusBytes("VmRSS");
        norlo::archive::MemoryStream* stream = zip.ExtractFileToStream(u"big.html");
        if (stream != nullptr && stream->Size() == static_cast<int64_t>(kBigMember))
          rise = ProcStatusBytes("VmHWM") - before;
      }
      [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &rise, sizeof rise);
      _exit(0);
    }
    close(pipeEnds[1]);
    int64_t rise = -1;
    if (child < 0 || read(pipeEnds[0], &rise, sizeof rise) != sizeof rise) rise = -1;
    close(pipeEnds[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    if (rise < 0) {
      state.SkipWithError("extraction in the child failed");
      break;
    }
    peak = std::max(peak, rise);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
  state.counters["peak_per_member"] = static_cast<double>(peak) / static_cast<double>(kBigMember);
}
BENCHMARK(BM_Extract64MiBPeakMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

// Pages of a generated reference, about 6 KB each, in archives of 1x, 2x
// and 4x the pages. Each iteration extracts 256 pages spread evenly from
// the first to the last, so the time per page shows whether a page's place
// in the archive costs anything.
constexpr int kSpreadPages = 256;

std::string PageText(int index) {
  std::string page = "<html><head><title>Page " + std::to_string(index) + "</title></head><body>";
  while (page.size() < 6000)
    page += "<p>Function " + std::to_string(index) +
            " returns the handle of the structure named in "
            "its first parameter, or zero.</p>\n";
  return page + "</body></html>";
}

const TempZipFile& Pages(int count) {
  static std::map<int, std::unique_ptr<TempZipFile>> files;
  std::unique_ptr<TempZipFile>& file = files[count];
  if (!file) {
    ZipWriter w;
    for (int i = 0; i < count; ++i) w.Add("api/page" + std::to_string(i) + ".html", PageText(i));
    file = std::make_unique<TempZipFile>(w.Build());
  }
  return *file;
}

void BM_ExtractSpreadPages(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const TempZipFile& file = Pages(count);
  TZipArchive19 zip;
  zip.Unattended = true;
  zip.DLLDirectory = LibraryFolder();  // kept loaded while the archive is open, as in the browser
  zip.SetZipFileName(file.Path16());
  zip.SetActive(true);
  std::vector<std::u16string> names;
  for (int i = 0; i < kSpreadPages; ++i) {
    const std::string name =
        "api/page" + std::to_string(static_cast<int64_t>(i) * (count - 1) / (kSpreadPages - 1)) +
        ".html";
    names.emplace_back(name.begin(), name.end());
  }
  for (auto _ : state) {
    for (const std::u16string& name : names) {
      if (zip.ExtractFileToStream(name) == nullptr) {
        state.SkipWithError("extraction failed");
        return;
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kSpreadPages);
}
BENCHMARK(BM_ExtractSpreadPages)->Arg(2048)->Arg(4096)->Arg(8192)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return norlo::bench::RunWithPeerRatios(
      argc, argv,
      {{"BM_OpenAndList100k", "BM_ReadCentralDirectoryOnly", "<= 2"},
       {"BM_Extract64MiB", "BM_ZlibInflate64MiB", "<= 1.25, that is >= 0.8x zlib's speed"},
       {"BM_Extract64MiBFirstTime", "BM_ZlibInflate64MiB", "the same with fresh memory"},
       {"BM_ExtractSpreadPages/4096", "BM_ExtractSpreadPages/2048",
        "about 1: a page's place costs nothing"},
       {"BM_ExtractSpreadPages/8192", "BM_ExtractSpreadPages/2048", "about 1"}});
}
