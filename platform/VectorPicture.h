#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace norlo::platform {

// A drawing kept as its description (an SVG document) rather than as pixels, so that it
// can be drawn sharp at whatever size a page gives it.
class VectorPicture {
 public:
  virtual ~VectorPicture() = default;

  // The size the drawing gives itself in pixels: its width and height, else its view box.
  // May be empty or larger than Picture accepts; callers check before rendering.
  virtual Size DefaultSize() const = 0;

  // The drawing scaled into width x height, keeping its proportions and centred, on a
  // transparent ground (alpha where it draws nothing). Nullopt when the size is not one
  // Picture accepts: that is checked before any pixel memory is taken.
  virtual std::optional<Picture> Render(int width, int height) const = 0;
};

}  // namespace norlo::platform
