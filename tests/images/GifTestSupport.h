#pragma once
// Decoding helpers for the GIF tests: bytes of a written GIF, and the colour a
// frame index stands for.

#include <cstdint>
#include <span>
#include <string>

#include "platform/Picture.h"

namespace norlo::test {

inline std::span<const std::uint8_t> Bytes(const std::string& S) {
  return {reinterpret_cast<const std::uint8_t*>(S.data()), S.size()};
}

// 0xRRGGBB as the opaque pixel of a decoded picture.
inline std::uint32_t PixelOf(std::uint32_t Rgb) {
  const std::uint32_t color = ((Rgb >> 16) & 0xFF) | (Rgb & 0xFF00) | ((Rgb & 0xFF) << 16);
  return platform::Picture::MakePixel(color);
}

}  // namespace norlo::test
