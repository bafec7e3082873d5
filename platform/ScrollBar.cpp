/*
 * Keeps the scroll position within the range that page size and maximum allow, and calls Apply
 * after each change so that a backend can mirror the finished state.
 */
#include "platform/ScrollBar.h"

#include <algorithm>

namespace norlo::platform {

int ScrollBar::PositionLimit() const {
  // Maximum 100 with page size 10 gives 91; a page larger than the range gives 0.
  const long long limit = static_cast<long long>(maximum_) - pageSize_ + 1;
  return static_cast<int>(std::clamp<long long>(limit, 0, maximum_ < 0 ? 0 : maximum_));
}

int ScrollBar::Clamp(int position) const {
  return std::clamp(position, 0, PositionLimit());
}

void ScrollBar::SetVisible(bool visible) {
  visible_ = visible;
  Apply();
}

void ScrollBar::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Apply();
}

void ScrollBar::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  Apply();
}

void ScrollBar::SetSmallChange(int change) {
  smallChange_ = std::max(change, 1);
  Apply();
}

void ScrollBar::SetLargeChange(int change) {
  largeChange_ = std::max(change, 1);
  Apply();
}

void ScrollBar::SetPageAndMaximum(int pageSize, int maximum) {
  pageSize_ = std::max(pageSize, 1);
  maximum_ = std::max(maximum, 0);
  position_ = Clamp(position_);
  Apply();
}

void ScrollBar::SetPosition(int position) {
  position_ = Clamp(position);
  Apply();
}

void ScrollBar::UserScrolled(int position) {
  int clamped = Clamp(position);
  if (OnScroll) OnScroll(clamped);
  // The handler received the value by reference and may have written anything or changed the
  // range, so it is clamped again.
  position_ = Clamp(clamped);
  Apply();
}

}  // namespace norlo::platform
