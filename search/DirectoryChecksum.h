#pragma once

#include <cstdint>
#include <optional>

#include "platform/SafeFile.h"

namespace norlo::search {

// A checksum of a zip archive's central directory and its end record: every
// member's name, sizes, CRC and place, so that two archives with the same
// checksum and size hold the same members, wherever they lie and whenever
// they were copied. An archive whose end record is not found (or a zip64
// one, whose directory the end record does not place) is summed over its
// last 64 KiB instead, which holds that record. Nothing when the file
// cannot be read. Reads at most MaxDirectoryBytes.
inline constexpr std::uint64_t MaxDirectoryBytes = 64u << 20;
std::optional<std::uint64_t> DirectoryChecksum(platform::SafeFile& Archive);

}  // namespace norlo::search
