#pragma once
// What kind of picture some bytes hold, from their first bytes.

#include <cstdint>
#include <span>

namespace norlo {

enum class TImageKind { None, Gif87, Gif89, Bmp, Png, Jpeg, Svg };

// SVG is told by its text: an XML or svg start tag after blanks (and a byte
// order mark), within the first kilobyte.
TImageKind DetectImageKind(std::span<const std::uint8_t> Bytes);

}  // namespace norlo
