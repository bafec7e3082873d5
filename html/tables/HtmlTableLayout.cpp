// The table's width negotiation; its layout is its table formatting context's.
#include <algorithm>
#include <optional>

#include "html/layout/IndentManager.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/tables/HtmlTable.h"
#include "html/tables/RowHeights.h"
#include "html/tables/TableFormattingContext.h"
#include "platform/Arithmetic.h"

namespace norlo {

using platform::MulDiv;

// Collects the real cells in grid order and then sorts by span. The sort has to be stable: it
// keeps cells of equal span in grid order, and the passes that spread spans build on what earlier
// cells left in the columns.
std::vector<THtmlTable::SpanEntry> THtmlTable::CellsBySpan(bool ByRowSpan) const {
  std::vector<SpanEntry> out;
  for (size_t r = 0; r < Rows.Count(); ++r) {
    const TCellList& row = *Rows[r];
    for (size_t c = 0; c < row.Count(); ++c) {
      const TCellObj& cell = *row[c];
      if (cell.IsDummy()) continue;
      const int span = ByRowSpan ? cell.RowSpan : cell.ColSpan;
      if (span < 1) continue;
      out.push_back(SpanEntry{span, static_cast<int>(r), static_cast<int>(c)});
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const SpanEntry& a, const SpanEntry& b) { return a.Span < b.Span; });
  return out;
}

// Single-column cells come first, so the columns already hold their own needs when a wider cell
// spreads what it lacks over them in proportion.
void THtmlTable::GetMinMaxAbs(int& TotalMinWidth, int& TotalMaxWidth) {
  Cols.Reset(NumCols);
  for (const SpanEntry& e : CellsBySpan(false)) {
    TCellObj& cell = *(*Rows[static_cast<size_t>(e.Row)])[static_cast<size_t>(e.Column)];
    // A span reaching past the last column counts only the columns that exist.
    const int S = std::min(e.Span, NumCols - e.Column);
    if (S < 1) continue;
    int mn = 0, mx = 0;
    cell.ContentMinMax(mn, mx);
    const int add = AddCoord(cell.HzSpace, CellSpacing);
    mn = AddCoord(mn, add);
    mx = AddCoord(mx, add);
    const bool pixels = cell.WidthAttr > 0 && !cell.AsPercent;
    const auto c = static_cast<size_t>(e.Column);
    if (S == 1) {
      // A pixel width fixes minimum and maximum alike, but never below the content's minimum. With
      // add 8, a width of 100 gives 108 for both; content needing 120 gives 128.
      if (pixels) mn = mx = std::max(AddCoord(cell.WidthAttr, add), mn);
      Cols.MinWidths[c] = std::max(Cols.MinWidths[c], mn);
      Cols.MaxWidths[c] = std::max(Cols.MaxWidths[c], mx);
    } else {
      if (pixels) mn = mx = std::max(cell.WidthAttr, mn);
      SpreadSpanProportional(Cols.MinWidths, e.Column, S, mn);
      SpreadSpanProportional(Cols.MaxWidths, e.Column, S, mx);
    }
  }
  TotalMinWidth = SumOf(Cols.MinWidths);
  TotalMaxWidth = SumOf(Cols.MaxWidths);
}

// Works like GetMinMaxAbs but also fills Percents, in tenths of a percent. A TheWidth of 0 means
// there is nothing to relate pixel widths to, so they add no percentage.
void THtmlTable::GetWidths(int& TotalMinWidth, int& TotalMaxWidth, int TheWidth) {
  Cols.Reset(NumCols);
  for (const SpanEntry& e : CellsBySpan(false)) {
    TCellObj& cell = *(*Rows[static_cast<size_t>(e.Row)])[static_cast<size_t>(e.Column)];
    const int S = std::min(e.Span, NumCols - e.Column);
    if (S < 1) continue;
    int P = 0;
    if (cell.WidthAttr >= 1) {
      if (cell.AsPercent)
        P = cell.WidthAttr;
      else if (TheWidth >= 1)
        P = std::min(MulDiv(cell.WidthAttr, 1000, TheWidth), 1000);
    }
    int mn = 0, mx = 0;
    cell.ContentMinMax(mn, mx);
    const int add = AddCoord(cell.HzSpace, CellSpacing);
    mn = AddCoord(mn, add);
    mx = AddCoord(mx, add);
    const auto c = static_cast<size_t>(e.Column);
    if (S == 1) {
      Cols.MaxWidths[c] = std::max(Cols.MaxWidths[c], mx);
      Cols.MinWidths[c] = std::max(Cols.MinWidths[c], mn);
      Cols.Percents[c] = std::max(Cols.Percents[c], P);
    } else {
      SpreadSpanWithPercents(Cols, e.Column, S, mn, mx, P, S == NumCols, TheWidth);
    }
  }
  TotalMinWidth = SumOf(Cols.MinWidths);
  TotalMaxWidth = SumOf(Cols.MaxWidths);
}

// The grid must be complete first, since that step sets NumCols and UseAbsolute, which the rest
// reads. Pixel arithmetic is used only for a free-width table with a pixel-wide cell.
void THtmlTable::MinMaxWidth(int& Min, int& Max) {
  AddDummyCells();
  int totalMin = 0, totalMax = 0;
  if (!UseAbsolute || tblWidthAttr != 0)
    GetWidths(totalMin, totalMax, tblWidthAttr);
  else
    GetMinMaxAbs(totalMin, totalMax);
  // Column widths include just the spacing on their left, so one more spacing closes the right
  // edge: three columns of 50 with spacing 2 give 152. A given table width is the floor for both
  // results.
  Min = std::max(AddCoord(totalMin, CellSpacing), tblWidthAttr);
  Max = std::max(AddCoord(totalMax, CellSpacing), tblWidthAttr);
  if (tblWidthAttr == 0) Max = std::max(Max, AddCoord(WidestForPercentages(), CellSpacing));
}

// A table without a width is as wide as its percentage columns ask: each column's widest
// content is its percentage of the table, and the other columns share what the percentages
// leave. Percentages of 100 or more beside other columns ask for all the room there is.
int THtmlTable::WidestForPercentages() const {
  // Sums and products are 64-bit because a column width times 1000 can exceed the int range.
  int64_t percents = 0, others = 0, widest = 0;
  for (size_t c = 0; c < Cols.Percents.size() && c < Cols.MaxWidths.size(); ++c) {
    const int P = Cols.Percents[c];
    if (P > 0) {
      percents += P;
      // A column 200 wide at 250 (25 %) asks for a table of 800.
      widest = std::max<int64_t>(widest, int64_t{Cols.MaxWidths[c]} * 1000 / P);
    } else {
      others += Cols.MaxWidths[c];
    }
  }
  if (percents == 0) return 0;
  if (percents >= 1000) return others > 0 ? kMaxCoord : ClampCoord(widest);
  // The other columns get the remaining share: 300 beside 250 asks for 300 * 1000 / 750 = 400, so
  // the 800 of the example above wins. The return before this keeps the divisor above zero.
  return ClampCoord(std::max(widest, others * 1000 / (1000 - percents)));
}

void THtmlTable::RequestPictures() {
  for (TCellList* row : Rows)
    for (TCellObj* cell : *row)
      if (cell->Cell) cell->Cell->RequestPictures();
  // Unlike the content pass, this one also calls dummies, which have no Cell.
  for (TCellList* row : Rows)
    for (TCellObj* cell : *row) cell->RequestBackground(row->BkImage);
}

int THtmlTable::DrawLogic(int X, int Y, int, int, int, int, int, TIndentManager& IMgr,
                          int& MaxWidth, int& Curs) {
  return TableFormattingContext(*this, IMgr).LayOut(X, Y, MaxWidth, Curs);
}

// Once the page is laid out: where the table and its cells stand, row by row,
// as painting places them.
void THtmlTable::Place(TIndentManager&, int X, int, int) {
  // Each row returns the top of the next one. Cols.Widths must come from a finished layout:
  // measuring with MinMaxWidth resets Cols, so a layout has to run between that and placing.
  DrawX = X;
  int y = YDraw;
  for (TCellList* row : Rows) y = row->Place(CellSpacing, y, X, Cols.Widths);
}

}  // namespace norlo
