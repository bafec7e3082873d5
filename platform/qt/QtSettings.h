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
};

}  // namespace norlo::platform::qt
