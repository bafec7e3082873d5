#pragma once
// Bounds on what a GIF may make us allocate, applied while it is read.

#include <cstdint>

namespace norlo {

struct TGifLimits {
  // Frames of one animation.
  int MaxFrames = 20000;
  // The animation measured as all frames side by side in a 24-bit bitmap,
  // rows padded to 4 bytes; half of it when the GIF has transparency (which
  // adds a mask). Larger animations are refused.
  std::int64_t MaxStripBytes = 200000000;
  std::int64_t MaxTransparentStripBytes = 100000000;
  // Palette indices of all frames together.
  std::int64_t MaxIndexBytes = 200000000;
  // Composed frames one animation keeps at a time (it always keeps the one
  // shown); the others are composed again when they are shown again.
  std::int64_t MaxComposedBytes = 16 * 1024 * 1024;

  // The strip size for a screen of Width x Height with Frames frames.
  static std::int64_t StripBytes(std::int64_t Width, std::int64_t Height, std::int64_t Frames) {
    const std::int64_t row = (Width * 3 * Frames + 3) / 4 * 4;
    return row * Height + 54;
  }
  bool StripFits(std::int64_t Width, std::int64_t Height, std::int64_t Frames,
                 bool Transparent) const {
    return StripBytes(Width, Height, Frames) <=
           (Transparent ? MaxTransparentStripBytes : MaxStripBytes);
  }
};

}  // namespace norlo
