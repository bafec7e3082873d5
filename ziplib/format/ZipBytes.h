// Little-endian field access and the record signatures of the zip format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace norlo::zip {

inline constexpr uint32_t kEndSig = 0x06054B50;
inline constexpr uint32_t kZip64LocatorSig = 0x07064B50;
inline constexpr uint32_t kZip64EndSig = 0x06064B50;
inline constexpr uint32_t kCentralSig = 0x02014B50;
inline constexpr uint32_t kLocalSig = 0x04034B50;
inline constexpr uint32_t kSpanSig = 0x08074B50;

inline constexpr uint16_t kZip64ExtraTag = 0x0001;
inline constexpr uint16_t kUnicodePathTag = 0x7075;
inline constexpr uint16_t kUnicodeCommentTag = 0x6375;

inline constexpr int kEndSize = 22;
inline constexpr int kZip64LocatorSize = 20;
inline constexpr int kZip64EndSize = 56;
inline constexpr int kCentralSize = 46;
inline constexpr int kLocalSize = 30;
inline constexpr int kMaxComment = 65535;

inline uint16_t GetU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint64_t GetU64(const uint8_t* p) {
  return static_cast<uint64_t>(GetU32(p)) | (static_cast<uint64_t>(GetU32(p + 4)) << 32);
}

// The data of the first extra-field block with `tag`, walking blocks (tag, size,
// data) while more than four bytes remain. A block that does not end inside the
// field is no answer: its size is not trusted.
inline std::optional<std::span<const uint8_t>> FindExtraBlock(std::span<const uint8_t> extra,
                                                              uint16_t tag) {
  size_t pos = 0;
  while (extra.size() - pos > 4) {
    const uint16_t blockTag = GetU16(extra.data() + pos);
    const size_t blockSize = GetU16(extra.data() + pos + 2);
    const size_t dataStart = pos + 4;
    if (blockTag == tag) {
      if (blockSize > extra.size() - dataStart) return std::nullopt;
      return extra.subspan(dataStart, blockSize);
    }
    if (blockSize > extra.size() - dataStart) return std::nullopt;
    pos = dataStart + blockSize;
  }
  return std::nullopt;
}

}  // namespace norlo::zip
