#pragma once
// The content flow of a block.

#include "html/layout/CellBasic.h"

namespace norlo {

class TBlockCell : public TCellBasic {
 public:
  using TCellBasic::TCellBasic;

  int CellHeight = 0;  // height of the flow at the last layout
  int TextWidth = 0;   // widest line of text in the flow

  int DoLogicX(int X, int Y, int XRef, int YRef, int Width, int AHeight, int BlHt, int& ScrollWidth,
               int& Curs);
};

}  // namespace norlo
