/*
 * Keeps built search indexes on disk so that an unchanged archive need not be indexed again.
 * LoadOrBuildIndex drives the rest: it stamps the archive, turns the stamp into a file name and
 * tries to load that file; otherwise it builds the index, saves it and prunes the folder. The
 * cache is optional throughout: without a stamp, a folder or a usable cache file, the result comes
 * from IndexArchive.
 */
#include "search/IndexCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/SafeFile.h"
#include "search/DirectoryChecksum.h"

namespace norlo::search {

namespace {

// Cache files looked at when pruning: far more than anyone keeps archives.
constexpr std::size_t MaxPrunedFiles = 10000;

std::string AbsoluteFolder(const char* Variable) {
  const char* Value = std::getenv(Variable);
  // A relative path counts as unset: it would move the cache with the current directory.
  if (Value == nullptr || Value[0] != '/') return {};
  return Value;
}

}  // namespace

std::string SearchCacheFolder() {
  std::string Base = AbsoluteFolder("XDG_CACHE_HOME");
  if (Base.empty()) {
    const std::string Home = AbsoluteFolder("HOME");
    if (Home.empty()) return {};
    Base = Home + "/.cache";
  }
  return Base + "/norlo-api-loader/search";
}

std::optional<ArchiveStamp> StampArchive(const std::string& ArchivePath) {
  platform::SafeFile File;
  if (File.Open(ArchivePath) != platform::FileError::None) return std::nullopt;
  const std::optional<std::uint64_t> Directory = DirectoryChecksum(File);
  if (!Directory) return std::nullopt;
  return ArchiveStamp{static_cast<std::uint64_t>(File.Size()), *Directory};
}

std::string CacheFileFor(const std::string& Folder, const ArchiveStamp& Stamp) {
  char Name[48];
  // Size 4096 and checksum 0xab give "00000000000000ab-1000.index". The longest name takes 40
  // bytes with its terminator. The extension must stay the one PruneCacheFolder looks for.
  std::snprintf(Name, sizeof Name, "%016llx-%llx.index",
                static_cast<unsigned long long>(Stamp.DirectoryChecksum),
                static_cast<unsigned long long>(Stamp.Size));
  return Folder + "/" + Name;
}

void PruneCacheFolder(const std::string& Folder, std::uint64_t MaxBytes, const std::string& Keep) {
  namespace fs = std::filesystem;
  struct Cached {
    fs::path Path;
    std::uint64_t Bytes;
    fs::file_time_type Used;
  };
  std::vector<Cached> Files;
  std::uint64_t Total = 0;
  std::error_code Error;
  for (fs::directory_iterator At(Folder, Error), End;
       !Error && At != End && Files.size() < MaxPrunedFiles; At.increment(Error)) {
    std::error_code Ignored;
    // A temporary file of IndexCacheFile::Save ends in ".tmp" and a process number, so it is
    // neither counted nor removed here.
    if (!At->is_regular_file(Ignored) || At->path().extension() != ".index") continue;
    const std::uint64_t Bytes = At->file_size(Ignored);
    const fs::file_time_type Used = At->last_write_time(Ignored);
    // Keep counts towards the total although it is no candidate. With a limit of 500, Keep at 200
    // and others of 250 (older) and 150, the total of 600 drops to 350 after one removal.
    Total += Bytes;
    if (At->path() != fs::path(Keep)) Files.push_back({At->path(), Bytes, Used});
  }
  std::sort(Files.begin(), Files.end(),
            [](const Cached& A, const Cached& B) { return A.Used < B.Used; });
  for (const Cached& File : Files) {
    if (Total <= MaxBytes) break;
    std::error_code Ignored;
    // A file that could not be removed stays in the total, so the next oldest goes instead.
    if (fs::remove(File.Path, Ignored)) Total -= File.Bytes;
  }
}

ArchiveIndexResult LoadOrBuildIndex(const std::string& ArchivePath,
                                    const ArchiveIndexOptions& Options,
                                    const std::string& CacheFolder, std::uint64_t MaxBytes) {
  // The stamp is taken before building: an archive replaced meanwhile gets
  // a fresh index next time.
  const std::optional<ArchiveStamp> Stamp = StampArchive(ArchivePath);
  const std::string File =
      Stamp && !CacheFolder.empty() ? CacheFileFor(CacheFolder, *Stamp) : std::string();
  if (!File.empty()) {
    if (std::unique_ptr<SearchIndex> Cached = IndexCacheFile::Load(File, *Stamp)) {
      // Used now: pruning removes the files used longest ago.
      std::error_code Ignored;
      std::filesystem::last_write_time(File, std::filesystem::file_time_type::clock::now(),
                                       Ignored);
      ArchiveIndexResult Result;
      // Read before the move below empties Cached.
      Result.PagesIndexed = Cached->PageCount();
      Result.Index = std::move(Cached);
      Result.FromCache = true;
      return Result;
    }
  }
  ArchiveIndexResult Result = IndexArchive(ArchivePath, Options);
  // A failed save leaves the result as it is. Pruning follows only a new file, since a cache hit
  // adds no bytes.
  if (Result.Index && !File.empty() && IndexCacheFile::Save(File, *Result.Index, *Stamp))
    PruneCacheFolder(CacheFolder, MaxBytes, File);
  return Result;
}

}  // namespace norlo::search
