#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "search/SearchIndex.h"

namespace norlo::search {

// What an index was built from: the archive's content, told by its size and
// the checksum of its central directory (see DirectoryChecksum), not by its
// path or time, so that every copy of an archive shares one cache file. A
// cached index is used only for the same stamp.
struct ArchiveStamp {
  std::uint64_t Size = 0;
  std::uint64_t DirectoryChecksum = 0;

  bool operator==(const ArchiveStamp&) const = default;
};

// The cache file of an index: a versioned header (magic, format version,
// the stamp, the payload's length and checksum), then the payload: the
// index's records as they lie in memory (see IndexImage), so that loading
// reads the file into memory and the index uses the records in place.
//
// The file is read into a copy of the program's own rather than mapped: a
// mapping shares the file's pages, so a file cut short under the program
// would fault on the next read of a lost page and one overwritten in place
// would change records after they were checked. The copy costs the file's
// size in memory and one read at memory speed; in return what was checked
// is what is used, and nothing done to the file later can reach the index.
//
// Loading trusts nothing: the file is read with a size cap, the checksum
// over the whole payload must match, every count and offset of the layout is
// checked against the copy before it is used, and the records must fit
// together (SearchIndex::Open). Anything else, or a stamp that differs,
// gives no index.
class IndexCacheFile {
 public:
  static constexpr std::uint32_t FormatVersion = 5;
  static constexpr std::int64_t MaxFileBytes = std::int64_t{2} << 30;

  // Writes through a temporary file renamed into place, so that a reader
  // never sees half a file. False
  // when it cannot be written or the index is not finished.
  static bool Save(const std::string& File, const SearchIndex& Index, const ArchiveStamp& Stamp);
  static std::unique_ptr<SearchIndex> Load(const std::string& File, const ArchiveStamp& Stamp);

  // The payload's checksum, as the header holds it.
  static std::uint64_t Checksum(std::string_view Payload);

  // The cache as bytes, for tests that damage it (empty for an unfinished
  // index), and an index over a copy of such bytes.
  static std::string Encode(const SearchIndex& Index, const ArchiveStamp& Stamp);
  static std::unique_ptr<SearchIndex> Decode(std::string_view Bytes, const ArchiveStamp& Stamp);
  // Where the payload starts in the bytes of a cache file.
  static constexpr std::size_t PayloadOffset = 48;
};

}  // namespace norlo::search
