// CRC-32 (the zip polynomial) over a byte run. The directory reader needs it
// to validate Unicode path blocks and does not link the inflate library.
#pragma once

#include <cstdint>
#include <span>

namespace norlo::zip {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

}  // namespace norlo::zip
