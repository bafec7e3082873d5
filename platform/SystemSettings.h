#pragma once

#include "platform/Color.h"

namespace norlo::platform {

// User and display settings the engine reads.
class SystemSettings {
 public:
  virtual ~SystemSettings() = default;
  // Lines scrolled per wheel notch (3 unless the user set otherwise).
  virtual int WheelScrollLines() const = 0;
  // Logical pixels per inch of the screen: always 96 here, so that point sizes turn
  // into the same pixels everywhere.
  virtual int ScreenPixelsPerInch() const { return 96; }
  // Bits per pixel of the display: always true colour here, so palette paths stay off.
  virtual int DisplayColorDepth() const { return 24; }
  // Width of a vertical scroll bar (and height of a horizontal one) in pixels.
  virtual int ScrollBarSize() const = 0;
  virtual int DoubleClickMilliseconds() const = 0;
  // The desktop theme's colour for a system colour, as a plain RGB value (the
  // classic scheme unless the backend knows the desktop's own).
  virtual Color DesktopColor(SystemColor which) const {
    return ResolveColor(SystemColorValue(which));
  }
};

}  // namespace norlo::platform
