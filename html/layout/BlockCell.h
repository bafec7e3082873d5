#pragma once
// The content flow of a block; BlockFormattingContext lays it out.

#include "html/layout/CellBasic.h"

namespace norlo {

class TBlockCell : public TCellBasic {
 public:
  using TCellBasic::TCellBasic;

  int CellHeight = 0;  // height of the flow at the last layout
  int TextWidth = 0;   // widest line of text in the flow
};

}  // namespace norlo
