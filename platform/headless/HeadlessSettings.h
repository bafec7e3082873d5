#pragma once

#include "platform/SystemSettings.h"

namespace norlo::platform::headless {

// Fixed settings: 3 wheel lines, 96 pixels per inch, 16-pixel scroll bars, 500 ms
// double clicks. Tests may change the wheel lines.
class HeadlessSettings : public SystemSettings {
 public:
  int WheelScrollLines() const override { return wheelLines_; }
  int ScrollBarSize() const override { return 16; }
  int DoubleClickMilliseconds() const override { return 500; }
  void SetWheelScrollLines(int lines) { wheelLines_ = lines; }

 private:
  int wheelLines_ = 3;
};

}  // namespace norlo::platform::headless
