#pragma once

#include <functional>

#include "platform/Geometry.h"

namespace norlo::platform {

// A scroll bar beside a viewer. The state lives here, so both backends clamp alike:
// with page size P and maximum M the position runs from 0 to M - P + 1 (never below 0).
// A backend mirrors the state on its own widget in Apply() and reports the user's moves
// through UserScrolled().
class ScrollBar {
 public:
  virtual ~ScrollBar() = default;

  // Raised when the user moves the bar, before the bar takes the new position; the
  // handler may limit the position further.
  std::function<void(int& newPosition)> OnScroll;

  bool IsVisible() const { return visible_; }
  bool IsEnabled() const { return enabled_; }
  const Rect& Bounds() const { return bounds_; }
  int PageSize() const { return pageSize_; }
  int Maximum() const { return maximum_; }
  int Position() const { return position_; }
  int SmallChange() const { return smallChange_; }
  int LargeChange() const { return largeChange_; }
  // The largest position the bar allows.
  int PositionLimit() const;

  void SetVisible(bool visible);
  void SetEnabled(bool enabled);
  void SetBounds(const Rect& bounds);
  void SetSmallChange(int change);
  void SetLargeChange(int change);
  // Sets page size and maximum together; the bar never sees a page larger than its
  // range on the way, so the position is not clamped by a passing state.
  void SetPageAndMaximum(int pageSize, int maximum);
  // Clamped to 0 .. PositionLimit().
  void SetPosition(int position);

  // The user moved the bar to `position` (clamped): OnScroll, then the new position.
  void UserScrolled(int position);

 protected:
  virtual void Apply() {}

 private:
  int Clamp(int position) const;

  bool visible_ = false;
  bool enabled_ = true;
  Rect bounds_;
  int pageSize_ = 1;
  int maximum_ = 100;
  int position_ = 0;
  int smallChange_ = 1;
  int largeChange_ = 1;
};

}  // namespace norlo::platform
