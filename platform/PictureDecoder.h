#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/Picture.h"
#include "platform/VectorPicture.h"

namespace norlo::platform {

// Decodes BMP, JPEG and PNG pictures from memory (GIF is the engine's own). The size
// limits of Picture apply before any pixel memory is allocated; a broken, truncated or
// oversized picture gives nullopt, never a crash. The result has alpha 255 except where
// the file itself carries alpha (PNG, 32-bit BMP).
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;
  virtual std::optional<Picture> Decode(std::span<const std::uint8_t> bytes) = 0;

  // Reads an SVG document into a drawing; nullptr when it cannot be read, or when the
  // backend draws no vector pictures (the default). The bytes are used as they are: the
  // caller removes references to anything outside them first.
  virtual std::unique_ptr<VectorPicture> DecodeVector(std::span<const std::uint8_t> bytes) {
    (void)bytes;
    return nullptr;
  }
};

}  // namespace norlo::platform
