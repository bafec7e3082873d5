/*
 * Stands in for a window: the driving methods update the plain state first and then pass the event
 * to the client through Dispatch, so an exception from the viewer does not reach the caller.
 * Without a client the state still changes and nothing is called. Calls from the viewer are only
 * stored or counted, to be read back later.
 */
#include "platform/headless/HeadlessViewerSurface.h"

namespace norlo::platform::headless {

HeadlessViewerSurface::HeadlessViewerSurface(int width, int height)
    : size_{width, height}, panel_{0, 0, width, height} {}

std::unique_ptr<FormControl> HeadlessViewerSurface::CreateFormControl(FormControlKind kind) {
  // The control gets a share of the control set, which therefore stays alive for as long as either
  // side holds it.
  auto control = std::make_unique<HeadlessFormControl>(kind, controls_);
  control->SetVisible(false);
  return control;
}

bool HeadlessViewerSurface::PointerOverSurface() const {
  // The pointer is relative to the paint surface, so only the panel's size counts, not its place
  // in the control. The initial pointer at -1, -1 lies outside.
  return Rect{0, 0, panel_.Width(), panel_.Height()}.Contains(pointer_);
}

void HeadlessViewerSurface::TakeFocus() {
  SetFocus(true);
}

void HeadlessViewerSurface::SetFocus(bool focused) {
  // Setting the same state again sends no second notification.
  if (focused == focused_) return;
  // Set before the client is told, so HasFocus() already gives the new state inside the handler.
  focused_ = focused;
  if (Client()) Dispatch([&] { Client()->SurfaceFocusChanged(focused); });
}

void HeadlessViewerSurface::Resize(int width, int height) {
  // Only the control size changes here; panel_ keeps its old bounds until SetPanelBounds is
  // called.
  size_ = Size{width, height};
  if (Client()) Dispatch([&] { Client()->SurfaceResized(); });
}

void HeadlessViewerSurface::MouseDown(MouseButton button, int x, int y, ShiftState shift) {
  pointer_ = Point{x, y};
  if (Client()) Dispatch([&] { Client()->SurfaceMouseDown(button, shift, x, y); });
}

void HeadlessViewerSurface::MouseMove(int x, int y, ShiftState shift) {
  pointer_ = Point{x, y};
  if (Client()) Dispatch([&] { Client()->SurfaceMouseMove(shift, x, y); });
}

void HeadlessViewerSurface::MouseUp(MouseButton button, int x, int y, ShiftState shift) {
  pointer_ = Point{x, y};
  if (Client()) Dispatch([&] { Client()->SurfaceMouseUp(button, shift, x, y); });
}

void HeadlessViewerSurface::DoubleClick(int x, int y, ShiftState shift) {
  pointer_ = Point{x, y};
  if (Client()) Dispatch([&] { Client()->SurfaceDoubleClick(shift, x, y); });
}

void HeadlessViewerSurface::KeyDown(ViewerKey key, ShiftState shift) {
  if (Client()) Dispatch([&] { Client()->SurfaceKeyDown(key, shift); });
}

bool HeadlessViewerSurface::TabKey(bool backwards) {
  // Stays false without a client or when the handler throws.
  bool taken = false;
  if (Client()) Dispatch([&] { taken = Client()->SurfaceTabKey(backwards); });
  return taken;
}

bool HeadlessViewerSurface::Wheel(int delta, ShiftState shift) {
  bool taken = false;
  // A wheel event carries no position of its own and uses the last pointer position.
  if (Client()) Dispatch([&] { taken = Client()->SurfaceWheel(delta, shift, pointer_); });
  return taken;
}

std::unique_ptr<RecordingCanvas> HeadlessViewerSurface::Paint() {
  return Paint(Rect{0, 0, panel_.Width(), panel_.Height()});
}

std::unique_ptr<RecordingCanvas> HeadlessViewerSurface::Paint(const Rect& clip) {
  // The canvas has the full panel size even for a small clip, so the client draws in the same
  // coordinates either way.
  auto canvas = std::make_unique<RecordingCanvas>(Rect{0, 0, panel_.Width(), panel_.Height()});
  canvas->IntersectClip(clip);
  canvas->Clear();
  if (Client()) Dispatch([&] { Client()->SurfacePaint(*canvas, clip); });
  return canvas;
}

// Leaves the cursor, focus, pointer and scroll bars as they are.
void HeadlessViewerSurface::ResetCounters() {
  invalidations_ = 0;
  updates_ = 0;
  scrolls_.clear();
}

}  // namespace norlo::platform::headless
