#pragma once
// Which grid positions the cells read so far take, while a table with
// column information is read: one string per row, one character per
// declared column, "o" free and "x" taken. It tells the reader the column of
// the next cell (for the column's alignment) and clips spans that would run
// over a taken position or past the declared columns.

#include <string>
#include <vector>

namespace norlo {

class TCellObj;

class TCellManager {
 public:
  explicit TCellManager(int Columns) : FColumns(Columns) {}

  // The first free position in row Row, -1 if none. Rows not seen yet are
  // added, so a row without cells never leaves a gap.
  int FindColNum(int Row);
  // Marks the positions CellObj covers from the first free one in Row; its
  // ColSpan shrinks where a taken position or the last column stops it.
  void AddCell(int Row, TCellObj& CellObj);

  // The row strings, for tests.
  const std::vector<std::string>& Rows() const { return FRows; }

 private:
  void EnsureRows(int Count);

  int FColumns;
  std::vector<std::string> FRows;
};

}  // namespace norlo
