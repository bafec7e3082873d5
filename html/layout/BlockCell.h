#pragma once
// The content flow of a block; BlockFormattingContext lays it out.

#include "html/layout/CellBasic.h"

namespace norlo {

class TBlockCell : public TCellBasic {
 public:
  using TCellBasic::TCellBasic;

  int CellHeight = 0;  // height of the flow at the last layout
  int TextWidth = 0;   // widest line of text in the flow

  // Starts a layout of the flow's items at Y, with the cursor at Curs: what
  // the last layout kept of the flow is cleared.
  void StartLayout(int Y, int Curs) {
    YValue = Y;
    StartCurs = Curs;
    TextWidth = 0;
    tcContentBot = 0;
    tcDrawTop = 990000;
    tcDrawBot = 0;
  }
};

}  // namespace norlo
