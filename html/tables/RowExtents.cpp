/*
 * Records the rows' tops and the running maximum of their bottoms in one pass, then finds the rows
 * that meet a band by binary search in those two arrays.
 */
#include "html/tables/RowExtents.h"

#include <algorithm>
#include <climits>

#include "html/layout/LayoutMath.h"
#include "html/tables/CellList.h"

namespace norlo {

void TRowExtents::Build(const TFreeList<TCellList>& Rows, int Top) {
  Clear();
  FTop = Top;
  FTops.reserve(Rows.Count());
  FMaxBottom.reserve(Rows.Count());
  int y = Top;
  std::int64_t reach = INT64_MIN;
  for (const TCellList* row : Rows) {
    if (!FTops.empty() && y < FTops.back()) FOrdered = false;
    FTops.push_back(y);
    reach = std::max(reach, std::int64_t{y} + row->RowSpanHeight);
    FMaxBottom.push_back(reach);
    y = AddCoord(y, row->RowHeight);
  }
}

void TRowExtents::Clear() {
  FTop = 0;
  FTops.clear();
  FMaxBottom.clear();
  FOrdered = true;
}

std::pair<std::size_t, std::size_t> TRowExtents::Range(std::int64_t From, std::int64_t To) const {
  // A negative row height leaves the tops unsorted, which rules out the search, so all rows are
  // returned.
  if (!FOrdered) return {0, FTops.size()};
  // A row paints when its top + span height >= From and its top < To.
  const std::size_t first = static_cast<std::size_t>(
      std::lower_bound(FMaxBottom.begin(), FMaxBottom.end(), From) - FMaxBottom.begin());
  // Searching from first keeps last >= first. Tops 0, 20, 40 with bottoms 50, 40, 60 and band
  // 55..60 give rows [2, 3).
  const std::size_t last = static_cast<std::size_t>(
      std::lower_bound(FTops.begin() + static_cast<std::ptrdiff_t>(first), FTops.end(), To) -
      FTops.begin());
  return {first, last};
}

}  // namespace norlo
