#pragma once

#include <vector>

#include "platform/Geometry.h"

namespace norlo::platform {

// A set of pixels as disjoint rectangles: the clip region of a canvas. Small by design
// (clips are a few rectangles), with exact set arithmetic.
class Region {
 public:
  Region() = default;
  explicit Region(const Rect& rect);

  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<Rect>& Rects() const { return rects_; }
  Rect Bounds() const;
  bool Contains(Point p) const;
  // Whether any pixel of rect lies in the region.
  bool Intersects(const Rect& rect) const;

  void Intersect(const Rect& rect);
  void Exclude(const Rect& rect);

  // Same set of pixels, whatever the split into rectangles.
  bool SameArea(const Region& other) const;
  long long Area() const;

 private:
  std::vector<Rect> rects_;
};

}  // namespace norlo::platform
