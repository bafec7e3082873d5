#include "platform/Region.h"

namespace norlo::platform {

Region::Region(const Rect& rect) {
  if (!rect.IsEmpty()) rects_.push_back(rect);
}

Rect Region::Bounds() const {
  Rect bounds;
  for (const Rect& r : rects_) bounds = bounds.Union(r);
  return bounds;
}

bool Region::Contains(Point p) const {
  for (const Rect& r : rects_) {
    if (r.Contains(p)) return true;
  }
  return false;
}

bool Region::Intersects(const Rect& rect) const {
  for (const Rect& r : rects_) {
    if (r.Intersects(rect)) return true;
  }
  return false;
}

void Region::Intersect(const Rect& rect) {
  std::vector<Rect> kept;
  for (const Rect& r : rects_) {
    const Rect part = r.Intersection(rect);
    if (!part.IsEmpty()) kept.push_back(part);
  }
  rects_ = std::move(kept);
}

void Region::Exclude(const Rect& cut) {
  if (cut.IsEmpty()) return;
  std::vector<Rect> kept;
  for (const Rect& r : rects_) {
    const Rect hole = r.Intersection(cut);
    if (hole.IsEmpty()) {
      kept.push_back(r);
      continue;
    }
    // Up to four pieces around the hole: full-width bands above and below, then the
    // parts left and right of it.
    const Rect pieces[] = {
        {r.left, r.top, r.right, hole.top},
        {r.left, hole.bottom, r.right, r.bottom},
        {r.left, hole.top, hole.left, hole.bottom},
        {hole.right, hole.top, r.right, hole.bottom},
    };
    for (const Rect& piece : pieces) {
      if (!piece.IsEmpty()) kept.push_back(piece);
    }
  }
  rects_ = std::move(kept);
}

long long Region::Area() const {
  long long area = 0;
  for (const Rect& r : rects_) area += static_cast<long long>(r.Width()) * r.Height();
  return area;
}

bool Region::SameArea(const Region& other) const {
  // Disjoint sets are equal when each covers the other completely: the area of the
  // intersection equals both areas.
  long long common = 0;
  for (const Rect& a : rects_) {
    for (const Rect& b : other.rects_) {
      const Rect both = a.Intersection(b);
      common += static_cast<long long>(both.Width()) * both.Height();
    }
  }
  return common == Area() && common == other.Area();
}

}  // namespace norlo::platform
