/*
 * Finds a zip archive's end record in the last bytes of the file, follows it to the central
 * directory and sums both together. When no usable record turns up, the sum covers those last
 * bytes alone. A failed read at either step gives nothing, never the fallback sum.
 */
#include "search/DirectoryChecksum.h"

#include <cstring>
#include <string>

#include "search/IndexCacheFile.h"

namespace norlo::search {

namespace {

constexpr std::size_t EndRecordBytes = 22;
constexpr std::size_t MaxCommentBytes = 65535;
constexpr std::uint32_t EndSignature = 0x06054B50;

std::uint32_t Le32(const char* At) {
  const auto* B = reinterpret_cast<const unsigned char*>(At);
  return B[0] | (B[1] << 8) | (B[2] << 16) | (std::uint32_t{B[3]} << 24);
}

bool ReadAt(platform::SafeFile& File, std::int64_t At, std::size_t Bytes, std::string& Out) {
  Out.assign(Bytes, '\0');
  return File.Seek(At) && File.ReadExact(Out.data(), Bytes);
}

}  // namespace

std::optional<std::uint64_t> DirectoryChecksum(platform::SafeFile& Archive) {
  const std::int64_t Size = Archive.Size();
  // The end record is 22 bytes plus a comment of at most 65535, so the last 65557 bytes must hold
  // it; a shorter file is read whole.
  const std::size_t TailBytes =
      static_cast<std::size_t>(std::min<std::int64_t>(Size, EndRecordBytes + MaxCommentBytes));
  std::string Tail;
  if (!ReadAt(Archive, Size - static_cast<std::int64_t>(TailBytes), TailBytes, Tail))
    return std::nullopt;
  // The end record: the last signature whose comment runs to the end of the file.
  for (std::size_t At = TailBytes >= EndRecordBytes ? TailBytes - EndRecordBytes + 1 : 0;
       At-- > 0;) {
    if (Le32(&Tail[At]) != EndSignature) continue;
    const std::size_t Comment = static_cast<unsigned char>(Tail[At + 20]) |
                                (static_cast<unsigned char>(Tail[At + 21]) << 8);
    // Signature bytes can also occur by chance inside a comment; such a match is dropped unless
    // its own comment length ends exactly at the file's end.
    if (At + EndRecordBytes + Comment != TailBytes) continue;
    const std::uint64_t DirectoryBytes = Le32(&Tail[At + 12]), DirectoryAt = Le32(&Tail[At + 16]);
    const std::int64_t EndAt = Size - static_cast<std::int64_t>(TailBytes - At);
    if (DirectoryBytes == 0xFFFFFFFFu || DirectoryAt == 0xFFFFFFFFu ||
        DirectoryBytes > MaxDirectoryBytes ||
        DirectoryAt + DirectoryBytes > static_cast<std::uint64_t>(EndAt))
      break;  // zip64 or inconsistent: the tail stands for it
    std::string Directory;
    if (!ReadAt(Archive, static_cast<std::int64_t>(DirectoryAt),
                static_cast<std::size_t>(DirectoryBytes), Directory))
      return std::nullopt;
    return IndexCacheFile::Checksum(Directory + Tail.substr(At));
  }
  return IndexCacheFile::Checksum(Tail);
}

}  // namespace norlo::search
