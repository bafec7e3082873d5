/*
 * Lays out a table grid: column widths first, then row heights, then the cells' content at its
 * final place. Heights depend on the widths, and placing depends on both, so the order is fixed.
 * Measuring runs with the root's InLogic2 as found; the outermost table sets it only while it
 * places its rows, and nested tables read that shared flag, with the nesting level, to choose
 * between measuring and placing. Results are left in the table object.
 */
#include "html/tables/TableFormattingContext.h"

#include <algorithm>
#include <optional>

#include "html/layout/IndentManager.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/tables/HtmlTable.h"
#include "html/tables/RowHeights.h"

namespace norlo {

namespace {

// Counts a table's nesting in the document root for the time of a call.
class NestLevel {
 public:
  explicit NestLevel(int& Level) : level_(Level) { ++level_; }
  ~NestLevel() { --level_; }
  // A copy would lower the shared level a second time when destroyed.
  NestLevel(const NestLevel&) = delete;
  NestLevel& operator=(const NestLevel&) = delete;

 private:
  int& level_;
};

// Sets a flag for the time of a scope and restores it, also on failure.
class FlagScope {
 public:
  // The old value is saved before the body overwrites the flag.
  FlagScope(bool& Flag, bool Value) : flag_(Flag), saved_(Flag) { flag_ = Value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

// The deepest table level whose row heights are computed again when the
// enclosing table places its cells; deeper tables keep the heights of their
// measuring pass, which bounds the cost of deeply nested tables.
constexpr int kMaxHeightLevel = 5;

}  // namespace

void TableFormattingContext::DistributeRowHeights(int AHeight) {
  const int N = static_cast<int>(Table.Rows.Count());
  if (N == 0) return;
  // Each row carries one CellSpacing and the table one more. With AHeight 200, spacing 2 and 3
  // rows, H is 198 and tableHt 192.
  const int H = ClampCoord(int64_t{AHeight} - Table.CellSpacing);
  Table.Heights.resize(static_cast<size_t>(N), 0);
  RowHeightPlan plan(N);
  const int tableHt = NonNegative(int64_t{H} - int64_t{N} * Table.CellSpacing);
  bool more = false, specified = false;
  int desired = 0;
  for (int i = 0; i < N; ++i) {
    const int mn = Table.Rows[static_cast<size_t>(i)]->DrawLogic1(
        Table.Cols.Widths, more, specified, desired, N, tableHt, Table.CellSpacing, 1);
    const auto r = static_cast<size_t>(i);
    plan.MinHt[r] = AddCoord(mn, Table.CellSpacing);
    plan.DesHt[r] = AddCoord(desired, Table.CellSpacing);
    plan.Fixed[r] = plan.Fixed[r] || specified;
  }
  // Wider row spans in ascending order, each row once per span it starts.
  const std::vector<THtmlTable::SpanEntry> spans = Table.CellsBySpan(true);
  for (size_t k = 0; k < spans.size(); ++k) {
    const THtmlTable::SpanEntry& e = spans[k];
    // Single-row cells were measured above; a span that runs past the last row is left out.
    if (e.Span < 2 || e.Row + e.Span > N) continue;
    if (k > 0 && spans[k - 1].Span == e.Span && spans[k - 1].Row == e.Row) continue;
    int mn = Table.Rows[static_cast<size_t>(e.Row)]->DrawLogic1(
        Table.Cols.Widths, more, specified, desired, N, tableHt, Table.CellSpacing, e.Span);
    mn = AddCoord(mn, Table.CellSpacing);
    desired = AddCoord(desired, Table.CellSpacing);
    // A result of just the spacing means the spanning cells need no height, so nothing is spread.
    if (mn > Table.CellSpacing) SpreadRowSpan(plan, e.Row, e.Span, mn, desired, specified);
  }
  Table.Heights = DistributeHeights(plan, H);
}

int TableFormattingContext::LayOut(int X, int Y, int& MaxWidth, int& Curs) {
  TSectionList& root = *Table.FParentSectionList;
  NestLevel level(root.TableNestLevel);
  Table.YDraw = Table.ContentTop = Table.DrawTop = Y;
  Table.StartCurs = Curs;
  Table.FLeft = X;
  // Decided on entry, while the value is still 0; the write at the end then replaces whatever the
  // cells store there meanwhile.
  int* firstLine = root.FirstLineHtPtr && *root.FirstLineHtPtr == 0 ? root.FirstLineHtPtr : nullptr;
  const int avail =
      Table.tblWidthAttr > 0 ? Table.tblWidthAttr : IMgr.RightSide(Y) - IMgr.LeftIndent(Y);
  // One spacing is held back here and added again in TableWidth: 500 available with spacing 2
  // leaves 498 for the columns.
  const int theWidth = ClampCoord(int64_t{avail} - Table.CellSpacing);
  Table.AddDummyCells();
  int totalMin = 0, totalMax = 0;
  if (Table.UseAbsolute && Table.tblWidthAttr <= 0) {
    Table.GetMinMaxAbs(totalMin, totalMax);
    WidthsFromMinMax(Table.Cols, theWidth, false);
  } else {
    Table.GetWidths(totalMin, totalMax, theWidth);
    if (totalMin < theWidth) {
      if (Table.tblWidthAttr <= 0)
        FreeWidthWillFit(Table.Cols, totalMin, totalMax, theWidth);
      else
        SpecifiedWidthWillFit(Table.Cols, theWidth);
    } else {
      // Columns don't go below their minimum, so the table may become wider than its room.
      Table.Cols.Widths = Table.Cols.MinWidths;
    }
  }
  Table.TableWidth = AddCoord(Table.CellSpacing, SumOf(Table.Cols.Widths));
  const size_t N = Table.Rows.Count();
  // Heights are reused only while placing, below the level limit and with an unchanged row count.
  if (Table.Heights.size() != N || !root.InLogic2 || root.TableNestLevel <= kMaxHeightLevel)
    DistributeRowHeights(Table.tblHeightAttr);
  // Top of every row from the table's top, for the heights of spanning cells.
  std::vector<int64_t> tops(N + 1, 0);
  // Heights of 20, 30 and 40 give tops 0, 20, 50 and 90; a cell in the second row spanning two
  // rows gets 90 - 20 = 70.
  for (size_t i = 0; i < N; ++i) tops[i + 1] = tops[i] + Table.Heights[i];
  Table.SectionHeight = 0;
  Table.HeaderHeight = Table.HeaderRowCount = Table.FootHeight = 0;
  Table.FootStartRow = -1;
  bool hasBody = false;
  std::optional<FlagScope> placing;
  // Set only after the heights are known, so that nested tables measured for them don't place
  // their content yet.
  if (root.TableNestLevel == 1) placing.emplace(root.InLogic2, true);
  int64_t rowY = Y;
  for (size_t i = 0; i < N; ++i) {
    TCellList& row = *Table.Rows[i];
    row.RowHeight = Table.Heights[i];
    if (row.RowType == THead) {
      ++Table.HeaderRowCount;
      Table.HeaderHeight = AddCoord(Table.HeaderHeight, row.RowHeight);
    } else if (row.RowType == TFoot) {
      if (Table.FootStartRow < 0) {
        Table.FootStartRow = static_cast<int>(i);
        // The height of all rows before the first footer row.
        Table.FootOffset = Table.SectionHeight;
      }
      Table.FootHeight = AddCoord(Table.FootHeight, row.RowHeight);
    } else {
      hasBody = true;
    }
    Table.SectionHeight = AddCoord(Table.SectionHeight, row.RowHeight);
    row.RowSpanHeight = 0;
    for (TCellObj* cell : row) {
      // A span is cut at the last row; zero or less gives height 0.
      const size_t last = std::min(N, i + static_cast<size_t>(std::max(cell->RowSpan, 0)));
      cell->Ht = last > i ? ClampCoord(tops[last] - tops[i]) : 0;
      row.RowSpanHeight = std::max(row.RowSpanHeight, cell->Ht);
    }
    // Without placing, Curs stays put and Len becomes 0.
    if (root.InLogic2) row.DrawLogic2(ClampCoord(rowY), Table.CellSpacing, Curs);
    rowY += row.RowHeight;
  }
  placing.reset();
  Table.FRowExtents.Build(Table.Rows, Y);
  // Header or footer rows count only beside at least one body row.
  Table.HeadOrFoot = (Table.HeaderHeight > 0 || Table.FootHeight > 0) && hasBody;
  // Adds the closing spacing below the last row.
  Table.SectionHeight = AddCoord(Table.SectionHeight, Table.CellSpacing);
  Table.TableHeight = Table.SectionHeight;
  Table.Len = Curs - Table.StartCurs;
  MaxWidth = Table.TableWidth;
  Table.DrawHeight = Table.SectionHeight;
  Table.ContentBot = AddCoord(Table.ContentTop, Table.SectionHeight);
  Table.DrawBot = AddCoord(Table.ContentTop, Table.DrawHeight);
  if (firstLine) *firstLine = AddCoord(Table.YDraw, Table.SectionHeight);
  return Table.SectionHeight;
}

}  // namespace norlo
