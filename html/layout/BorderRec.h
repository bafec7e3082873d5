#pragma once
// One piece of an inline element's border on one line.

#include "html/styles/BoxValueArrays.h"
#include "platform/Geometry.h"

namespace norlo {

struct BorderRec {
  int BStart = 0;  // character positions in the section
  int BEnd = 0;
  bool OpenStart = false;  // the element began on an earlier line: no left border
  bool OpenEnd = false;    // it continues on a later line: no right border
  bool HasRight = false;   // the right edge was reached while measuring
  bool Measured = false;   // the left edge was reached while measuring
  platform::Rect BRect;    // content of the piece: x from the section's origin, document y
  TMarginArray MargArray;
};

}  // namespace norlo
