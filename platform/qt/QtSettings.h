#pragma once

#include "platform/SystemSettings.h"

namespace norlo::platform::qt {

// The desktop's settings as Qt reports them (wheel lines, scroll bar size, double-click
// time); pixels per inch stay 96.
class QtSettings : public SystemSettings {
 public:
  int WheelScrollLines() const override;
  int ScrollBarSize() const override;
  int DoubleClickMilliseconds() const override;
  // Window and WindowText are the palette's base and text (what text views use),
  // the buttons and highlight their palette roles; the rest the classic scheme.
  Color DesktopColor(SystemColor which) const override;
};

}  // namespace norlo::platform::qt
