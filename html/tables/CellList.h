#pragma once
// One row of a table: an owning list of its grid positions, left to right,
// with the row's height attribute, background and section (head, body, foot).

#include <memory>
#include <string>
#include <vector>

#include "html/layout/FreeList.h"
#include "html/styles/PositionRec.h"
#include "html/tables/CellObj.h"
#include "platform/Color.h"

namespace norlo {

class TAttributeList;
class TProperties;

enum TRowType { THead, TBody, TFoot };

class TCellList : public TFreeList<TCellObj> {
 public:
  // Attr and Prop (the row element's) may be null for a row the table implies.
  TCellList(const TAttributeList* Attr, TProperties* Prop);

  int RowHeight = 0;
  int SpecRowHeight = 0;
  int SpecRowHeightPercent = 0;
  int RowSpanHeight = 0;  // tallest cell starting in this row, spans included
  bool BkGnd = false;
  platform::Color BkColor = platform::kColorNone;
  std::u16string BkImage;
  PtPositionRec APRec{};
  bool BreakBefore = false, BreakAfter = false, KeepIntact = false;
  TRowType RowType = TBody;

  // Appends a cell and hands it the row's height and page breaks.
  void Add(std::unique_ptr<TCellObj> CellObj);
  // Cells without a colour of their own take the row's.
  void InitializeRow();

  // Measures the cells of this row whose row span is Span at the column
  // Widths; returns the row's minimum height for that span. More is set when
  // a cell spans further, Specified when a height was given.
  int DrawLogic1(const std::vector<int>& Widths, bool& More, bool& Specified, int& Desired,
                 int RowCount, int TableHt, int CellSpacing, int Span);
  // Lays every cell out at its final place in a row whose top is Y.
  void DrawLogic2(int Y, int CellSpacing, int& Curs);
  // Paints the row whose top is Y at X; returns the Y below the row.
  int Draw(platform::Canvas& Canvas, bool Border, int CellSpacing, int YOff, int Y, int X,
           const std::vector<int>& Widths, const platform::Rect& ARect);
  // Places the row whose top is Y at X as Draw paints it; returns the Y below the row.
  int Place(int CellSpacing, int Y, int X, const std::vector<int>& Widths);
};

}  // namespace norlo
