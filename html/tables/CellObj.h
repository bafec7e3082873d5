#pragma once
// One position of the table grid: a cell with its content flow, or a dummy
// that fills a hole left by a column or row span. Dummies own no flow, so a
// span over many positions stays cheap.

#include <memory>
#include <string>

#include "html/styles/BoxValueArrays.h"
#include "html/styles/PositionRec.h"
#include "html/styles/StyleEnums.h"
#include "html/tables/CellBackground.h"
#include "html/tables/CellObjCell.h"
#include "platform/Geometry.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TAttributeList;
class TProperties;
class TSectionList;

class TCellObj {
 public:
  // A cell on Master; Attr and Prop (the cell element's) may be null.
  TCellObj(TSectionList* Master, AlignmentType AVAlign, const TAttributeList* Attr,
           TProperties* Prop);
  // A dummy filling a hole: ColSpan 0, the given RowSpan, no flow.
  static std::unique_ptr<TCellObj> Dummy(int ARowSpan);

  int ColSpan = 1;  // 0 marks a dummy
  int RowSpan = 1;
  int Wd = 0, Ht = 0;  // size at the last layout, spans and one cell spacing included
  int VSize = 0;       // height of the laid-out content
  int SpecHt = 0;
  int SpecHtPercent = 0;
  int YIndent = 0;
  AlignmentType VAlign = ATop;
  int WidthAttr = 0;  // pixels, or tenths of a percent when AsPercent
  bool AsPercent = false;
  int EmSize = 0, ExSize = 0;
  PtPositionRec PRec{};
  int PadTop = -1, PadRight = -1, PadBottom = -1, PadLeft = -1;
  int BrdTop = 0, BrdRight = 0, BrdBottom = 0, BrdLeft = 0;
  int HzSpace = 0, VrSpace = 0;
  BorderStyleType BorderStyle = bssNone;
  bool ShowEmptyCells = false;
  std::unique_ptr<TCellObjCell> Cell;  // null for dummies
  // The background picture's name (the cell's own, or its row's).
  std::u16string BGImageName;
  // The cell's box values in pixels. The values as written are read once,
  // when the cell is made, and not kept: a long table has many cells.
  TMarginArray MargArray{};
  bool BreakBefore = false, BreakAfter = false, KeepIntact = false;

  bool IsDummy() const { return ColSpan == 0; }
  bool HasContent() const { return Cell && !Cell->Empty(); }

  // Table and row defaults, applied when the grid is completed.
  void InitializeCell(int Padding, const std::u16string& RowImage, bool TableHasBorder,
                      const PtPositionRec& RowImagePos);
  // The content's narrowest and widest width, measured once per layout cycle
  // (a nested table asks its cells again from every pass of the enclosing one).
  void ContentMinMax(int& Min, int& Max);
  // Lays the content out at its final place in a row whose top is Y.
  void LayoutCellContent(int Y, int& Curs, int CellSpacing);
  // The picture pass: the cell's background picture, or else the row's
  // (RowImage), which completing the grid makes the cell's own.
  void RequestBackground(const std::u16string& RowImage);
  // Paints the cell of a row whose top is Y (document) at X (window).
  void DrawCell(platform::Canvas& Canvas, const platform::Rect& ARect, bool Border, int CellSpacing,
                int Y, int X);
  // Places the cell of a row whose top is Y at X as DrawCell paints it.
  void PlaceCell(int CellSpacing, int Y, int X);

 private:
  // The cell's box for a row whose top is at WY, and where its content starts.
  platform::Rect OuterAt(int CellSpacing, int WY, int X) const;
  int ContentX(int CellSpacing, int X) const;
  int ContentY(int Y) const;
  TCellObj() = default;
  void TakeAttributes(const TAttributeList& Attr);
  void TakeStyle(TProperties& Prop);

  // Made at the first layout of a cell that names a background picture.
  std::unique_ptr<TCellBackground> FBackground;
  int FRangeCycle = -1;
  int FRangeMin = 0, FRangeMax = 0;
};

}  // namespace norlo
