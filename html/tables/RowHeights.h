#pragma once
// The row arithmetic of a table: per row a minimum height, a desired height
// and whether a specified height fixes it; spans spread their needs over the
// rows they cover; the final heights fill the table height. Each height
// includes the cell spacing above its row.

#include <vector>

#include "html/styles/StyleEnums.h"

namespace norlo {

struct RowHeightPlan {
  std::vector<int> MinHt;
  std::vector<int> DesHt;
  std::vector<char> Fixed;

  explicit RowHeightPlan(int Rows) : MinHt(Rows, 0), DesHt(Rows, 0), Fixed(Rows, 0) {}
};

// A cell spanning S > 1 rows from First needs Min and wants Desired: the rows
// it covers grow evenly (the last takes the remainder); Specified fixes them.
void SpreadRowSpan(RowHeightPlan& Plan, int First, int S, int Min, int Desired, bool Specified);

// Final heights of the rows for a table whose rows must fill H.
std::vector<int> DistributeHeights(const RowHeightPlan& Plan, int H);

// Offset of a cell's content from its top: Room is what the cell leaves free
// below its content (negative when the content is taller). Other alignments
// keep Current.
int CellYIndent(AlignmentType VAlign, int Room, int Current);

}  // namespace norlo
