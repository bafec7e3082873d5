/*
 * Paints a background picture over a box, touching just the tiles that meet the band. Paint first
 * asks TileOf for the picture or an enlarged copy, then Origin for the first tile's place on each
 * axis. Repeating axes are moved back by whole tiles to cover the box from its start. The loops
 * work in 64-bit box coordinates and convert to canvas coordinates at the draw call.
 */
#include "html/layout/TiledBackground.h"

#include <algorithm>
#include <optional>

#include "html/layout/LayoutMath.h"
#include "platform/Canvas.h"

namespace norlo {

namespace {

// Where a background picture's first tile sits along one axis of a box of
// Extent pixels, for a picture of Size pixels.
int64_t Origin(const PositionRec& R, int64_t Extent, int64_t Size, bool Horizontal) {
  int64_t o = 0;
  switch (R.PosType) {
    case pTop:
    case pLeft: o = 0; break;
    case pCenter: o = Extent / 2 - Size / 2; break;
    case pBottom: o = Horizontal ? 0 : Extent - Size; break;
    case pRight: o = Horizontal ? Extent - Size : 0; break;
    // A percentage applies to the space left over, so 0 is flush at the start and 100 flush at the
    // end. A picture of 50 in a box of 200 at 50 percent starts at 75.
    case PPercent: o = (Extent - Size) * R.Value / 100; break;
    case pDim: o = R.Value; break;
  }
  // The limits are the places where the picture is just out of sight before or behind the box.
  return std::clamp<int64_t>(o, -Size, Extent);
}

}  // namespace

const platform::Picture& TTiledBackground::TileOf(const platform::Picture& Pic, bool RepX,
                                                  bool RepY) {
  if (!((RepX && Pic.Width() < 64) || (RepY && Pic.Height() < 64))) return Pic;
  // Rounds up to whole copies that reach at least 64 pixels: a width of 10 gives 7 copies, 70
  // pixels. The width must not be 0, which Paint ensures by returning early for an empty picture.
  const int fx = RepX ? std::max(1, (64 + Pic.Width() - 1) / Pic.Width()) : 1;
  const int fy = RepY ? std::max(1, (64 + Pic.Height() - 1) / Pic.Height()) : 1;
  if (!FTile || FTileSource != &Pic || FTile->Width() != Pic.Width() * fx ||
      FTile->Height() != Pic.Height() * fy) {
    FTile.reset();
    FTileSource = &Pic;
    std::optional<platform::Picture> tile =
        platform::Picture::Create(Pic.Width() * fx, Pic.Height() * fy, 0);
    // If the larger tile cannot be made, the original is drawn instead, with the same look but
    // more draw calls.
    if (!tile) return Pic;
    if (Pic.HasMask()) tile->EnableMask();
    for (int y = 0; y < tile->Height(); ++y)
      for (int x = 0; x < tile->Width(); ++x) {
        tile->SetPixel(x, y, Pic.Pixel(x % Pic.Width(), y % Pic.Height()));
        if (Pic.HasMask()) tile->SetMasked(x, y, Pic.IsMasked(x % Pic.Width(), y % Pic.Height()));
      }
    FTile = std::make_unique<platform::Picture>(std::move(*tile));
  }
  return *FTile;
}

void TTiledBackground::Paint(platform::Canvas& Canvas, const platform::Picture& Picture,
                             const PtPositionRec& Position, const platform::Rect& Box,
                             int64_t BoxHeight, const platform::Rect& Band) {
  if (Picture.IsEmpty() || Band.IsEmpty()) return;
  const bool repX = Position[0].RepeatD, repY = Position[1].RepeatD;
  const platform::Picture& pic = TileOf(Picture, repX, repY);
  const int64_t W = Box.Width();
  const int64_t IW = pic.Width(), IH = pic.Height();
  // The place is worked out from the original picture's size; the enlarged tile's would shift
  // centred and end-aligned pictures.
  int64_t X0 = Origin(Position[0], W, Picture.Width(), true);
  int64_t Y0 = Origin(Position[1], BoxHeight, Picture.Height(), false);
  // Steps back by whole tiles until the start is at or before 0, which keeps the pattern in phase.
  // With a tile of 64, a start of 130 goes back three tiles to -62.
  if (repX) X0 = X0 > 0 ? X0 - ((X0 + IW - 1) / IW) * IW : X0;
  if (repY) Y0 = Y0 > 0 ? Y0 - ((Y0 + IH - 1) / IH) * IH : Y0;
  // Box coordinates of the band.
  const int64_t bandTop = int64_t{Band.top} - Box.top;
  const int64_t bandBottom = int64_t{Band.bottom} - Box.top;
  int64_t yStart = Y0, yEnd = Y0 + IH;
  if (repY) {
    // Jumps straight to the row that holds the band's top, so a tall box costs nothing above it.
    // With Y0 0, height 64 and bandTop 1000 the first row is at 960.
    if (bandTop > Y0) yStart = Y0 + ((bandTop - Y0) / IH) * IH;
    yEnd = bandBottom;
  }
  const int64_t xStart = X0, xEnd = repX ? W : X0 + IW;
  const platform::PictureDrawMode mode =
      pic.HasMask() ? platform::PictureDrawMode::Masked
                    : (pic.HasTransparentAlpha() ? platform::PictureDrawMode::Alpha
                                                 : platform::PictureDrawMode::Opaque);
  Canvas.SaveClip();
  // Tiles are drawn whole, so the clip cuts off what sticks out of the band.
  Canvas.IntersectClip(Band);
  for (int64_t ty = yStart; ty < yEnd && ty < bandBottom; ty += IH) {
    if (ty + IH <= bandTop) continue;
    for (int64_t tx = xStart; tx < xEnd && tx < W; tx += IW) {
      if (tx + IW <= 0) continue;
      Canvas.DrawPicture(pic, platform::Point{ClampCoord(Box.left + tx), ClampCoord(Box.top + ty)},
                         mode);
    }
  }
  Canvas.RestoreClip();
}

}  // namespace norlo
