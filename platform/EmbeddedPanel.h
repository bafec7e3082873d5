#pragma once
// A windowed panel on a viewer's paint surface that the program fills with
// controls of its own: an object element the program offered to show. The
// page only sizes, places, colours and shows it; what is inside is the
// program's.

#include "platform/Color.h"
#include "platform/Geometry.h"

namespace norlo::platform {

class EmbeddedPanel {
 public:
  EmbeddedPanel() = default;
  virtual ~EmbeddedPanel() = default;
  EmbeddedPanel(const EmbeddedPanel&) = delete;
  EmbeddedPanel& operator=(const EmbeddedPanel&) = delete;

  // In paint-surface coordinates (page pixels).
  virtual void SetBounds(const Rect& bounds) { bounds_ = bounds; }
  Rect Bounds() const { return bounds_; }
  virtual void SetVisible(bool visible) { visible_ = visible; }
  bool Visible() const { return visible_; }
  virtual void SetColor(Color color) { color_ = color; }
  Color PanelColor() const { return color_; }
  // The backend's own window, for the program to put its controls in (a
  // QWidget on the Qt backend); nullptr where panels are plain state.
  virtual void* NativeWindow() const { return nullptr; }

 private:
  Rect bounds_{};
  bool visible_ = true;
  Color color_ = kColorNone;
};

}  // namespace norlo::platform
