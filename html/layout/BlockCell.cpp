/*
 * Stacks a block's items by giving each one a start at Y plus the heights returned before it,
 * while collecting the flow's needed width, content bottom and painted rows.
 */
#include "html/layout/BlockCell.h"

#include <algorithm>

#include "html/layout/Block.h"
#include "html/layout/Section.h"

namespace norlo {

int TBlockCell::DoLogicX(int X, int Y, int XRef, int YRef, int Width, int AHeight, int BlHt,
                         int& ScrollWidth, int& Curs) {
  YValue = Y;
  StartCurs = Curs;
  ScrollWidth = 0;
  TextWidth = 0;
  tcContentBot = 0;
  tcDrawTop = 990000;
  tcDrawBot = 0;
  int64_t sum = 0;
  const bool clips = Owner && Owner->ClipOverflow;
  for (const auto& item : *this) {
    int itemMax = 0;
    const int h = item->DrawLogic(X, AddCoord(Y, sum), XRef, YRef, Width, AHeight, BlHt, *IMgr,
                                  itemMax, Curs);
    sum += h;
    ScrollWidth = clips ? Width : std::max(ScrollWidth, itemMax);
    if (TSection* section = item->AsSection()) TextWidth = std::max(TextWidth, section->TextWidth);
    const TBlock* block = item->AsBlock();
    // An absolute or fixed block must not lengthen the content, so its bottom is skipped here,
    // though its painted rows still count below.
    if (!(block && block->IsAbsolute())) tcContentBot = std::max(tcContentBot, item->ContentBot);
    tcDrawTop = std::min(tcDrawTop, item->DrawTop);
    tcDrawBot = std::max(tcDrawBot, item->DrawBot);
  }
  Len = Curs - StartCurs;
  // The 64-bit sum is narrowed only here, so adding many tall items cannot overflow an int on the
  // way.
  CellHeight = ClampCoord(sum);
  return CellHeight;
}

}  // namespace norlo
