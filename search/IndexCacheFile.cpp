/*
 * Writes a finished index to a cache file and opens it again without rebuilding its records.
 * Encode lays out a header and the payload, and Save puts those bytes in place through a rename.
 * Load and Decode differ only in where their copy of the bytes comes from: both end in OpenCache,
 * which checks header, checksum and layout in turn before SearchIndex::Open sees the sections. The
 * index's views point into that copy, so its ownership travels along with them.
 */
#include "search/IndexCacheFile.h"

#include <unistd.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "search/FileCopy.h"
#include "search/IndexImage.h"

namespace norlo::search {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the cache file is written little-endian");

constexpr std::string_view Magic = "NORLOSIX";

// The header; the payload follows it, 8-byte aligned for its records.
struct FileHeader {
  // Eight characters with no terminator, so it is compared by length.
  char Magic[8];
  std::uint32_t Version;
  std::uint32_t Reserved;  // zero
  std::uint64_t ArchiveSize;
  std::uint64_t DirectoryChecksum;
  std::uint64_t PayloadBytes;
  std::uint64_t Checksum;
};
// 8 + 4 + 4 + 4 * 8 = 48 bytes, leaving no gaps between the fields. A new field moves the payload
// and needs a new FormatVersion, or older files would be read with the wrong layout.
static_assert(sizeof(FileHeader) == IndexCacheFile::PayloadOffset && sizeof(FileHeader) % 8 == 0);

// Arithmetic wraps modulo 2^64. Both multipliers are odd, so from the same lane two different
// words never give the same result. A change here makes existing cache files fail their checksum.
std::uint64_t Mix(std::uint64_t Lane, std::uint64_t Word) {
  constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ull, Prime2 = 0xC2B2AE3D27D4EB4Full;
  return std::rotl(Lane + Word * Prime2, 31) * Prime1;
}

std::uint64_t WordAt(const char* At) {
  std::uint64_t Word;
  // Copied rather than cast, since the bytes passed to Checksum need not be aligned.
  std::memcpy(&Word, At, 8);
  return Word;
}

// The index over the bytes of a cache file held by Storage, or null.
std::unique_ptr<SearchIndex> OpenCache(std::string_view Bytes, const ArchiveStamp& Stamp,
                                       std::shared_ptr<const void> Storage) {
  FileHeader Header;
  if (Bytes.size() < sizeof Header) return nullptr;
  std::memcpy(&Header, Bytes.data(), sizeof Header);
  // The cheap tests come before the checksum, which reads the whole payload. The subtraction
  // cannot wrap, as the size was tested above, and equality refuses a file with bytes missing or
  // added.
  if (std::string_view(Header.Magic, sizeof Header.Magic) != Magic ||
      Header.Version != IndexCacheFile::FormatVersion || Header.Reserved != 0 ||
      Header.ArchiveSize != Stamp.Size || Header.DirectoryChecksum != Stamp.DirectoryChecksum ||
      Header.PayloadBytes != Bytes.size() - sizeof Header)
    return nullptr;
  const std::string_view Payload = Bytes.substr(sizeof Header);
  if (IndexCacheFile::Checksum(Payload) != Header.Checksum) return nullptr;
  const std::optional<IndexSections> Sections = ReadIndexImage(Payload);
  if (!Sections) return nullptr;
  // The sections are views into the bytes Storage owns, so the index gets both. On the earlier
  // returns Storage is released with the parameter.
  return SearchIndex::Open(*Sections, std::move(Storage));
}

}  // namespace

// Four lanes that do not wait for each other, so that the multiplications
// overlap and the sum keeps up with memory: a 60 MB cache is summed in a few
// milliseconds. It guards against damage, not against a forger: whoever can
// write the user's cache can write the archive too.
std::uint64_t IndexCacheFile::Checksum(std::string_view Bytes) {
  std::uint64_t Lanes[4] = {0x60EA27EEADC0B5D6ull, 0xC2B2AE3D27D4EB4Full, 0, 0x61C8864E7A143579ull};
  const char* At = Bytes.data();
  const char* const End = At + Bytes.size();
  // 45 bytes are summed as one block of 32, one word of 8 and five single bytes.
  for (; End - At >= 32; At += 32)
    for (int K = 0; K < 4; ++K) Lanes[K] = Mix(Lanes[K], WordAt(At + 8 * K));
  // Starting from the length makes inputs that differ only in trailing zero bytes start from
  // different values.
  std::uint64_t H = Bytes.size();
  for (const std::uint64_t Lane : Lanes) H = Mix(H, Lane);
  for (; End - At >= 8; At += 8) H = Mix(H, WordAt(At));
  for (; At < End; ++At) H = Mix(H, static_cast<unsigned char>(*At));
  // The last shifts and the multiplication spread the final bytes over the whole sum.
  H ^= H >> 33;
  H *= 0x165667B19E3779F9ull;
  return H ^ (H >> 29);
}

std::string IndexCacheFile::Encode(const SearchIndex& Index, const ArchiveStamp& Stamp) {
  if (!Index.Finished()) return {};
  // Room for the header, filled in last because it holds the payload's length and checksum. Its 48
  // bytes also give AppendIndexImage the multiple of 8 it needs.
  std::string Bytes(PayloadOffset, '\0');
  AppendIndexImage(Index.Sections(), Bytes);
  const std::string_view Payload = std::string_view(Bytes).substr(PayloadOffset);
  // Zeroed, so that Reserved is the 0 OpenCache insists on.
  FileHeader Header{};
  std::memcpy(Header.Magic, Magic.data(), sizeof Header.Magic);
  Header.Version = FormatVersion;
  Header.ArchiveSize = Stamp.Size;
  Header.DirectoryChecksum = Stamp.DirectoryChecksum;
  Header.PayloadBytes = Payload.size();
  Header.Checksum = Checksum(Payload);
  std::memcpy(Bytes.data(), &Header, sizeof Header);
  return Bytes;
}

std::unique_ptr<SearchIndex> IndexCacheFile::Decode(std::string_view Bytes,
                                                    const ArchiveStamp& Stamp) {
  if (Bytes.empty()) return nullptr;
  // A copy in storage of its own, aligned for the records.
  auto Copy = std::make_shared<std::vector<std::uint64_t>>((Bytes.size() + 7) / 8);
  std::memcpy(Copy->data(), Bytes.data(), Bytes.size());
  const std::string_view Aligned(reinterpret_cast<const char*>(Copy->data()), Bytes.size());
  return OpenCache(Aligned, Stamp, std::move(Copy));
}

bool IndexCacheFile::Save(const std::string& File, const SearchIndex& Index,
                          const ArchiveStamp& Stamp) {
  const std::string Bytes = Encode(Index, Stamp);
  // The same cap Load reads with, so no file is written that would be too large to load.
  if (Bytes.empty() || static_cast<std::int64_t>(Bytes.size()) > MaxFileBytes) return false;
  std::error_code Error;
  // The error is not looked at here: without the folder the stream below fails to open, and the
  // flush test reports it.
  std::filesystem::create_directories(std::filesystem::path(File).parent_path(), Error);
  // In the same folder as File, so the rename stays within one file system; the process number
  // keeps two processes from writing the same temporary file.
  const std::string Temporary = File + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
    Out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    // One test covers opening, writing and flushing, as a stream stays failed after its first
    // error. The block closes the file before the rename.
    if (!Out.flush()) {
      std::filesystem::remove(Temporary, Error);
      return false;
    }
  }
  std::filesystem::rename(Temporary, File, Error);
  if (!Error) return true;
  std::filesystem::remove(Temporary, Error);
  return false;
}

std::unique_ptr<SearchIndex> IndexCacheFile::Load(const std::string& File,
                                                  const ArchiveStamp& Stamp) {
  std::shared_ptr<const FileCopy> Copy =
      FileCopy::Read(File, static_cast<std::uint64_t>(MaxFileBytes));
  if (!Copy) return nullptr;
  // Taken before Copy is moved from; the move passes on ownership and leaves the bytes where they
  // are.
  const std::string_view Bytes = Copy->Bytes();
  return OpenCache(Bytes, Stamp, std::move(Copy));
}

}  // namespace norlo::search
