#pragma once
// Where each item of a grid goes: lines resolved from numbers, names and
// spans against the explicit grid, then the items left without a place
// put in the first cells free for them, row by row (or column by column),
// sparse or dense. The implicit tracks this adds before and after the
// explicit grid are counted, never more than kMaxTracks per axis.

#include <string>
#include <vector>

#include "html/layout/grid/GridLine.h"
#include "html/layout/grid/GridTrackList.h"

namespace norlo::grid {

struct ItemLines {
  GridLine RowStart, RowEnd, ColumnStart, ColumnEnd;
};

// An item's cells: tracks [Start, End) of each axis, counted from the first
// track of the whole grid (implicit tracks before the explicit ones included).
struct GridArea {
  int RowStart = 0, RowEnd = 1, ColumnStart = 0, ColumnEnd = 1;
  bool operator==(const GridArea&) const = default;
};

struct PlacementAxis {
  int ExplicitTracks = 0;
  const std::vector<LineNames>* Names = nullptr;  // the explicit lines' names, or none
};

struct PlacementResult {
  std::vector<GridArea> Areas;  // one per item, in the items' order
  int Rows = 0, Columns = 0;    // tracks of the whole grid
  // Implicit tracks before the explicit grid's first line.
  int RowsBefore = 0, ColumnsBefore = 0;
};

struct PlacementOptions {
  bool ColumnFlow = false;  // grid-auto-flow: column
  bool Dense = false;
};

PlacementResult PlaceItems(const std::vector<ItemLines>& Items, const PlacementAxis& Rows,
                           const PlacementAxis& Columns, PlacementOptions Options);

}  // namespace norlo::grid
