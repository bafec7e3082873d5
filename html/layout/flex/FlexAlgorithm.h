#pragma once
// The flex layout algorithm over a plain model: a container's axes, wrapping,
// alignment and gaps, and its items with their flex base sizes, limits,
// margins, factors and order, give each item its place and size and each
// line its place. It knows nothing of blocks or text: the formatting context
// that calls it measures the items (FlexItemSizer) and lays them out where
// the result puts them.
//
// Sizes are pixels. Every size is brought into ±kMaxFlexSize on the way in,
// so sums of many of them stay exact in the doubles the flexing works in;
// factors are kept to [0, kMaxFlexFactor], so no sum of them overflows or
// divides by zero. Every loop runs at most once per item or once per item
// and pass.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "html/layout/BoxAlignment.h"

namespace norlo::flex {

inline constexpr int64_t kMaxFlexSize = 900'000'000;
inline constexpr double kMaxFlexFactor = 1e9;
// A size the style leaves open (an auto height, no max-width).
inline constexpr int64_t kIndefinite = -1;

enum class FlexDirection : unsigned char { Row, RowReverse, Column, ColumnReverse };
enum class FlexWrap : unsigned char { NoWrap, Wrap, WrapReverse };

inline bool IsColumn(FlexDirection D) {
  return D == FlexDirection::Column || D == FlexDirection::ColumnReverse;
}
inline bool IsReverse(FlexDirection D) {
  return D == FlexDirection::RowReverse || D == FlexDirection::ColumnReverse;
}

// One side pair of an item on one axis, Start being the physical left or top
// side: margins (an auto margin takes its share of free space) and the border
// and padding between them and the content.
struct AxisBox {
  int64_t MarginStart = 0, MarginEnd = 0;
  bool AutoStart = false, AutoEnd = false;
  int64_t BorderPadding = 0;  // both sides together
  int64_t Outside() const { return MarginStart + MarginEnd + BorderPadding; }
};

struct FlexItemInput {
  int Order = 0;
  double Grow = 0, Shrink = 1;
  // Content-box sizes on the main axis: the flex base size (the caller has
  // resolved flex-basis, the size property or the content) and the limits,
  // the automatic minimum already worked out (MaxMain kIndefinite for none).
  int64_t BaseSize = 0;
  int64_t MinMain = 0, MaxMain = kIndefinite;
  AxisBox Main, Cross;
  // The cross size the style gives the content box, kIndefinite when auto.
  int64_t DefiniteCross = kIndefinite;
  int64_t MinCross = 0, MaxCross = kIndefinite;
  SelfAlign Align = SelfAlign::Auto;  // align-self
};

struct FlexContainerInput {
  FlexDirection Direction = FlexDirection::Row;
  FlexWrap Wrap = FlexWrap::NoWrap;
  ContentAlign Justify = ContentAlign::Normal;
  ContentAlign AlignContent = ContentAlign::Normal;
  SelfAlign AlignItems = SelfAlign::Normal;
  int64_t MainGap = 0, CrossGap = 0;
  // The content box on both axes; kIndefinite where the size follows from
  // the items (the auto height of a column or row container). The limits
  // apply when the size follows from the items, and a finite MaxMain is where
  // the lines of an indefinite column break.
  int64_t Main = kIndefinite, Cross = kIndefinite;
  int64_t MinMain = 0, MaxMain = kIndefinite;
  int64_t MinCross = 0, MaxCross = kIndefinite;
};

struct FlexItemPlacement {
  // Where the item's border box starts on each axis, measured from the
  // container's content box at its physical left or top, the content box's
  // size on each axis, and the margins as used (auto ones resolved), Start
  // being the physical left or top one.
  int64_t MainPos = 0, CrossPos = 0;
  int64_t MainSize = 0, CrossSize = 0;
  int64_t MarginMainStart = 0, MarginMainEnd = 0;
  int64_t MarginCrossStart = 0, MarginCrossEnd = 0;
  // The item was stretched to its line: its cross size is imposed, not its content's.
  bool Stretched = false;
  std::size_t Line = 0;
};

// What the algorithm needs to measure about an item once its main size and
// place are known. Items are measured line by line in order-modified order,
// so a formatting context can lay each one out where it will most likely
// stay and keep that layout when the result agrees.
class FlexItemSizer {
 public:
  virtual ~FlexItemSizer() = default;
  // The content-box cross size of item Index at the main size and place in
  // Main (MainPos, MainSize and the main margins are set), its line starting
  // at LineStart on the cross axis as far as the lines before it show.
  virtual int64_t CrossSize(std::size_t Index, const FlexItemPlacement& Main,
                            int64_t LineStart) = 0;
  // The distance from the top of the item's border box to its first baseline
  // as last measured, or kIndefinite when it has none (the border box's
  // bottom stands in for it).
  virtual int64_t Baseline(std::size_t Index) {
    (void)Index;
    return kIndefinite;
  }
};

struct FlexLinePlacement {
  int64_t CrossPos = 0, CrossSize = 0;  // from the physical top or left of the content box
  std::size_t First = 0, Count = 0;     // a range of FlexLayoutResult::Order
};

struct FlexLayoutResult {
  std::vector<FlexItemPlacement> Items;  // by input index
  std::vector<FlexLinePlacement> Lines;
  // Input indices in order-modified document order (also the paint order).
  std::vector<std::size_t> Order;
  int64_t MainSize = 0, CrossSize = 0;  // the container's content box
  // The container's first baseline from the top of its content box, or
  // kIndefinite when no item gives one.
  int64_t Baseline = kIndefinite;
};

FlexLayoutResult LayOutFlexItems(const FlexContainerInput& Container,
                                 const std::vector<FlexItemInput>& Items, FlexItemSizer& Sizer);

// The main-axis min-content and max-content sizes of a container's content
// box from its items' outer contributions (content-box sizes plus margins,
// border and padding) in order.
struct FlexIntrinsicSizes {
  int64_t Min = 0, Max = 0;
};
FlexIntrinsicSizes MainIntrinsicSizes(bool MultiLine, int64_t Gap,
                                      const std::vector<FlexIntrinsicSizes>& Contributions);

}  // namespace norlo::flex
