#pragma once

#include <optional>
#include <string>

#include "search/ArchiveIndexer.h"
#include "search/IndexCacheFile.h"

namespace norlo::search {

// Where indexes are kept between runs: "norlo-api-loader/search" in the
// user's cache folder ($XDG_CACHE_HOME when it is an absolute path, else
// ~/.cache). Empty when neither can be found: nothing is cached then.
std::string SearchCacheFolder();

// The stamp of an archive file (absolute path, size, modification time), or
// nothing when it is no regular file.
std::optional<ArchiveStamp> StampArchive(const std::string& ArchivePath);

// The cache file of an archive in Folder, named by a hash of its path, so
// every archive has its own.
std::string CacheFileFor(const std::string& Folder, const ArchiveStamp& Stamp);

// The archive's index from the cache when a cache file with the archive's
// current stamp is there and sound; otherwise built from the archive and
// written to the cache (an empty CacheFolder caches nothing).
ArchiveIndexResult LoadOrBuildIndex(const std::string& ArchivePath, const ArchiveIndexOptions& Options,
                                    const std::string& CacheFolder);

}  // namespace norlo::search
