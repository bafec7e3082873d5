#pragma once
// An SVG picture: the drawing kept as the renderer read it, with the size it
// gives itself, drawn into pixels at whatever size a page shows it. Shared
// between the picture cache and every element that shows it.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/Geometry.h"
#include "platform/Picture.h"
#include "platform/VectorPicture.h"

namespace norlo {

class TSvgImage {
 public:
  // Nullptr when the backend cannot read the document (the headless backend
  // reads none), when it is refused (see ConfineSvg), or when the size it
  // gives itself is empty or more than a picture may hold.
  static std::shared_ptr<const TSvgImage> Read(std::span<const std::uint8_t> Bytes);

  explicit TSvgImage(std::unique_ptr<platform::VectorPicture> Drawing);

  int Width() const { return FSize.width; }
  int Height() const { return FSize.height; }

  // The drawing in W x H pixels; when that is more than a picture may hold, in
  // the largest size of the same proportions that it may (the caller
  // stretches it). Nullptr for an empty size.
  std::shared_ptr<const platform::Picture> RasterAt(int W, int H) const;
  // The drawing at its own size, made once: backgrounds and list bullets.
  std::shared_ptr<const platform::Picture> Still() const;

  // The size RasterAt draws for W x H.
  static platform::Size FitToPictureLimits(int W, int H);

 private:
  std::unique_ptr<platform::VectorPicture> FDrawing;
  platform::Size FSize;
  mutable std::shared_ptr<const platform::Picture> FStill;
};

}  // namespace norlo
