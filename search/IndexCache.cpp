/*
 * Finds or makes the search index of an archive. LoadOrBuildIndex stamps the archive, derives the
 * cache file's name from the stamp's path and tries to load that file; when this gives no index it
 * builds one and saves it under the same stamp. Without a stamp or a cache folder it still builds,
 * but neither reads nor writes a cache.
 */
#include "search/IndexCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/SafeFile.h"

namespace norlo::search {

namespace {

// FNV-1a over the path: a file name, not a secret; the path inside the file
// settles any collision.
std::uint64_t PathHash(const std::string& Path) {
  std::uint64_t H = 0xCBF29CE484222325ull;
  for (const char C : Path) H = (H ^ static_cast<unsigned char>(C)) * 0x100000001B3ull;
  return H;
}

std::string AbsoluteFolder(const char* Variable) {
  const char* Value = std::getenv(Variable);
  // An unset, empty or relative value counts as absent, so the caller falls back.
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
  std::error_code Error;
  const std::filesystem::path Absolute = std::filesystem::absolute(ArchivePath, Error);
  if (Error) return std::nullopt;
  // Normalizing is textual: "/a/../b" and "/b" share a stamp path, but symbolic links are not
  // resolved.
  return ArchiveStamp{Absolute.lexically_normal().string(), static_cast<std::uint64_t>(File.Size()),
                      File.ModificationTimeNs()};
}

std::string CacheFileFor(const std::string& Folder, const ArchiveStamp& Stamp) {
  char Name[32];
  // 16 hex digits, ".index" and the closing null take 23 of the 32 bytes.
  std::snprintf(Name, sizeof Name, "%016llx.index", static_cast<unsigned long long>(PathHash(Stamp.Path)));
  return Folder + "/" + Name;
}

ArchiveIndexResult LoadOrBuildIndex(const std::string& ArchivePath, const ArchiveIndexOptions& Options,
                                    const std::string& CacheFolder) {
  // The stamp is taken before building: an archive replaced meanwhile gets
  // a fresh index next time.
  const std::optional<ArchiveStamp> Stamp = StampArchive(ArchivePath);
  const std::string File = Stamp && !CacheFolder.empty() ? CacheFileFor(CacheFolder, *Stamp) : std::string();
  if (!File.empty()) {
    if (std::unique_ptr<SearchIndex> Cached = IndexCacheFile::Load(File, *Stamp)) {
      ArchiveIndexResult Result;
      // Read before the move below, which leaves Cached null.
      Result.PagesIndexed = Cached->PageCount();
      Result.Index = std::move(Cached);
      Result.FromCache = true;
      return Result;
    }
  }
  ArchiveIndexResult Result = IndexArchive(ArchivePath, Options);
  // The result of saving is ignored: a failed write costs only another build next time.
  if (Result.Index && !File.empty()) IndexCacheFile::Save(File, *Result.Index, *Stamp);
  return Result;
}

}  // namespace norlo::search
