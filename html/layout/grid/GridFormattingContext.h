#pragma once
// The grid formatting context of a grid container's content: the items
// (child blocks, tables, and runs of text as anonymous items) are placed on
// the grid, the columns sized from their widths, each item laid out at its
// column's width to find the rows' heights, then laid out once more where it
// stands, aligned in its area. Absolutely placed children stand at the
// content box's start as in a block. Placement after layout adds each item's
// offset in the grid (ContainerX) to the X its container places it with.

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "html/layout/grid/GridStyle.h"
#include "html/layout/grid/GridTrackSizing.h"

namespace norlo {

class LayoutDump;
class TBlock;
class TBlockCell;
class TIndentManager;
class TSectionBase;

namespace grid {

class GridFormattingContext {
 public:
  explicit GridFormattingContext(GridContainerStyle Style);
  ~GridFormattingContext();

  // Lays the content flow of Container out as a grid from X, Y inside Width
  // (AHeight the container's own height when it has one, else 0), as
  // BlockFormattingContext::LayOutBlockFlow does a block's flow: the same
  // flow fields are kept and the grid's height is returned.
  int LayOut(TBlock& Container, TBlockCell& Flow, int X, int Y, int XRef, int YRef, int Width,
             int AHeight, int BlHt, int& ScrollWidth, int& Curs);
  // The grid's narrowest and widest widths (its tracks at min-content and at
  // max-content with their gaps).
  void ContentWidthRange(TBlockCell& Flow, int& Min, int& Max);
  // The tracks of the last layout, as a note for the layout dump.
  void DumpTo(LayoutDump& Dump) const;

  // Where the container placed its content's left edge once the page was laid out.
  void PlacedAt(int ContentX) { FPlacedX = ContentX; }
  // X (on the placed page) lies across the area the item was laid out in;
  // hit tests in a grid ask the item under the point, not one beside it.
  bool Meets(const TSectionBase& Box, int X) const;

  // Past the page's budget of grid items the container lays its items out
  // one below the other, as a block does.
  void LayOutAsBlocks() { FAsBlocks = true; }
  bool AsBlocks() const { return FAsBlocks; }

  const GridContainerStyle& Style() const { return FStyle; }
  // Track starts and the grid's end, from the content box's left and top.
  const std::vector<int>& ColumnLines() const { return FColumnLines; }
  const std::vector<int>& RowLines() const { return FRowLines; }

  struct Item;

 private:
  struct Grid;
  void Collect(TBlockCell& Flow, std::vector<Item>& Items) const;
  Grid Place(const std::vector<Item>& Items, double Width, double Height) const;
  GridContainerStyle FStyle;
  std::vector<int> FColumnLines, FRowLines;
  // Each item's offset from the content's left and its width, at the last layout.
  std::unordered_map<const TSectionBase*, std::pair<int, int>> FAcross;
  int FPlacedX = 0;
  bool FAsBlocks = false;
};

}  // namespace grid
}  // namespace norlo
