// The table's width negotiation, column widths, row heights and layout.
#include <algorithm>
#include <optional>

#include "html/layout/IndentManager.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/tables/HtmlTable.h"
#include "html/tables/RowHeights.h"
#include "platform/Arithmetic.h"

namespace norlo {

using platform::MulDiv;

namespace {

// Counts a table's nesting in the document root for the time of a call.
class NestLevel {
 public:
  explicit NestLevel(int& Level) : level_(Level) { ++level_; }
  ~NestLevel() { --level_; }
  NestLevel(const NestLevel&) = delete;
  NestLevel& operator=(const NestLevel&) = delete;

 private:
  int& level_;
};

// Sets a flag for the time of a scope and restores it, also on failure.
class FlagScope {
 public:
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

void THtmlTable::GetMinMaxAbs(int& TotalMinWidth, int& TotalMaxWidth) {
  Cols.Reset(NumCols);
  for (const SpanEntry& e : CellsBySpan(false)) {
    TCellObj& cell = *(*Rows[static_cast<size_t>(e.Row)])[static_cast<size_t>(e.Column)];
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

void THtmlTable::MinMaxWidth(int& Min, int& Max) {
  AddDummyCells();
  int totalMin = 0, totalMax = 0;
  if (!UseAbsolute || tblWidthAttr != 0)
    GetWidths(totalMin, totalMax, tblWidthAttr);
  else
    GetMinMaxAbs(totalMin, totalMax);
  Min = std::max(AddCoord(totalMin, CellSpacing), tblWidthAttr);
  Max = std::max(AddCoord(totalMax, CellSpacing), tblWidthAttr);
}

void THtmlTable::DistributeRowHeights(int AHeight) {
  const int N = static_cast<int>(Rows.Count());
  if (N == 0) return;
  const int H = ClampCoord(int64_t{AHeight} - CellSpacing);
  Heights.resize(static_cast<size_t>(N), 0);
  RowHeightPlan plan(N);
  const int tableHt = NonNegative(int64_t{H} - int64_t{N} * CellSpacing);
  bool more = false, specified = false;
  int desired = 0;
  for (int i = 0; i < N; ++i) {
    const int mn = Rows[static_cast<size_t>(i)]->DrawLogic1(Cols.Widths, more, specified, desired,
                                                            N, tableHt, CellSpacing, 1);
    const auto r = static_cast<size_t>(i);
    plan.MinHt[r] = AddCoord(mn, CellSpacing);
    plan.DesHt[r] = AddCoord(desired, CellSpacing);
    plan.Fixed[r] = plan.Fixed[r] || specified;
  }
  // Wider row spans in ascending order, each row once per span it starts.
  const std::vector<SpanEntry> spans = CellsBySpan(true);
  for (size_t k = 0; k < spans.size(); ++k) {
    const SpanEntry& e = spans[k];
    if (e.Span < 2 || e.Row + e.Span > N) continue;
    if (k > 0 && spans[k - 1].Span == e.Span && spans[k - 1].Row == e.Row) continue;
    int mn = Rows[static_cast<size_t>(e.Row)]->DrawLogic1(Cols.Widths, more, specified, desired, N,
                                                          tableHt, CellSpacing, e.Span);
    mn = AddCoord(mn, CellSpacing);
    desired = AddCoord(desired, CellSpacing);
    if (mn > CellSpacing) SpreadRowSpan(plan, e.Row, e.Span, mn, desired, specified);
  }
  Heights = DistributeHeights(plan, H);
}

int THtmlTable::DrawLogic(int X, int Y, int, int, int, int, int, TIndentManager& IMgr,
                          int& MaxWidth, int& Curs) {
  TSectionList& root = *FParentSectionList;
  NestLevel level(root.TableNestLevel);
  YDraw = ContentTop = DrawTop = Y;
  StartCurs = Curs;
  FLeft = X;
  int* firstLine = root.FirstLineHtPtr && *root.FirstLineHtPtr == 0 ? root.FirstLineHtPtr : nullptr;
  const int avail = tblWidthAttr > 0 ? tblWidthAttr : IMgr.RightSide(Y) - IMgr.LeftIndent(Y);
  const int theWidth = ClampCoord(int64_t{avail} - CellSpacing);
  AddDummyCells();
  int totalMin = 0, totalMax = 0;
  if (UseAbsolute && tblWidthAttr <= 0) {
    GetMinMaxAbs(totalMin, totalMax);
    WidthsFromMinMax(Cols, theWidth, false);
  } else {
    GetWidths(totalMin, totalMax, theWidth);
    if (totalMin < theWidth) {
      if (tblWidthAttr <= 0)
        FreeWidthWillFit(Cols, totalMin, totalMax, theWidth);
      else
        SpecifiedWidthWillFit(Cols, theWidth);
    } else {
      Cols.Widths = Cols.MinWidths;
    }
  }
  TableWidth = AddCoord(CellSpacing, SumOf(Cols.Widths));
  const size_t N = Rows.Count();
  if (Heights.size() != N || !root.InLogic2 || root.TableNestLevel <= kMaxHeightLevel)
    DistributeRowHeights(tblHeightAttr);
  // Top of every row from the table's top, for the heights of spanning cells.
  std::vector<int64_t> tops(N + 1, 0);
  for (size_t i = 0; i < N; ++i) tops[i + 1] = tops[i] + Heights[i];
  SectionHeight = 0;
  HeaderHeight = HeaderRowCount = FootHeight = 0;
  FootStartRow = -1;
  bool hasBody = false;
  std::optional<FlagScope> placing;
  if (root.TableNestLevel == 1) placing.emplace(root.InLogic2, true);
  int64_t rowY = Y;
  for (size_t i = 0; i < N; ++i) {
    TCellList& row = *Rows[i];
    row.RowHeight = Heights[i];
    if (row.RowType == THead) {
      ++HeaderRowCount;
      HeaderHeight = AddCoord(HeaderHeight, row.RowHeight);
    } else if (row.RowType == TFoot) {
      if (FootStartRow < 0) {
        FootStartRow = static_cast<int>(i);
        FootOffset = SectionHeight;
      }
      FootHeight = AddCoord(FootHeight, row.RowHeight);
    } else {
      hasBody = true;
    }
    SectionHeight = AddCoord(SectionHeight, row.RowHeight);
    row.RowSpanHeight = 0;
    for (TCellObj* cell : row) {
      const size_t last = std::min(N, i + static_cast<size_t>(std::max(cell->RowSpan, 0)));
      cell->Ht = last > i ? ClampCoord(tops[last] - tops[i]) : 0;
      row.RowSpanHeight = std::max(row.RowSpanHeight, cell->Ht);
    }
    if (root.InLogic2) row.DrawLogic2(ClampCoord(rowY), CellSpacing, Curs);
    rowY += row.RowHeight;
  }
  placing.reset();
  FRowExtents.Build(Rows, Y);
  HeadOrFoot = (HeaderHeight > 0 || FootHeight > 0) && hasBody;
  SectionHeight = AddCoord(SectionHeight, CellSpacing);
  TableHeight = SectionHeight;
  Len = Curs - StartCurs;
  MaxWidth = TableWidth;
  DrawHeight = SectionHeight;
  ContentBot = AddCoord(ContentTop, SectionHeight);
  DrawBot = AddCoord(ContentTop, DrawHeight);
  if (firstLine) *firstLine = AddCoord(YDraw, SectionHeight);
  return SectionHeight;
}

// Once the page is laid out: where the table and its cells stand, row by row,
// as painting places them.
void THtmlTable::Place(TIndentManager&, int X, int, int) {
  DrawX = X;
  int y = YDraw;
  for (TCellList* row : Rows) y = row->Place(CellSpacing, y, X, Cols.Widths);
}

}  // namespace norlo
