#pragma once
// A flow with an indent manager of its own (the document root, table cells).

#include <memory>

#include "html/layout/CellBasic.h"
#include "html/layout/IndentManager.h"

namespace norlo {

class TCell : public TCellBasic {
 public:
  TCell(TSectionList* AMasterList, std::u16string AOwnersTag);

  int DrawYY = 0;  // document Y of the flow where it is placed

  // Lays the flow out as a block formatting context of its own.
  virtual int DoLogic(int Y, int Width, int AHeight, int BlHt, int& ScrollWidth, int& Curs);
  int Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X, int Y,
           int XRef, int YRef) override;
  void Place(int X, int Y, int XRef, int YRef) override;

 private:
  std::unique_ptr<TIndentManager> FOwnIMgr;
};

}  // namespace norlo
