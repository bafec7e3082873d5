#include "html/tables/CellManager.h"

#include <algorithm>

#include "html/tables/CellObj.h"

namespace norlo {

void TCellManager::EnsureRows(int Count) {
  while (static_cast<int>(FRows.size()) < Count)
    FRows.emplace_back(static_cast<size_t>(FColumns), 'o');
}

int TCellManager::FindColNum(int Row) {
  if (Row < 0) return -1;
  EnsureRows(Row + 1);
  const size_t p = FRows[static_cast<size_t>(Row)].find('o');
  return p == std::string::npos ? -1 : static_cast<int>(p);
}

void TCellManager::AddCell(int Row, TCellObj& CellObj) {
  if (Row < 0) return;
  // Row spans are clipped to the rows that exist when the grid is completed;
  // here they reach at most as far as the positions can matter.
  constexpr int kMaxPositions = 4 << 20;
  const int span =
      std::clamp(CellObj.RowSpan, 1, std::max(1, kMaxPositions / std::max(FColumns, 1)));
  EnsureRows(Row + 1);
  const size_t start = FRows[static_cast<size_t>(Row)].find('o');
  if (start == std::string::npos) return;
  EnsureRows(Row + span);
  for (int r = Row; r < Row + span; ++r) {
    std::string& s = FRows[static_cast<size_t>(r)];
    int marked = 0;
    for (size_t k = start; k < s.size() && marked < CellObj.ColSpan && s[k] == 'o'; ++k) {
      s[k] = 'x';
      ++marked;
    }
    if (marked < CellObj.ColSpan) CellObj.ColSpan = std::max(marked, 1);
  }
}

}  // namespace norlo
