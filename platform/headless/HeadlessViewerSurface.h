#pragma once

#include <memory>
#include <vector>

#include "platform/ViewerSurface.h"
#include "platform/headless/HeadlessFormControl.h"
#include "platform/headless/RecordingCanvas.h"

namespace norlo::platform::headless {

// A viewer's window as plain state: tests set its size, move the pointer, press keys
// and buttons, and read back what the viewer did (invalidations, pixel scrolls, the
// cursor, the bars). Painting runs only when the test asks for it.
class HeadlessViewerSurface : public ViewerSurface {
 public:
  HeadlessViewerSurface(int width, int height);

  Size ControlSize() const override { return size_; }
  void SetPanelBounds(const Rect& bounds) override { panel_ = bounds; }
  Rect PanelBounds() const override { return panel_; }
  void SetBorderVisible(bool visible) override { border_ = visible; }
  bool BorderVisible() const override { return border_; }
  void Invalidate() override { ++invalidations_; }
  void ScrollContents(int dy) override { scrolls_.push_back(dy); }
  void Update() override { ++updates_; }
  void SetCursor(ViewerCursor cursor) override { cursor_ = cursor; }
  ViewerCursor CurrentCursor() const override { return cursor_; }
  Point PointerPosition() const override { return pointer_; }
  bool PointerOverSurface() const override;
  bool HasFocus() const override { return focused_; }
  void TakeFocus() override;
  ScrollBar& VerticalBar() override { return vbar_; }
  ScrollBar& HorizontalBar() override { return hbar_; }
  Canvas& MeasureCanvas() override { return measure_; }
  std::unique_ptr<FormControl> CreateFormControl(FormControlKind kind) override;
  void SetTabOrder(const std::vector<FormControl*>& order) override { controls_->tabOrder = order; }

  // --- the form controls on it -------------------------------------------------------
  // Alive ones, in creation order.
  const std::vector<HeadlessFormControl*>& FormControls() const { return controls_->controls; }
  HeadlessFormControl* FocusedControl() const { return controls_->focused; }
  const std::vector<FormControl*>& TabOrder() const { return controls_->tabOrder; }

  // --- driving it ----------------------------------------------------------------------
  void Resize(int width, int height);
  // Input at paint-surface coordinates; each also moves the pointer there.
  void MouseDown(MouseButton button, int x, int y, ShiftState shift = 0);
  void MouseMove(int x, int y, ShiftState shift = 0);
  void MouseUp(MouseButton button, int x, int y, ShiftState shift = 0);
  // The second press of a left double click (after a press and a release).
  void DoubleClick(int x, int y, ShiftState shift = 0);
  void KeyDown(ViewerKey key, ShiftState shift = 0);
  // Tab (backwards: Shift+Tab); true when the client used it.
  bool TabKey(bool backwards = false);
  bool Wheel(int delta, ShiftState shift = 0);
  void SetFocus(bool focused);
  // Moves the pointer without an event (as when it leaves the window).
  void SetPointer(Point p) { pointer_ = p; }
  // Paints the whole paint surface (or `clip`) now and returns what was drawn.
  std::unique_ptr<RecordingCanvas> Paint();
  std::unique_ptr<RecordingCanvas> Paint(const Rect& clip);

  // --- what the viewer did ---------------------------------------------------------
  int Invalidations() const { return invalidations_; }
  int Updates() const { return updates_; }
  const std::vector<int>& PixelScrolls() const { return scrolls_; }
  void ResetCounters();

 private:
  Size size_;
  Rect panel_;
  bool border_ = false;
  bool focused_ = false;
  ViewerCursor cursor_ = ViewerCursor::Arrow;
  Point pointer_{-1, -1};
  int invalidations_ = 0;
  int updates_ = 0;
  std::vector<int> scrolls_;
  ScrollBar vbar_;
  ScrollBar hbar_;
  RecordingCanvas measure_{0, 0};
  std::shared_ptr<HeadlessControlSet> controls_ = std::make_shared<HeadlessControlSet>();
};

}  // namespace norlo::platform::headless
