// The table's answers to the position queries: hit tests go to the cell
// under the point; cursor, search and copy go through the cells in row-major
// order (rows top to bottom, cells left to right), the reverse searches the
// other way round.
#include <algorithm>
#include <cstdint>
#include <string>

#include "html/layout/SectionList.h"
#include "html/layout/TextCollectors.h"
#include "html/tables/HtmlTable.h"

namespace norlo {

// Returns null when the point lies outside the content area or in a gap between cells. A row is
// not skipped by its own height: each cell is tested against its own DrawYY and Ht, so a cell that
// spans down from an upper row is still found. Column is written only on a hit.
TCellObj* THtmlTable::CellAt(int X, int Y, int* Column) const {
  if (!(ContentTop <= Y && Y < ContentBot)) return nullptr;
  if (int64_t{X} < DrawX || int64_t{X} > int64_t{DrawX} + TableWidth) return nullptr;
  for (TCellList* row : Rows) {
    // x0 is the left edge of column c. With DrawX 10 and widths 50 and 30, the third cell starts
    // at 90.
    int64_t x0 = DrawX;
    for (size_t c = 0; c < row->Count(); ++c) {
      TCellObj* cell = (*row)[c];
      if (!cell->IsDummy() && x0 <= X && X < x0 + cell->Wd && cell->Cell->DrawYY <= Y &&
          int64_t{Y} < int64_t{cell->Cell->DrawYY} + cell->Ht) {
        if (Column) *Column = static_cast<int>(c);
        return cell;
      }
      // Dummy cells advance x0 too, since they take up a column index. The size check covers a row
      // with more cells than there are widths.
      if (c < Cols.Widths.size()) x0 += Cols.Widths[c];
    }
  }
  return nullptr;
}

// With no cell under the point the result is 0 and the output arguments stay as the caller set
// them.
guResultType THtmlTable::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                const TIDObject*& FormControl, std::u16string& ATitle) {
  TCellObj* cell = CellAt(X, Y);
  return cell ? cell->Cell->GetURL(X, Y, UrlTarg, FormControl, ATitle) : 0;
}

bool THtmlTable::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const {
  const TCellObj* cell = CellAt(X, Y);
  return cell && cell->Cell->PtInObject(X, Y, Obj, IX, IY);
}

// Walks as CellAt does, but a hit whose cell answers with a negative value does not end the
// search; the later cells are still tried.
int THtmlTable::FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const {
  if (!(ContentTop <= Y && Y < ContentBot)) return -1;
  if (int64_t{X} < DrawX || int64_t{X} > int64_t{DrawX} + TableWidth) return -1;
  for (TCellList* row : Rows) {
    int64_t x0 = DrawX;
    for (size_t c = 0; c < row->Count(); ++c) {
      const TCellObj* cell = (*row)[c];
      if (!cell->IsDummy() && x0 <= X && X < x0 + cell->Wd && cell->Cell->DrawYY <= Y &&
          int64_t{Y} < int64_t{cell->Cell->DrawYY} + cell->Ht) {
        const int r = cell->Cell->FindCursor(X, Y, XR, YR, CaretHt, Intext);
        if (r >= 0) return r;
      }
      if (c < Cols.Widths.size()) x0 += Cols.Widths[c];
    }
  }
  return -1;
}

namespace {

// Calls Visit on every cell flow in row-major order (or the reverse) until
// it answers true.
template <class Visit>
bool EachCell(const TFreeList<TCellList>& Rows, bool Reverse, Visit visit) {
  const size_t n = Rows.Count();
  for (size_t i = 0; i < n; ++i) {
    // Reverse flips the row index and the cell index alike, so the very last cell comes first:
    // with 3 rows, i = 0 gives row 2.
    const TCellList& row = *Rows[Reverse ? n - 1 - i : i];
    const size_t m = row.Count();
    for (size_t j = 0; j < m; ++j) {
      const TCellObj* cell = row[Reverse ? m - 1 - j : j];
      if (cell->Cell && visit(*cell->Cell)) return true;
    }
  }
  return false;
}

}  // namespace

bool THtmlTable::CursorToXY(int Cursor, int& X, int& Y) const {
  // The end position is accepted: with StartCurs 100 and Len 20, cursor 120 is passed on and 121
  // is refused. A cursor below StartCurs is left for the cells to judge.
  if (Len == 0 || int64_t{Cursor} > int64_t{StartCurs} + Len) return false;
  return EachCell(Rows, false,
                  [&](const TCellObjCell& cell) { return cell.CursorToXY(Cursor, X, Y); });
}

bool THtmlTable::GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const {
  if (Len == 0 || Pos < StartCurs || int64_t{Pos} > int64_t{StartCurs} + Len) return false;
  return EachCell(Rows, false,
                  [&](const TCellObjCell& cell) { return cell.GetChAtPos(Pos, Ch, Obj); });
}

// From goes to each cell unchanged, and the first non-negative answer ends the walk, so an earlier
// cell wins over a later one.
int THtmlTable::FindString(int From, std::u16string_view ToFind, bool MatchCase) const {
  int result = -1;
  EachCell(Rows, false, [&](const TCellObjCell& cell) {
    result = cell.FindString(From, ToFind, MatchCase);
    return result >= 0;
  });
  return result;
}

int THtmlTable::FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const {
  int result = -1;
  EachCell(Rows, true, [&](const TCellObjCell& cell) {
    result = cell.FindStringR(From, ToFind, MatchCase);
    return result >= 0;
  });
  return result;
}

void THtmlTable::FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
                         std::vector<int>& Out) const {
  EachCell(Rows, false, [&](const TCellObjCell& cell) {
    cell.FindAll(ToFind, MatchCase, Limit, Out);
    // The limit counts what Out held before the call as well, and is tested only after a cell has
    // added its matches.
    return Out.size() >= Limit;
  });
}

int THtmlTable::FindSourcePos(int DocPos) const {
  int result = -1;
  EachCell(Rows, false, [&](const TCellObjCell& cell) {
    result = cell.FindSourcePos(DocPos);
    return result >= 0;
  });
  return result;
}

// Prev turns round the walk as well as the search inside each cell, so the two directions agree.
int THtmlTable::FindDocPos(int SourcePos, bool Prev) const {
  int result = -1;
  EachCell(Rows, Prev, [&](const TCellObjCell& cell) {
    result = cell.FindDocPos(SourcePos, Prev);
    return result >= 0;
  });
  return result;
}

void THtmlTable::CopyToClipboard() const {
  TSectionList* root = FParentSectionList;
  // Without a collector that wants the clipboard layout, the cells just copy themselves one after
  // another.
  if (!root || !root->CB || !root->CB->ClipboardLayout()) {
    EachCell(Rows, false, [](const TCellObjCell& cell) {
      cell.CopyToClipboard();
      return false;
    });
    return;
  }
  CopyRowsToClipboard(*root);
}

// Each row with selected cells becomes a line of their texts, a tab between cells (a
// cell's own line ends turn into spaces, so that a row stays one line), with a line end
// after it when the selection goes on past the row.
void THtmlTable::CopyRowsToClipboard(TSectionList& Root) const {
  SelTextCount& out = *Root.CB;
  for (size_t i = 0; i < Rows.Count(); ++i) {
    const TCellList& row = *Rows[i];
    bool any = false;
    int64_t rowEnd = 0;
    for (size_t j = 0; j < row.Count(); ++j) {
      const TCellObjCell* cell = row[j]->Cell ? row[j]->Cell.get() : nullptr;
      if (!cell || cell->Len <= 0) continue;
      // Taken before the selection test, so that rowEnd also counts the cells the selection does
      // not touch.
      rowEnd = std::max<int64_t>(rowEnd, int64_t{cell->StartCurs} + cell->Len);
      // The selection is half-open: a cell that starts at SelE, or ends at SelB, has nothing
      // selected.
      if (cell->StartCurs >= Root.SelE || Root.SelB >= cell->StartCurs + cell->Len) continue;
      SelTextString cellText(true);
      // The cell writes to whatever Root.CB points at, so a local collector catches its text. The
      // pointer must go back before cellText is destroyed at the end of this pass.
      Root.CB = &cellText;
      cell->CopyToClipboard();
      Root.CB = &out;
      std::u16string text = cellText.TakeText();
      while (!text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u' '))
        text.pop_back();
      std::u16string line;
      for (size_t k = 0; k < text.size(); ++k) {
        // A run of line ends gives one space: in "a\r\nb" the \r adds it and the \n finds it
        // already there, giving "a b".
        const bool lineEnd = text[k] == u'\r' || text[k] == u'\n';
        if (!lineEnd)
          line.push_back(text[k]);
        else if (line.empty() || line.back() != u' ')
          line.push_back(u' ');
      }
      if (any) out.AddText(u"\t");
      out.AddText(line);
      any = true;
    }
    // With rowEnd 20, a selection up to 25 gets the line end and one up to 20 does not.
    if (any && rowEnd < Root.SelE) out.AddTextCR({});
  }
}

}  // namespace norlo
