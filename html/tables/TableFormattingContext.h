#pragma once
// The table formatting context: a table grid laid out in the room its block
// gives it. The column widths come from the cells' width ranges and the
// room; the row heights from each cell's content laid out in its column,
// spanning cells shared over their rows; then each row places its cells'
// content at the row's top. The grid keeps the widths, heights and row
// extents it paints and answers queries with.

namespace norlo {

class THtmlTable;
class TIndentManager;

class TableFormattingContext {
 public:
  // IMgr holds the floats of the flow the table stands in.
  TableFormattingContext(THtmlTable& Table, TIndentManager& IMgr) : Table(Table), IMgr(IMgr) {}

  // Lays the grid out at X, Y. MaxWidth receives the table's width, Curs
  // moves past its cells' characters. Returns the table's height.
  int LayOut(int X, int Y, int& MaxWidth, int& Curs);

 private:
  // Row heights for the grid's column widths, filling AHeight when it is set.
  void DistributeRowHeights(int AHeight);

  THtmlTable& Table;
  TIndentManager& IMgr;
};

}  // namespace norlo
