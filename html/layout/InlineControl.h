#pragma once
// A form control standing in a text section as one character (#2). The text
// section sizes its lines around it and places it while it paints a line; the
// control itself (its platform window, its form, its value) lives above layout.

#include "html/core/TIDObject.h"
#include "html/styles/StyleEnums.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TInlineControl : public TIDObject {
 public:
  ~TInlineControl() override = default;

  int Pos = 0;      // position of its #2 in the section
  int FYValue = 0;  // document y of its line, recorded by layout
  AlignmentType FormAlign = ABottom;
  int HSpaceL = 0, HSpaceR = 0;  // space beside it: margins plus borders
  int VSpaceT = 1, VSpaceB = 1;  // space above and below it
  bool PercentWidth = false;
  bool ShowIt = false;  // placed by the last paint

  int GetYPosition() const override { return FYValue; }

  // The control's own size, without the space around it.
  virtual int ControlWidth() const = 0;
  virtual int ControlHeight() const = 0;
  // A control sized as a percentage takes its share of the width its line may use.
  virtual void TakeShareOf(int AvailableWidth) { (void)AvailableWidth; }
  // Pixels it sits lower than its alignment puts it (small boxes line up with text).
  virtual int PlaceShift() const { return 0; }
  // Shows the control with its top left corner at (X, Top), window coordinates.
  virtual void Place(platform::Canvas& Canvas, int X, int Top) = 0;
};

}  // namespace norlo
