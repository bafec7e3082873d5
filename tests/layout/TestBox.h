#pragma once
// An object of fixed size standing in text as one character, for tests.

#include "html/layout/FloatingObj.h"
#include "platform/Canvas.h"

namespace norlo::test {

class TestBox : public TFloatingObj {
 public:
  TestBox(int W, int H, AlignmentType Horz = ANone) {
    ImageWidth = W;
    ImageHeight = H;
    HorzAlign = Horz;
    if (Horz != ANone) VertAlign = ANone;
  }
  void DrawLogic(TSectionList&, const TFontObj*, int, int) override { ++sized; }
  void Draw(platform::Canvas& Canvas, int X, int TopY, int, const TFontObj*) override {
    drawnX = X;
    drawnTop = TopY;
    Canvas.FrameRect(platform::Rect{X, TopY, X + ImageWidth, TopY + ImageHeight}, 0x123456);
  }
  int sized = 0;
  int drawnX = -1, drawnTop = -1;
};

}  // namespace norlo::test
