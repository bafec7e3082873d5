#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/ScrollBar.h"

namespace norlo::platform {

class EmbeddedPanel;
class FormControl;
enum class FormControlKind;

enum class MouseButton { Left, Right, Middle };

// Modifier keys and mouse buttons held during an input event.
enum ShiftFlag : unsigned {
  kShiftKey = 1u << 0,
  kAltKey = 1u << 1,
  kCtrlKey = 1u << 2,
  kLeftButton = 1u << 3,
  kRightButton = 1u << 4,
  kMiddleButton = 1u << 5,
};
using ShiftState = unsigned;
// Only the keyboard modifiers of a shift state.
constexpr ShiftState KeyModifiers(ShiftState s) {
  return s & (kShiftKey | kAltKey | kCtrlKey);
}

// The keys a viewer acts on; everything else arrives as Other.
// The letters A and C and Insert arrive for the copy and select-all shortcuts.
enum class ViewerKey {
  Other,
  Space,
  PageUp,
  PageDown,
  End,
  Home,
  Left,
  Up,
  Right,
  Down,
  A,
  C,
  Insert,
  Enter
};

// The cursors a viewer shows over its paint surface.
enum class ViewerCursor { Arrow, IBeam, Hand, UpDown, UpOnly, DownOnly };

// What a viewer does with the input of its host surface. Coordinates are relative to
// the paint surface.
class ViewerSurfaceClient {
 public:
  virtual ~ViewerSurfaceClient() = default;
  // Paint the part `clip` of the surface on `canvas` (an off-screen canvas in surface
  // coordinates; the backend shows it afterwards).
  virtual void SurfacePaint(Canvas& canvas, const Rect& clip) = 0;
  virtual void SurfaceMouseDown(MouseButton button, ShiftState shift, int x, int y) = 0;
  virtual void SurfaceMouseMove(ShiftState shift, int x, int y) = 0;
  virtual void SurfaceMouseUp(MouseButton button, ShiftState shift, int x, int y) = 0;
  virtual void SurfaceDoubleClick(ShiftState shift, int x, int y) = 0;
  virtual void SurfaceKeyDown(ViewerKey key, ShiftState shift) = 0;
  // Tab (backwards: Shift+Tab) while the surface has the focus; true when the
  // client used it (moved its own focus), false to let the focus move on.
  virtual bool SurfaceTabKey(bool backwards) {
    (void)backwards;
    return false;
  }
  // `delta` in eighths of a degree (120 per notch, positive away from the user).
  // Returns whether the wheel was taken.
  virtual bool SurfaceWheel(int delta, ShiftState shift, Point at) = 0;
  // The whole control changed size.
  virtual void SurfaceResized() = 0;
  virtual void SurfaceFocusChanged(bool focused) = 0;
};

// The window a viewer lives in: the control with an optional one-pixel border frame,
// the paint surface inside it and two scroll bars. The viewer places the paint surface
// and the bars; the backend delivers input to the client and paints on request.
//
// Backends deliver every event through Dispatch(), which keeps exceptions from reaching
// the event loop: an error that escapes a handler is shown in a message box and the
// program goes on.
class ViewerSurface {
 public:
  virtual ~ViewerSurface() = default;

  void SetClient(ViewerSurfaceClient* client) { client_ = client; }
  ViewerSurfaceClient* Client() const { return client_; }

  // Size of the whole control.
  virtual Size ControlSize() const = 0;
  // Where the paint surface lies inside the control.
  virtual void SetPanelBounds(const Rect& bounds) = 0;
  virtual Rect PanelBounds() const = 0;
  // The frame: shown as a one-pixel line all round, 0 or 2 pixels together.
  virtual void SetBorderVisible(bool visible) = 0;
  virtual bool BorderVisible() const = 0;
  int BorderWidth() const { return BorderVisible() ? 2 : 0; }

  // The paint surface repaints later.
  virtual void Invalidate() = 0;
  // Moves the surface's pixels by dy and repaints only the strip uncovered.
  virtual void ScrollContents(int dy) = 0;
  // Runs a pending repaint now.
  virtual void Update() = 0;

  virtual void SetCursor(ViewerCursor cursor) = 0;
  virtual ViewerCursor CurrentCursor() const = 0;
  // Where the pointer is, relative to the paint surface, and whether it is over it.
  virtual Point PointerPosition() const = 0;
  virtual bool PointerOverSurface() const = 0;

  virtual bool HasFocus() const = 0;
  virtual void TakeFocus() = 0;

  virtual ScrollBar& VerticalBar() = 0;
  virtual ScrollBar& HorizontalBar() = 0;

  // A canvas for measuring text during layout (nothing drawn on it shows).
  virtual Canvas& MeasureCanvas() = 0;

  // A form control on the paint surface, hidden at first. A surface without windows
  // of its own gives one that is plain state.
  virtual std::unique_ptr<FormControl> CreateFormControl(FormControlKind kind);
  // An embedded panel on the paint surface, hidden at first; plain state on a
  // surface without windows of its own.
  virtual std::unique_ptr<EmbeddedPanel> CreateEmbeddedPanel();
  // The order in which Tab moves through the surface's controls.
  virtual void SetTabOrder(const std::vector<FormControl*>& order) { (void)order; }

 protected:
  // Runs an event handler; an exception that escapes it is shown and swallowed.
  template <class F>
  void Dispatch(F&& handler) {
    try {
      handler();
    } catch (const std::exception& error) {
      ReportEventError(error.what());
    } catch (...) {
      ReportEventError("Unknown error");
    }
  }

 public:
  // Shows an error that escaped an event handler in a message box.
  static void ReportEventError(const char* what);

 private:
  ViewerSurfaceClient* client_ = nullptr;
};

}  // namespace norlo::platform
