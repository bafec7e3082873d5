#pragma once
// Where a background picture sits along one axis, and both axes together.

#include <array>
#include <cstdint>

namespace norlo {

enum BgPositionType { pTop, pCenter, pBottom, pLeft, pRight, PPercent, pDim };

struct PositionRec {
  BgPositionType PosType = pDim;
  int32_t Value = 0;    // a percentage for PPercent, pixels for pDim
  bool RepeatD = true;  // the picture repeats along this axis
  bool Fixed = false;   // the background does not scroll
};

// [0] horizontal, [1] vertical.
using PtPositionRec = std::array<PositionRec, 2>;

}  // namespace norlo
