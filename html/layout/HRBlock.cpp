/*
 * Sizes a horizontal rule's block and turns its alignment into a left margin, keeping a plain
 * pointer to the rule that SetRule hands over to the cell.
 */
#include "html/layout/HRBlock.h"

#include <algorithm>

#include "html/layout/SectionList.h"

namespace norlo {

using P = PropIndices;

void THRBlock::SetRule(std::unique_ptr<THorzLine> Rule) {
  // The pointer and the alignment are taken before the move, which leaves Rule null.
  MyHRule = Rule.get();
  Align = Rule->Align;
  MyCell->Add(std::move(Rule), 0);
}

int THRBlock::FindWidth(int AWidth, int, int) {
  if (IsAbsolute()) Align = Left;
  auto val = [](int v) { return v == AutoLength ? 0 : v; };
  const int64_t available = int64_t{AWidth} - val(M(P::MarginLeft)) - val(M(P::MarginRight)) -
                            M(P::PaddingLeft) - M(P::PaddingRight) - M(P::BorderLeftWidth) -
                            M(P::BorderRightWidth);
  int64_t W = M(P::Width) == AutoLength ? 0 : M(P::Width);
  const bool unspecified = W < 1;
  if (unspecified || W >= available) W = (unspecified && available <= 14) ? 15 : available;
  W = std::max<int64_t>(0, W);
  MargArray[P::Width] = ClampCoord(W);
  if (M(P::MarginLeft) == AutoLength) MargArray[P::MarginLeft] = 0;
  if (M(P::MarginRight) == AutoLength) MargArray[P::MarginRight] = 0;
  // Automatic margins are 0 by now, so the spare width goes to the left margin: with 500 available
  // and W at 200, Centered adds 150 and Right 300.
  if (Align != Left) {
    const int64_t E = available - W;
    if (E > 0)
      MargArray[P::MarginLeft] = ClampCoord(M(P::MarginLeft) + (Align == Centered ? E / 2 : E));
  }
  if (MyHRule && !FParentSectionList->IsCopy && M(P::Height) >= 1)
    MyHRule->VSize = std::min(M(P::Height), LengthLimit);
  ClipOverflow = false;
  return ClampCoord(W);
}

}  // namespace norlo
