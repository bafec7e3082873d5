#pragma once
// One grid column as a col or colgroup element describes it.

#include <string>

#include "html/styles/StyleEnums.h"

namespace norlo {

struct TColObj {
  int colWidth = 0;  // pixels, or tenths of a percent when colAsPercent
  bool colAsPercent = false;
  std::u16string colAlign;  // lower-case text-align for the column's cells, empty if none
  AlignmentType colVAlign = ANone;
};

}  // namespace norlo
