#pragma once
// A background picture laid over a box as its position and repeat say, drawn
// only where the painted band meets it. Small repeating pictures are
// replicated once into a larger tile, so that a one-pixel stripe does not cost
// one draw per pixel; the tile is kept for the next paint.

#include <cstdint>
#include <memory>

#include "html/styles/PositionRec.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TTiledBackground {
 public:
  // Box: the box's left, top and right on the canvas; BoxHeight its whole
  // height (its bottom may lie far below the band); Band: what is painted.
  void Paint(platform::Canvas& Canvas, const platform::Picture& Picture,
             const PtPositionRec& Position, const platform::Rect& Box, std::int64_t BoxHeight,
             const platform::Rect& Band);

 private:
  const platform::Picture& TileOf(const platform::Picture& Picture, bool RepeatX, bool RepeatY);

  std::unique_ptr<platform::Picture> FTile;
  const platform::Picture* FTileSource = nullptr;
};

}  // namespace norlo
