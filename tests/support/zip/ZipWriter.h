// A small zip writer for tests: builds archives byte by byte so that a test can
// shape exactly the structure it needs (prefixes, trailers, ZIP64 records,
// lying sizes or CRCs) without shipping opaque binaries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace norlo::testing {

struct ZipMember {
  std::string name;     // raw header bytes, stored as given
  std::string data;     // uncompressed content
  uint16_t method = 8;  // 0 stored, 8 deflated
  uint16_t flags = 0;
  uint16_t versionMadeBy = 20;  // host 0 (FAT), version 2.0
  uint16_t versionNeeded = 20;
  std::string centralExtra;  // extra field of the central header
  std::string comment;
  uint32_t externalAttributes = 0;
  std::optional<uint32_t> crcOverride;            // write this CRC instead of the real one
  std::optional<uint64_t> declaredSizeOverride;   // write this uncompressed size
  std::optional<std::string> compressedOverride;  // write these bytes as the member data
  bool zip64 = false;  // all-ones 32-bit sizes and offset plus a ZIP64 extra block
  // The central header names the local header of the member added at this
  // position instead of one of its own (nothing is written for this member
  // but its central header, which takes that member's method, sizes and CRC
  // and keeps its own name): entries that share one member's data.
  std::optional<size_t> sharesDataOf;
  // Bytes added to the local header offset the central header states, so
  // that it points into another member's header or data.
  int64_t localOffsetShift = 0;
};

class ZipWriter {
 public:
  ZipWriter& Add(ZipMember member);
  ZipWriter& Add(const std::string& name, const std::string& data, uint16_t method = 8);

  std::string prefix;                          // bytes in front of the archive
  bool adjustOffsets = false;                  // stored offsets count the prefix (else they do not)
  std::string comment;                         // archive comment
  std::optional<uint16_t> commentLengthField;  // lie about the comment's length
  std::string trailer;                         // bytes after the comment
  bool zip64End =
      false;  // ZIP64 record and locator; the end record's counts, size and offset all ones

  std::string Build() const;

  static std::string Deflate(const std::string& data);
  static uint32_t Crc32(const std::string& data);
  // Unicode path block (tag 0x7075) for a raw header name and its UTF-8 form.
  static std::string UnicodePathExtra(const std::string& rawName, const std::string& utf8Name);
  static void WriteFile(const std::string& path, const std::string& bytes);

 private:
  static void WriteLocalHeader(std::string& body, const ZipMember& m, uint32_t crc,
                               const std::string& packed, uint64_t size);

  std::vector<ZipMember> members_;
};

// Little-endian appenders shared by the writer and tests that patch bytes.
void PutU16(std::string& out, uint16_t value);
void PutU32(std::string& out, uint32_t value);
void PutU64(std::string& out, uint64_t value);

}  // namespace norlo::testing
