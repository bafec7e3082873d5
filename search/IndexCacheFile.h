#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "search/SearchIndex.h"

namespace norlo::search {

// What an index was built from: the archive's absolute path, its size and
// its modification time. A cached index is used only for the same stamp.
struct ArchiveStamp {
  std::string Path;
  std::uint64_t Size = 0;
  std::int64_t ModifiedNs = 0;

  bool operator==(const ArchiveStamp&) const = default;
};

// The cache file of an index: a versioned header (magic, format version,
// the stamp, the payload's length and checksum), then the payload (pages
// with their text, headings and anchors; the dictionary; every page's
// words; the pages of every word), arrays as their raw bytes so that
// loading is little more than a copy.
//
// Loading trusts nothing: the file is read with a size cap, every count and
// length is checked against the bytes that remain before anything is
// allocated for it, the checksum must match, and the pieces must fit
// together. Anything else, or a stamp that differs, gives no index.
class IndexCacheFile {
 public:
  static constexpr std::uint32_t FormatVersion = 2;
  static constexpr std::int64_t MaxFileBytes = std::int64_t{2} << 30;

  // Writes through a temporary file renamed into place, so that a reader
  // never sees half a file. False when it cannot be written.
  static bool Save(const std::string& File, const SearchIndex& Index, const ArchiveStamp& Stamp);
  static std::unique_ptr<SearchIndex> Load(const std::string& File, const ArchiveStamp& Stamp);

  // The payload's checksum, as the header holds it.
  static std::uint64_t Checksum(std::string_view Payload);

  // The cache as bytes, for tests that damage it.
  static std::string Encode(const SearchIndex& Index, const ArchiveStamp& Stamp);
  static std::unique_ptr<SearchIndex> Decode(std::string_view Bytes, const ArchiveStamp& Stamp);
};

}  // namespace norlo::search
