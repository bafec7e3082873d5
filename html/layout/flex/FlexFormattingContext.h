#pragma once
// The flex formatting context of a block whose display is flex or
// inline-flex: its flow's items (blocks, tables, anonymous runs of text and
// whatever else its builder put there) stand in flex lines inside the
// block's content box instead of one below the other. The block keeps its
// own box, margins and positioning; this context answers where its items go
// and how far its content reaches, as the block's content flow does.
//
// Each item is laid out with float bands of its own, so floats inside it keep
// to it. An item is laid out once to be measured, where it will most likely
// stay, and laid out again only when the line puts it elsewhere or gives it
// another size: a chain of nested containers costs one layout per level.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "html/layout/flex/FlexAlgorithm.h"

namespace norlo {
class LayoutDump;
class TBlock;
class TIndentManager;
class TSectionBase;
}  // namespace norlo

namespace norlo::flex {

class FlexFormattingContext {
 public:
  FlexFormattingContext();
  ~FlexFormattingContext();
  FlexFormattingContext(const FlexFormattingContext&) = delete;
  FlexFormattingContext& operator=(const FlexFormattingContext&) = delete;

  struct Extent {
    int ScrollWidth = 0;  // how far right of X the items reach, at least the content width
    int Bottom = 0;       // bottom of the content box
  };
  // Lays Owner's items out in its content box: X is its left, Top its top,
  // Owner.NewWidth its width, Height its content height when definite (else
  // kIndefinite). XRef and YRef are the origin for positioned boxes inside.
  Extent LayOut(TBlock& Owner, int X, int Top, int XRef, int YRef, int64_t Height, int BlHt,
                int& Curs);
  // The content box's narrowest and widest widths, from the items'.
  void ContentWidthRange(TBlock& Owner, int& Min, int& Max);

  // Where an item was laid out, from the content box's left, and the float
  // bands it was laid out with; 0 and null for what is not an item.
  int OffsetOf(const TSectionBase& Item) const;
  TIndentManager* ManagerOf(const TSectionBase& Item) const;

  void DumpTo(LayoutDump& Dump) const;
  // The document Y of the container's first baseline at its last layout (its
  // first line's), or kIndefinite: where an inline-flex box stands on its line.
  int64_t FirstBaseline() const {
    return FLast.Baseline == kIndefinite ? kIndefinite : FRun.Top + FLast.Baseline;
  }

  // Past the page's budget for flex items the container's items stand one
  // below the other, as a block's do.
  void LayOutAsBlocks() { FAsBlocks = true; }
  bool AsBlocks() const { return FAsBlocks; }

 public:
  struct Item;

 private:
  class Sizer;
  std::vector<Item*> CollectItems(TBlock& Owner);
  void LayOutNonItem(Item& I, int& Curs);
  // Lays out what stands before the item at DocIndex in the flow and is no
  // item, and answers the document position the item starts at.
  int CatchUp(std::size_t DocIndex);
  void LayOutItem(Item& I, int X, int Y, int Width, int Height, const int (&Margins)[4], int& Curs);
  // The item's content height at Width: laid out at X, Y, or as measured before in this cycle.
  int Measure(Item& I, int X, int Y, int Width, const int (&Margins)[4], int& Curs);
  void PlaceItem(Item& I, int X, int Y, int Width, int Height, const int (&Margins)[4], int& Curs);

  std::vector<std::unique_ptr<Item>> FItems;
  std::unordered_map<const TSectionBase*, Item*> FByItem;
  FlexContainerInput FLastContainer;
  FlexLayoutResult FLast;
  bool FOrdered = true;
  bool FAsBlocks = false;
  // The layout under way: the content box, and how far the flow is reached.
  struct Run {
    int X = 0, Top = 0, XRef = 0, YRef = 0, Width = 0, Height = 0, BlHt = 0;
    TIndentManager* Mgr = nullptr;
    int Curs = 0;
    std::size_t Next = 0;
  };
  Run FRun;  // every item has the same order: measuring goes in document order
};

// True for a text section that holds nothing but blanks: between the items of
// a flex container it is no item and takes no room.
bool IsBlankRun(const TSectionBase& Item);

}  // namespace norlo::flex
