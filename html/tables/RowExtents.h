#pragma once
// Where the rows of a laid-out table lie, kept so that a paint pass finds the
// rows that meet the band it paints without visiting the others: the first
// screen of a long table costs the same as that of a short one.
//
// A row paints into the rows from its top down to its top plus its tallest
// cell (spans included), so a cell that spans down from a row above the band
// still paints. The running maximum of those bottoms finds the first row that
// can reach the band; the tops find the first row below it.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace norlo {

class TCellList;
template <class T>
class TFreeList;

class TRowExtents {
 public:
  // Takes the rows as they stand after a layout that put the first at Top;
  // each next row's top is the previous one's plus its height, saturated as
  // painting adds them.
  void Build(const TFreeList<TCellList>& Rows, int Top);
  void Clear();

  // True when the extents describe RowCount rows laid out from Top.
  bool Describes(std::size_t RowCount, int Top) const {
    return FTop == Top && FTops.size() == RowCount;
  }
  // The document Y at which row R paints.
  int TopOf(std::size_t R) const { return FTops[R]; }
  // Rows [first, last) that can paint into document rows From..To-1; the
  // rows outside that range paint nothing there.
  std::pair<std::size_t, std::size_t> Range(std::int64_t From, std::int64_t To) const;

 private:
  int FTop = 0;
  std::vector<int> FTops;
  std::vector<std::int64_t> FMaxBottom;  // largest top + span height of rows 0..i
  bool FOrdered = true;                  // tops never go up (no negative heights)
};

}  // namespace norlo
