// The table grid: creation from the table element and completion of the grid.
#include "html/tables/HtmlTable.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/ColorParser.h"
#include "html/styles/LengthMarkers.h"
#include "html/styles/Lengths.h"
#include "html/styles/TProperties.h"

namespace norlo {

THtmlTable::THtmlTable(TSectionList* Master, const TAttributeList& Attr, TProperties& Prop)
    : TSectionSubsBase(Master, pdBlock),
      BorderColorLight(platform::SystemColorValue(platform::SystemColor::ButtonHighlight)),
      BorderColorDark(platform::SystemColorValue(platform::SystemColor::ButtonShadow)) {
  for (int i = 0; i < Attr.Count(); ++i) {
    const TAttribute& A = Attr[i];
    switch (A.Which) {
      case BorderSy:
        if (!Prop.HasBorder()) BorderWidth = A.Name.empty() ? 1 : std::clamp(A.Value, 0, 100);
        break;
      case CellPaddingSy: CellPadding = std::clamp(A.Value, 0, 50); break;
      case CellSpacingSy:
        CellSpacing = std::clamp(A.Value, -1, 40);
        SpacingGiven = true;
        break;
      case BorderColorSy: ParseColor(A.Name, false, BorderColor); break;
      case BorderColorLightSy: ParseColor(A.Name, false, BorderColorLight); break;
      case BorderColorDarkSy: ParseColor(A.Name, false, BorderColorDark); break;
      default: break;
    }
  }
  // border-spacing from a sheet: the table's own wins over its cellspacing attribute, an
  // inherited one over the default. Its first length is the spacing both ways.
  if (const PropValue* Spacing = Prop.Extra(ExtraProp::BorderSpacing);
      Spacing && Spacing->IsString() &&
      (Prop.OriginalExtra(ExtraProp::BorderSpacing) || !SpacingGiven)) {
    const std::u16string& Text = Spacing->Str();
    const std::u16string First = Text.substr(0, Text.find(u' '));
    const int Px =
        ConvertLengthValue(PropValue(First), false, 0, UnsetLength, Prop.EmSize, Prop.ExSize);
    if (Px != UnsetLength && Px >= 0) CellSpacing = std::min(Px, 100);
  }
  if (Prop.Collapse()) CellSpacing = -1;
}

void THtmlTable::DoColumns(int Width, bool AsPercent, AlignmentType VAlign,
                           const std::u16string& Align) {
  if (static_cast<int>(ColInfo.size()) >= kMaxColumnInfo) return;
  ColInfo.push_back(TColObj{Width, AsPercent, Align, VAlign});
}

int& THtmlTable::SpanPositionsUsed() {
  return FParentSectionList ? FParentSectionList->TableSpanPositions : FSpanPositions;
}

// Works in two stages: each row is first rebuilt with its column spans expanded, then the steps
// that need all rows together follow. NumCols is provisional until the recount near the end.
void THtmlTable::AddDummyCells() {
  if (ListsProcessed) return;
  const int R = static_cast<int>(Rows.Count());
  bool pixelWidth = false;
  for (int r = 0; r < R; ++r) {
    TCellList& row = *Rows[static_cast<size_t>(r)];
    row.InitializeRow();
    std::vector<std::unique_ptr<TCellObj>> cells = row.TakeAll();
    // Going from right to left means that the rightmost spans of a row draw on the shared
    // allowance first when it runs short.
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
      TCellObj& cell = **it;
      cell.InitializeCell(CellPadding, row.BkImage, BorderWidth > 0, row.APRec);
      if (cell.WidthAttr > 0 && !cell.AsPercent) pixelWidth = true;
      // The table's background fills in only for cells that have none of their own.
      if (BkGnd && cell.Cell && !cell.Cell->BkGnd) {
        cell.Cell->BkGnd = true;
        cell.Cell->BkColor = BkColor;
      }
      // A row span cannot reach below the last row: a span of 5 in row 2 of 4 rows (counted from
      // 0) becomes 2. Zero and negative spans become 1.
      cell.RowSpan = std::clamp(cell.RowSpan, 1, std::min(kMaxRowSpan, R - r));
      const int room = std::max(kMaxTableSpanPositions - SpanPositionsUsed(), 0);
      // The cell's own position is not charged, hence the added 1. With room for 3 dummies a span
      // of 10 becomes 4 and uses up the 3; with no room left the span is 1.
      cell.ColSpan = std::clamp(cell.ColSpan, 1, std::min(kMaxColSpan, room + 1));
      SpanPositionsUsed() += cell.ColSpan - 1;
    }
    for (auto& cell : cells) {
      // Both spans are read before the move, since the pointer is empty afterwards. The dummies
      // receive the row span too, while those made by PlaceRowSpans receive 0.
      const int dummies = cell->ColSpan - 1, span = cell->RowSpan;
      row.Add(std::move(cell));
      for (int k = 0; k < dummies; ++k) row.Add(TCellObj::Dummy(span));
    }
    NumCols = std::max(NumCols, static_cast<int>(row.Count()));
  }
  UseAbsolute = pixelWidth;
  PlaceRowSpans(R);
  TrimColumns();
  // Counted afresh because dummies from row spans can push a row past the earlier maximum: two
  // rows of two cells, the first cell spanning both rows, give a second row of three positions.
  NumCols = 0;
  for (TCellList* row : Rows) NumCols = std::max(NumCols, static_cast<int>(row->Count()));
  ApplyColumnInfo();
  Cols.Reset(NumCols);
  ListsProcessed = true;
}

// Every cell spanning rows leaves a dummy at its column in each row below it
// that it covers; the cells of those rows move right. Rows are rebuilt one
// by one with the spans still open above them, which gives the positions of
// inserting the dummies column by column in a single pass.
void THtmlTable::PlaceRowSpans(int R) {
  // Per column, the number of rows below that a cell still covers. A row span of 3 sets it to 2,
  // and each dummy placed by the branch below takes 1 away.
  std::vector<int> open(static_cast<size_t>(NumCols), 0);
  for (int r = 0; r < R; ++r) {
    TCellList& row = *Rows[static_cast<size_t>(r)];
    std::vector<std::unique_ptr<TCellObj>> cells = row.TakeAll();
    size_t next = 0;
    for (int c = 0;; ++c) {
      const bool covered = c < NumCols && open[static_cast<size_t>(c)] > 0;
      if (covered) {
        row.Add(TCellObj::Dummy(0));
        --open[static_cast<size_t>(c)];
        continue;
      }
      if (next < cells.size()) {
        std::unique_ptr<TCellObj>& cell = cells[next++];
        if (c < NumCols && cell->RowSpan > 0) {
          int below = std::min(cell->RowSpan, R - r) - 1;
          // The rows below are cut to the remaining allowance and the cell's span is cut with
          // them, so that span and dummies agree. A span of 3 with an allowance of 1 leaves one
          // dummy below and a span of 2.
          below = std::clamp(below, 0, std::max(kMaxTableSpanPositions - SpanPositionsUsed(), 0));
          SpanPositionsUsed() += below;
          cell->RowSpan = below + 1;
          open[static_cast<size_t>(c)] = below;
        }
        row.Add(std::move(cell));
        continue;
      }
      // The row's own cells are placed; it is filled up to the last span
      // that still reaches into it.
      int last = -1;
      for (int k = NumCols - 1; k >= c; --k)
        if (open[static_cast<size_t>(k)] > 0) {
          last = k;
          break;
        }
      if (last < 0) break;
      for (; c < last; ++c) row.Add(TCellObj::Dummy(0));
      row.Add(TCellObj::Dummy(0));
      --open[static_cast<size_t>(last)];
    }
  }
}

// Columns that exist only through spans are dropped: while every row of full
// width ends in a dummy, that position goes and the span reaching into it
// shrinks by one column.
void THtmlTable::TrimColumns() {
  const size_t R = Rows.Count();
  if (R == 0 || NumCols <= 0) return;
  // Cells to the right of the remembered one no longer span columns, so no pass has to look at
  // them again. The remembered cell itself is tried again, as it may still have columns to give.
  std::vector<int> hint(R, -1);  // where the search for the spanning cell resumes
  while (NumCols > 0) {
    bool allDummies = true;
    for (TCellList* row : Rows)
      if (static_cast<int>(row->Count()) == NumCols && !row->Last()->IsDummy()) {
        allDummies = false;
        break;
      }
    if (!allDummies) break;
    for (size_t r = 0; r < R; ++r) {
      TCellList& row = *Rows[r];
      // Shorter rows have no position in the column being dropped.
      if (static_cast<int>(row.Count()) != NumCols) continue;
      row.Delete(row.Count() - 1);
      int k = std::min<int>(hint[r] < 0 ? NumCols : hint[r], static_cast<int>(row.Count()) - 1);
      for (; k >= 0; --k) {
        TCellObj& cell = *row[static_cast<size_t>(k)];
        // A lone row with a span of 3 followed by two dummies goes to span 2, then 1, with NumCols
        // falling from 3 to 1; the real cell is then last and the outer loop stops.
        if (cell.ColSpan > 1) {
          --cell.ColSpan;
          break;
        }
      }
      hint[r] = std::max(k, 0);
    }
    --NumCols;
  }
}

// Without column information the cells' widths and the UseAbsolute found by AddDummyCells stay as
// they are. Otherwise a positive column width replaces the width of each cell at that column, and
// a column without one leaves the cells' own widths in force.
void THtmlTable::ApplyColumnInfo() {
  if (ColInfo.empty()) return;
  for (TCellList* row : Rows) {
    const size_t n = std::min<size_t>(row->Count(), static_cast<size_t>(NumCols));
    for (size_t c = 0; c < n && c < ColInfo.size(); ++c) {
      if (ColInfo[c].colWidth <= 0) continue;
      TCellObj& cell = *(*row)[c];
      cell.WidthAttr = ColInfo[c].colWidth;
      cell.AsPercent = ColInfo[c].colAsPercent;
    }
  }
  // Column widths may replace the cells' own: the table is absolute when a
  // pixel width remains on any cell.
  UseAbsolute = false;
  for (TCellList* row : Rows)
    for (TCellObj* cell : *row)
      if (!cell->IsDummy() && cell->WidthAttr > 0 && !cell->AsPercent) UseAbsolute = true;
  ColInfo.clear();
  ColInfo.shrink_to_fit();
}

// Items leave in row-major order and belong to Out afterwards; the rows and cells stay with the
// table, their flows emptied.
void THtmlTable::ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) {
  for (TCellList* row : Rows)
    for (TCellObj* cell : *row)
      if (cell->Cell)
        for (auto& item : cell->Cell->TakeAll()) Out.push_back(std::move(item));
}

void THtmlTable::DumpTo(LayoutDump& Dump) const {
  Dump.Item(*this);
  std::string grid = "grid cols=" + std::to_string(NumCols) +
                     " rows=" + std::to_string(Rows.Count()) +
                     " width=" + std::to_string(TableWidth) +
                     " spacing=" + std::to_string(CellSpacing) + " widths=";
  for (size_t c = 0; c < Cols.Widths.size(); ++c)
    grid += (c ? "," : "") + std::to_string(Cols.Widths[c]);
  Dump.Indent();
  Dump.Note(grid);
  int64_t rowY = YDraw;
  for (size_t r = 0; r < Rows.Count(); ++r) {
    const TCellList& row = *Rows[r];
    static const char* const kTypes[] = {"head", "body", "foot"};
    // RowType indexes the names directly, so their order must match the values of the row types.
    Dump.Note("row " + std::to_string(r) + " y=" + std::to_string(rowY) +
              " h=" + std::to_string(row.RowHeight) + " " + kTypes[row.RowType]);
    Dump.Indent();
    int64_t x = 0;
    for (size_t c = 0; c < row.Count(); ++c) {
      const TCellObj& cell = *row[c];
      if (!cell.IsDummy()) {
        std::string line = "cell " + std::to_string(c) + " x=" + std::to_string(x) +
                           " w=" + std::to_string(cell.Wd) + " h=" + std::to_string(cell.Ht) +
                           " content=" + std::to_string(cell.VSize) +
                           " yindent=" + std::to_string(cell.YIndent);
        if (cell.ColSpan > 1) line += " colspan=" + std::to_string(cell.ColSpan);
        if (cell.RowSpan > 1) line += " rowspan=" + std::to_string(cell.RowSpan);
        if (cell.Cell && cell.Cell->BkGnd) line += " bg";
        Dump.Note(line);
        Dump.Indent();
        if (cell.Cell) cell.Cell->DumpTo(Dump);
        Dump.Outdent();
      }
      // Dummies advance x as well, because they occupy a grid column.
      if (c < Cols.Widths.size()) x += Cols.Widths[c];
    }
    Dump.Outdent();
    rowY += row.RowHeight;
  }
  Dump.Outdent();
}

}  // namespace norlo
