/*
 * Gives a flow its own float manager and resets that manager to the flow's left edge before the
 * items are placed or painted. Layout itself goes to the block formatting context.
 */
#include "html/layout/Cell.h"

#include <algorithm>

#include "html/layout/BlockFormattingContext.h"

namespace norlo {

TCell::TCell(TSectionList* AMasterList, std::u16string AOwnersTag)
    : TCellBasic(AMasterList, std::move(AOwnersTag), nullptr),
      FOwnIMgr(std::make_unique<TIndentManager>()) {
  // The base class walks its items through this pointer, which the cell keeps alive by owning the
  // manager.
  IMgr = FOwnIMgr.get();
}

int TCell::DoLogic(int Y, int Width, int AHeight, int BlHt, int& ScrollWidth, int& Curs) {
  return BlockFormattingContext::LayOutIndependentFlow(*this, Y, Width, AHeight, BlHt, ScrollWidth,
                                                       Curs);
}

void TCell::Place(int X, int Y, int XRef, int YRef) {
  // The flow's floats stand from its left edge, as when it paints.
  IMgr->Reset(X, AddCoord(X, IMgr->Width));
  DrawYY = Y;
  TCellBasic::Place(X, Y, XRef, YRef);
}

int TCell::Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X, int Y,
                int XRef, int YRef) {
  // Painting may use another X than placing did, so the bands are set again.
  IMgr->Reset(X, AddCoord(X, IMgr->Width));
  IMgr->ClipWidth = ClipWidth;
  return TCellBasic::Draw(Canvas, ARect, ClipWidth, X, Y, XRef, YRef);
}

}  // namespace norlo
