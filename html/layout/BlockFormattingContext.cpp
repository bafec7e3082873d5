/*
 * Stacks a flow's items vertically and derives height, needed width and character count from what
 * their DrawLogic calls report. A block's flow is laid out in the indent manager as it stands; an
 * independent flow resets its manager first and counts hanging floats in its height. Curs passes
 * through the items in order, so each starts at the character where the one before ended.
 */
#include "html/layout/BlockFormattingContext.h"

#include <algorithm>

#include "html/layout/Block.h"
#include "html/layout/BlockCell.h"
#include "html/layout/Cell.h"
#include "html/layout/Section.h"

namespace norlo {

int BlockFormattingContext::LayOutBlockFlow(TBlockCell& Flow, int X, int Y, int XRef, int YRef,
                                            int Width, int AHeight, int BlHt, int& ScrollWidth,
                                            int& Curs) {
  // Must come before the loop: the flow's extents only grow by min and max, so values of an
  // earlier layout would otherwise survive.
  Flow.StartLayout(Y, Curs);
  ScrollWidth = 0;
  int64_t sum = 0;
  const bool clips = Flow.Owner && Flow.Owner->ClipOverflow;
  for (const auto& item : Flow) {
    int itemMax = 0;
    const int h = item->DrawLogic(X, AddCoord(Y, sum), XRef, YRef, Width, AHeight, BlHt, *Flow.IMgr,
                                  itemMax, Curs);
    sum += h;
    // A clipping block reports just the width it was given, so overflowing items cannot widen what
    // surrounds it.
    ScrollWidth = clips ? Width : std::max(ScrollWidth, itemMax);
    if (TSection* section = item->AsSection())
      Flow.TextWidth = std::max(Flow.TextWidth, section->TextWidth);
    const TBlock* block = item->AsBlock();
    if (!(block && block->IsAbsolute()))
      Flow.tcContentBot = std::max(Flow.tcContentBot, item->ContentBot);
    Flow.tcDrawTop = std::min(Flow.tcDrawTop, item->DrawTop);
    Flow.tcDrawBot = std::max(Flow.tcDrawBot, item->DrawBot);
  }
  Flow.Len = Curs - Flow.StartCurs;
  Flow.CellHeight = ClampCoord(sum);
  return Flow.CellHeight;
}

int BlockFormattingContext::LayOutIndependentFlow(TCell& Flow, int Y, int Width, int AHeight,
                                                  int BlHt, int& ScrollWidth, int& Curs) {
  TIndentManager& IMgr = *Flow.IMgr;
  IMgr.Clear();
  IMgr.Reset(0, Width);
  IMgr.Width = Width;
  const TSectionBase* saveID = IMgr.CurrentID;
  // Cleared for this flow's items and put back below; a return added in between would leave it
  // null for later users.
  IMgr.CurrentID = nullptr;
  const int L = IMgr.SetLeftIndent(0, Y);
  const int R = IMgr.SetRightIndent(Width, Y);
  const int h = StackItems(Flow, Y, Width, AHeight, BlHt, ScrollWidth, Curs);
  IMgr.FreeLeftIndentRec(L);
  IMgr.FreeRightIndentRec(R);
  IMgr.CurrentID = saveID;
  // StackItems has set YValue by now. With YValue 100, items 40 high and floats ending at 180, the
  // result is max(40, 80) = 80.
  return std::max<int>(h, ClampCoord(int64_t{IMgr.ImageBottom()} - Flow.YValue));
}

int BlockFormattingContext::StackItems(TCellBasic& Flow, int Y, int Width, int AHeight, int BlHt,
                                       int& ScrollWidth, int& Curs) {
  Flow.YValue = Y;
  Flow.StartCurs = Curs;
  ScrollWidth = 0;
  int64_t sum = 0;
  for (const auto& item : Flow) {
    int itemMax = 0;
    const int h =
        item->DrawLogic(0, AddCoord(Y, sum), 0, 0, Width, AHeight, BlHt, *Flow.IMgr, itemMax, Curs);
    ScrollWidth = std::max(ScrollWidth, itemMax);
    sum += h;
  }
  Flow.Len = Curs - Flow.StartCurs;
  return ClampCoord(sum);
}

}  // namespace norlo
