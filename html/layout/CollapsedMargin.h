#pragma once
// Vertical margins that meet with nothing between them (siblings, a block and
// its first or last child, the two edges of an empty block) become one margin:
// the largest positive one plus the most negative one. Keeping the two
// extremes instead of a running total makes the result the same whatever
// order the margins join in.

#include <algorithm>

#include "html/layout/LayoutMath.h"

namespace norlo {

struct CollapsedMargin {
  int Positive = 0;  // the largest positive margin of the set, 0 when none
  int Negative = 0;  // the most negative margin of the set, 0 when none

  static CollapsedMargin Of(int Margin) {
    CollapsedMargin m;
    if (Margin > 0)
      m.Positive = Margin;
    else
      m.Negative = Margin;
    return m;
  }

  void Add(const CollapsedMargin& Other) {
    Positive = std::max(Positive, Other.Positive);
    Negative = std::min(Negative, Other.Negative);
  }

  int Value() const { return AddCoord(Positive, Negative); }
};

}  // namespace norlo
