#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "search/ArchiveIndexer.h"
#include "search/IndexCacheFile.h"

namespace norlo::search {

// Where indexes are kept between runs: "norlo-api-loader/search" in the
// user's cache folder ($XDG_CACHE_HOME when it is an absolute path, else
// ~/.cache). Empty when neither can be found: nothing is cached then.
std::string SearchCacheFolder();

// The stamp of an archive file (its size and the checksum of its central
// directory), or nothing when it is no regular file or cannot be read.
std::optional<ArchiveStamp> StampArchive(const std::string& ArchivePath);

// The cache file of an archive in Folder, named by its stamp, so that
// copies of one archive share it and every other archive has its own.
std::string CacheFileFor(const std::string& Folder, const ArchiveStamp& Stamp);

// The cache folder is kept under this many bytes of cache files.
inline constexpr std::uint64_t MaxCacheFolderBytes = 500ull << 20;

// Removes the least recently used cache files (".index") of Folder, never
// Keep, until those left hold at most MaxBytes. Looks at a bounded number
// of files.
void PruneCacheFolder(const std::string& Folder, std::uint64_t MaxBytes, const std::string& Keep);

// The archive's index from the cache when a cache file with the archive's
// current stamp is there and sound (it is then marked as just used);
// otherwise built from the archive and written to the cache, and the
// cache folder pruned to MaxBytes (an empty CacheFolder caches nothing).
ArchiveIndexResult LoadOrBuildIndex(const std::string& ArchivePath,
                                    const ArchiveIndexOptions& Options,
                                    const std::string& CacheFolder,
                                    std::uint64_t MaxBytes = MaxCacheFolderBytes);

}  // namespace norlo::search
