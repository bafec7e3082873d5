/*
 * Holds one table row and carries it from attributes and style to paint. The constructor gathers
 * the row's settings, and Add and InitializeRow pass them to the cells. DrawLogic1 then sets cell
 * widths and measures contents for one row span at a time, and DrawLogic2 lays the contents out at
 * their final position. Place and Draw walk the columns in the same way and return Y plus
 * RowHeight, so that height must be set before they are called.
 */
#include "html/tables/CellList.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/layout/LayoutMath.h"
#include "html/styles/ColorParser.h"
#include "html/styles/Lengths.h"
#include "html/styles/TProperties.h"
#include "platform/Arithmetic.h"

namespace norlo {

TCellList::TCellList(const TAttributeList* Attr, TProperties* Prop) {
  if (Attr) {
    for (int i = 0; i < Attr->Count(); ++i) {
      const TAttribute& A = (*Attr)[i];
      if (A.Which == BGColorSy) {
        BkGnd = ParseColor(A.Name, false, BkColor);
      } else if (A.Which == BackgroundSy) {
        BkImage = A.Name;
      } else if (A.Which == HeightSy) {
        if (A.Name.find(u'%') != std::u16string::npos)
          SpecRowHeightPercent = std::clamp(A.Value, 0, 100);
        else
          SpecRowHeight = std::clamp(A.Value, 0, kMaxCoord);
      }
    }
  }
  if (!Prop) return;
  // A style height on the row is a length like the attribute's; percentages
  // of an unknown table height mean nothing.
  const PropValue& height = (*Prop)[PropIndices::Height];
  if (!(height.IsString() && height.Str().find(u'%') != std::u16string::npos)) {
    const int px = ConvertLengthValue(height, false, 0, 0, Prop->EmSize, Prop->ExSize);
    // Only a positive length replaces the attribute's height; any other result leaves that in
    // place.
    if (px > 0) SpecRowHeight = std::clamp(px, 0, kMaxCoord);
  }
  const platform::Color bg = Prop->GetBackgroundColor();
  if (bg != platform::kColorNone) {
    BkGnd = true;
    BkColor = bg;
  }
  std::u16string image;
  if (Prop->GetBackgroundImage(image) && !image.empty()) BkImage = image;
  // The image may have come from the attribute, and the style's position applies to it as well.
  if (!BkImage.empty()) Prop->GetBackgroundPos(Prop->EmSize, Prop->ExSize, APRec);
  Prop->GetPageBreaks(BreakBefore, BreakAfter, KeepIntact);
}

void TCellList::Add(std::unique_ptr<TCellObj> CellObj) {
  BreakBefore = BreakBefore || CellObj->BreakBefore;
  BreakAfter = BreakAfter || CellObj->BreakAfter;
  KeepIntact = KeepIntact || CellObj->KeepIntact;
  // The larger height wins: a row of 40 raises a cell of 30 to 40 but leaves one of 60 alone. A
  // length on the row puts its percentage out of use.
  if (SpecRowHeight > 0)
    CellObj->SpecHt = std::max(CellObj->SpecHt, SpecRowHeight);
  else if (SpecRowHeightPercent > 0)
    CellObj->SpecHtPercent = std::max(CellObj->SpecHtPercent, SpecRowHeightPercent);
  // The row's values must be handed over before this move, after which CellObj is null.
  TFreeList<TCellObj>::Add(std::move(CellObj));
}

void TCellList::InitializeRow() {
  if (!BkGnd) return;
  for (TCellObj* c : *this) {
    // Positions covered by a span have no Cell, and a cell with BkGnd set keeps its own colour.
    if (!c->Cell || c->Cell->BkGnd) continue;
    c->Cell->BkGnd = true;
    c->Cell->BkColor = BkColor;
  }
}

int TCellList::DrawLogic1(const std::vector<int>& Widths, bool& More, bool& Specified, int& Desired,
                          int RowCount, int TableHt, int CellSpacing, int Span) {
  int Min = 0;
  Desired = 0;
  More = false;
  Specified = false;
  const int cols = static_cast<int>(Widths.size());
  for (int c = 0; c < static_cast<int>(Count()); ++c) {
    TCellObj& cell = *(*this)[static_cast<size_t>(c)];
    if (cell.IsDummy()) continue;
    int64_t wd = 0;
    // A cell spanning columns of 100 and 80 gets a width of 180. Columns past the end of Widths
    // are ignored, and the 64-bit sum is clamped only afterwards.
    for (int k = c; k < c + cell.ColSpan && k < cols; ++k) wd += Widths[static_cast<size_t>(k)];
    cell.Wd = ClampCoord(wd);
    if (cell.RowSpan == Span) {
      // The height offered to the contents: the cell's own length, else its share of the table (25
      // percent of 400 is 100), else the whole table height when this is the only row.
      int spec = 0;
      if (cell.SpecHt > 0)
        spec = cell.SpecHt;
      else if (cell.SpecHtPercent > 0)
        spec = platform::MulDiv(cell.SpecHtPercent, TableHt, 100);
      else if (RowCount == 1)
        spec = TableHt;
      int scroll = 0, curs = 0;
      cell.VSize = cell.Cell->DoLogic(0, NonNegative(int64_t{cell.Wd} - cell.HzSpace - CellSpacing),
                                      NonNegative(int64_t{spec} - cell.VrSpace), 0, scroll, curs);
      Min = std::max(Min, AddCoord(cell.VSize, cell.VrSpace));
      // A length raises the row's minimum, while a percentage raises only Desired, so the caller
      // can tell a demand from a wish.
      if (cell.SpecHt > 0) {
        Min = std::max(cell.SpecHt, Min);
        Specified = true;
      } else if (cell.SpecHtPercent > 0) {
        Desired = std::max(Desired, spec);
        Specified = true;
      }
    } else if (cell.RowSpan > Span) {
      More = true;
    }
  }
  Desired = std::max(Desired, Min);
  return Min;
}

void TCellList::DrawLogic2(int Y, int CellSpacing, int& Curs) {
  for (TCellObj* c : *this) c->LayoutCellContent(Y, Curs, CellSpacing);
}

int TCellList::Place(int CellSpacing, int Y, int X, const std::vector<int>& Widths) {
  int64_t x = X;
  for (size_t c = 0; c < Count(); ++c) {
    (*this)[c]->PlaceCell(CellSpacing, Y, ClampCoord(x));
    if (c < Widths.size()) x += Widths[c];
  }
  return AddCoord(Y, RowHeight);
}

int TCellList::Draw(platform::Canvas& Canvas, bool Border, int CellSpacing, int YOff, int Y, int X,
                    const std::vector<int>& Widths, const platform::Rect& ARect) {
  const int result = AddCoord(Y, RowHeight);
  const int64_t WY = int64_t{Y} - YOff;
  // RowSpanHeight is used because a cell may reach below its row. With the row's top at -200, a
  // RowHeight of 50 and a RowSpanHeight of 250, the row has left the view but its spanning cell
  // still ends at 50 and must be painted.
  if (WY + RowSpanHeight < ARect.top || WY >= ARect.bottom) return result;
  int64_t x = X;
  for (size_t c = 0; c < Count(); ++c) {
    (*this)[c]->DrawCell(Canvas, ARect, Border, CellSpacing, Y, ClampCoord(x));
    if (c < Widths.size()) x += Widths[c];
  }
  return result;
}

}  // namespace norlo
