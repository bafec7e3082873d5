#pragma once

#include "platform/PictureDecoder.h"

namespace norlo::platform::qt {

// BMP, JPEG and PNG through Qt's image readers. The header's size is checked against
// Picture's limits before any pixels are read, and Qt's own allocation limit is set as a
// second guard. GIF and anything unknown give nullopt (GIF is decoded by the engine).
class QtPictureDecoder : public PictureDecoder {
 public:
  QtPictureDecoder();
  std::optional<Picture> Decode(std::span<const std::uint8_t> bytes) override;
  // SVG through Qt's SVG renderer.
  std::unique_ptr<VectorPicture> DecodeVector(std::span<const std::uint8_t> bytes) override;
};

}  // namespace norlo::platform::qt
