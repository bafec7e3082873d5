#pragma once
// The border ring between an outer and an inner rectangle, shared by blocks,
// inline elements and tables, and the three-dimensional frames of pictures
// and tables.

#include <array>

#include "html/styles/StyleEnums.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TSectionList;

// Per side, in the order left, top, right, bottom.
using SideColors = std::array<platform::Color, 4>;
using SideStyles = std::array<BorderStyleType, 4>;

// Paints the ring between Outer and Inner (window coordinates). Coordinates
// are limited to -200..5000 first, so a huge block never makes huge
// polygons. Background shows in the gaps of dashed, dotted and double sides.
void PaintBoxBorder(platform::Canvas& Canvas, const platform::Rect& Outer,
                    const platform::Rect& Inner, const SideColors& Colors, const SideStyles& Styles,
                    platform::Color Background, bool Print);

// Light and dark colours of a raised (or sunken) frame, per side.
SideColors FrameColors3D(const TSectionList& Root, bool Raised);
// A solid frame W pixels wide around (X1, Y1)-(X2, Y2) in raised or sunken colours.
void PaintFrame3D(const TSectionList& Root, platform::Canvas& Canvas, int X1, int Y1, int X2,
                  int Y2, bool Raised, int W);

}  // namespace norlo
