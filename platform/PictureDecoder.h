#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/Picture.h"

namespace norlo::platform {

// Decodes BMP, JPEG and PNG pictures from memory (GIF is the engine's own). The size
// limits of Picture apply before any pixel memory is allocated; a broken, truncated or
// oversized picture gives nullopt, never a crash. The result has alpha 255 except where
// the file itself carries alpha (PNG, 32-bit BMP).
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  virtual std::optional<Picture> Decode(std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace norlo::platform
