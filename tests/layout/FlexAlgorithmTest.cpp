/*
 * Checks the flex arithmetic by itself, with no HTML, fonts or canvas. Each row of the case table
 * gives a container and its boxes; Describe turns the boxes into item inputs, runs LayOutFlexItems
 * and writes the placements as one string to compare with the expected text. FixedSizer answers
 * the algorithm's questions about cross sizes and baselines from the same boxes, so boxes and
 * inputs must share one index order. A second test covers the intrinsic sizes of a container.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "html/layout/flex/FlexAlgorithm.h"

namespace norlo::flex {
namespace {

// Boxes of fixed size: an item's cross size and baseline do not depend on its main size.
struct Box {
  // The rows below fill this struct by position, so moving or inserting a field could silently
  // give their numbers another meaning.
  int64_t Base = 0;
  int64_t Cross = 0;
  // Free space is shared by Grow: 300 - 150 leaves 150, and factors 1, 2, 0 add 50, 100 and
  // nothing. Overflow is shared by Shrink times Base: 400 in 200 takes 50 from the 100 and 150
  // from the 300. Grow factors that sum to less than 1 hand out just that part, 0.5 of 400, or 100
  // each.
  double Grow = 0, Shrink = 1;
  // An item that hits its limit is fixed there and the rest is shared again: of 300 split evenly,
  // one with a Max of 50 leaves 250 to the other. Min wins when the two cross, so 80 and 40 give
  // 80. An indefinite Max is no limit.
  int64_t Min = 0, Max = kIndefinite;
  // Distance from the top of the item; indefinite means none, and the bottom edge stands in.
  // Baselines of 15 and 10 push the second item down by 5, which makes a line of 5 + 40 = 45.
  int64_t Baseline = kIndefinite;
  int Order = 0;
  SelfAlign Align = SelfAlign::Auto;
  // Filled as margin before, margin after, whether each is auto, then border and padding as one
  // sum. With 10, 10 and 4 around a size of 50, the item starts at 10 and the next at 10 + 50 + 4
  // + 10 = 74.
  AxisBox Main{}, CrossBox{};
  // Once set, it replaces both the sizer's answer and the stretching: 12 stays 12 in a line of 30.
  int64_t DefiniteCross = kIndefinite;
  int64_t MaxCross = kIndefinite;
};

class FixedSizer : public FlexItemSizer {
 public:
  // Keeps a reference, not a copy: the vector must outlive the sizer, as the one passed to
  // Describe does.
  explicit FixedSizer(const std::vector<Box>& Boxes) : FBoxes(Boxes) {}
  // Ignores the placement it is offered, so a case tests the algorithm and not text wrapping.
  // Index is looked up in input order, whatever Order says.
  int64_t CrossSize(std::size_t Index, const FlexItemPlacement&, int64_t) override {
    return FBoxes[Index].Cross;
  }
  int64_t Baseline(std::size_t Index) override { return FBoxes[Index].Baseline; }

 private:
  const std::vector<Box>& FBoxes;
};

// "x,y wxh" of each item's border box (content box when it has no border or
// padding), then "| WxH" of the container's content box.
std::string Describe(const FlexContainerInput& C, const std::vector<Box>& Boxes) {
  std::vector<FlexItemInput> Items;
  for (const Box& B : Boxes) {
    FlexItemInput I;
    I.Order = B.Order;
    I.Grow = B.Grow;
    I.Shrink = B.Shrink;
    I.BaseSize = B.Base;
    I.MinMain = B.Min;
    I.MaxMain = B.Max;
    I.Main = B.Main;
    I.Cross = B.CrossBox;
    I.DefiniteCross = B.DefiniteCross;
    I.MaxCross = B.MaxCross;
    I.Align = B.Align;
    Items.push_back(I);
  }
  FixedSizer Sizer(Boxes);
  const FlexLayoutResult R = LayOutFlexItems(C, Items, Sizer);
  std::string Out;
  // The result speaks of main and cross axes. In a column the main axis runs down, so positions
  // and sizes swap over to read as x,y and width by height.
  const bool Column = IsColumn(C.Direction);
  for (const FlexItemPlacement& P : R.Items) {
    const int64_t X = Column ? P.CrossPos : P.MainPos, Y = Column ? P.MainPos : P.CrossPos;
    const int64_t W = Column ? P.CrossSize : P.MainSize, H = Column ? P.MainSize : P.CrossSize;
    Out += std::to_string(X) + "," + std::to_string(Y) + " " + std::to_string(W) + "x" +
           std::to_string(H) + " ";
  }
  const int64_t W = Column ? R.CrossSize : R.MainSize, H = Column ? R.MainSize : R.CrossSize;
  return Out + "| " + std::to_string(W) + "x" + std::to_string(H);
}

FlexContainerInput Row(int64_t Width) {
  FlexContainerInput C;
  C.Main = Width;
  return C;
}

FlexContainerInput With(FlexContainerInput C, auto Change) {
  Change(C);
  return C;
}

// Finite, but two of them add up to infinity, so a plain sum of the factors would spoil the
// shares.
constexpr double kHuge = std::numeric_limits<double>::max();

TEST(FlexAlgorithm, CaseTable) {
  using D = FlexDirection;
  using CA = ContentAlign;
  using SA = SelfAlign;
  auto wrap = [](FlexContainerInput C, FlexWrap W) {
    return With(C, [&](auto& c) { c.Wrap = W; });
  };
  // Two items of 50 in 300 leave 200. Space-evenly makes three parts of 66.67, which puts the
  // items at 66.67 and 183.33, rounded to 67 and 183. Space-around gives each item equal room on
  // both sides: three items leave 150, so 50 each, with 25 at the ends.
  auto justify = [](CA A) { return With(Row(300), [&](auto& c) { c.Justify = A; }); };
  auto items = [](SA A) { return With(Row(300), [&](auto& c) { c.AlignItems = A; }); };
  // Height comes first because it is the main size of a column; an indefinite one makes the column
  // as high as its items, 30 + 40 = 70.
  auto column = [](int64_t Height, int64_t Width, D Dir = D::Column) {
    FlexContainerInput C;
    C.Direction = Dir;
    C.Main = Height;
    C.Cross = Width;
    return C;
  };
  struct Case {
    const char* name;
    FlexContainerInput container;
    std::vector<Box> boxes;
    const char* expected;
  };
  // Edges are rounded, not widths, so neighbours meet without a gap: thirds of 100 end at 33, 67
  // and 100, which gives widths of 33, 34 and 33. With two gaps of 20 in 300 each item has 86.67,
  // and the same rounding gives 87, 86 and 87. Free space goes to auto margins before
  // justify-content sees it.
  const Case cases[] = {
      // direction
      {"row stretches to the tallest",
       Row(300),
       {{50, 20}, {50, 30}, {50, 10}},
       "0,0 50x30 50,0 50x30 100,0 50x30 | 300x30"},
      {"row-reverse starts at the right",
       With(Row(300), [](auto& c) { c.Direction = D::RowReverse; }),
       {{50, 20}, {50, 30}, {50, 10}},
       "250,0 50x30 200,0 50x30 150,0 50x30 | 300x30"},
      {"column of auto height sums its items",
       column(kIndefinite, 200),
       {{30, 0}, {40, 0}},
       "0,0 200x30 0,30 200x40 | 200x70"},
      {"column-reverse starts at the bottom",
       column(100, 200, D::ColumnReverse),
       {{30, 0}, {40, 0}},
       "0,70 200x30 0,30 200x40 | 200x100"},
      {"column grows into a definite height",
       column(100, 200),
       {{30, 0}, {40, 0, 1}},
       "0,0 200x30 0,30 200x70 | 200x100"},
      {"column centres across",
       With(column(kIndefinite, 200), [](auto& c) { c.AlignItems = SA::Center; }),
       {{30, 50}},
       "75,0 50x30 | 200x30"},
      // grow, shrink, basis
      {"grow shares free space by factor",
       Row(300),
       {{50, 10, 1}, {50, 10, 2}, {50, 10, 0}},
       "0,0 100x10 100,0 150x10 250,0 50x10 | 300x10"},
      {"shrink shares overflow equally",
       Row(300),
       {{200, 10}, {200, 10}},
       "0,0 150x10 150,0 150x10 | 300x10"},
      {"shrink is weighted by the base size",
       Row(200),
       {{100, 10}, {300, 10}},
       "0,0 50x10 50,0 150x10 | 200x10"},
      {"shrink 0 keeps the base size",
       Row(200),
       {{150, 10, 0, 0}, {150, 10}},
       "0,0 150x10 150,0 50x10 | 200x10"},
      {"factors under 1 leave space unused",
       Row(400),
       {{0, 10, 0.25}, {0, 10, 0.25}},
       "0,0 100x10 100,0 100x10 | 400x10"},
      {"rounded sizes abut",
       Row(100),
       {{0, 10, 1}, {0, 10, 1}, {0, 10, 1}},
       "0,0 33x10 33,0 34x10 67,0 33x10 | 100x10"},
      {"negative base size is zero",
       Row(100),
       {{-50, 10}, {-900'000'000'000, 10}},
       "0,0 0x10 0,0 0x10 | 100x10"},
      // min / max and the freeze loop
      {"max freezes, the rest takes the space",
       Row(300),
       {{0, 10, 1, 1, 0, 50}, {0, 10, 1}},
       "0,0 50x10 50,0 250x10 | 300x10"},
      {"min freezes while shrinking",
       Row(200),
       {{200, 10, 0, 1, 150}, {200, 10}},
       "0,0 150x10 150,0 50x10 | 200x10"},
      {"min larger than the line overflows",
       Row(100),
       {{200, 10, 0, 1, 120}},
       "0,0 120x10 | 100x10"},
      {"base beyond max starts frozen at max",
       Row(300),
       {{400, 10, 1, 1, 0, 100}, {0, 10, 1}},
       "0,0 100x10 100,0 200x10 | 300x10"},
      {"min wins over max",
       Row(300),
       {{0, 10, 1, 1, 80, 40}, {0, 10}},
       "0,0 80x10 80,0 0x10 | 300x10"},
      {"stretch keeps to max cross",
       Row(300),
       {{50, 30},
        {50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {}, {}, kIndefinite, 25}},
       "0,0 50x30 50,0 50x25 | 300x30"},
      {"definite cross does not stretch",
       Row(300),
       {{50, 30}, {50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {}, {}, 12}},
       "0,0 50x30 50,0 50x12 | 300x30"},
      // justify-content
      {"justify flex-end",
       justify(CA::FlexEnd),
       {{50, 10}, {50, 10}},
       "200,0 50x10 250,0 50x10 | 300x10"},
      {"justify end under row-reverse is the right",
       With(justify(CA::WritingEnd), [](auto& c) { c.Direction = D::RowReverse; }),
       {{50, 10}, {50, 10}},
       "250,0 50x10 200,0 50x10 | 300x10"},
      {"justify flex-end under row-reverse is the left",
       With(justify(CA::FlexEnd), [](auto& c) { c.Direction = D::RowReverse; }),
       {{50, 10}, {50, 10}},
       "50,0 50x10 0,0 50x10 | 300x10"},
      {"justify center",
       justify(CA::Center),
       {{50, 10}, {50, 10}},
       "100,0 50x10 150,0 50x10 | 300x10"},
      {"justify space-between",
       justify(CA::SpaceBetween),
       {{50, 10}, {50, 10}, {50, 10}},
       "0,0 50x10 125,0 50x10 250,0 50x10 | 300x10"},
      {"justify space-between, one item, starts",
       justify(CA::SpaceBetween),
       {{50, 10}},
       "0,0 50x10 | 300x10"},
      {"justify space-around",
       justify(CA::SpaceAround),
       {{50, 10}, {50, 10}, {50, 10}},
       "25,0 50x10 125,0 50x10 225,0 50x10 | 300x10"},
      {"justify space-evenly",
       justify(CA::SpaceEvenly),
       {{50, 10}, {50, 10}},
       "67,0 50x10 183,0 50x10 | 300x10"},
      {"justify center overflows both sides",
       With(Row(100), [](auto& c) { c.Justify = CA::Center; }),
       {{200, 10, 0, 0}},
       "-50,0 200x10 | 100x10"},
      {"space-around overflowing falls back to center",
       With(Row(100), [](auto& c) { c.Justify = CA::SpaceAround; }),
       {{200, 10, 0, 0}},
       "-50,0 200x10 | 100x10"},
      {"gap with space-between",
       With(justify(CA::SpaceBetween), [](auto& c) { c.MainGap = 10; }),
       {{50, 10}, {50, 10}, {50, 10}},
       "0,0 50x10 125,0 50x10 250,0 50x10 | 300x10"},
      {"gap takes room from growing items",
       With(Row(300), [](auto& c) { c.MainGap = 20; }),
       {{0, 10, 1}, {0, 10, 1}, {0, 10, 1}},
       "0,0 87x10 107,0 86x10 213,0 87x10 | 300x10"},
      // auto margins
      {"auto margin pushes the rest to the end",
       Row(300),
       {{50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {0, 0, true, false, 0}}, {50, 10}},
       "200,0 50x10 250,0 50x10 | 300x10"},
      {"auto margins centre one item both ways",
       With(Row(300), [](auto& c) { c.Cross = 100; }),
       {{50,
         20,
         0,
         1,
         0,
         kIndefinite,
         kIndefinite,
         0,
         SA::Auto,
         {0, 0, true, true, 0},
         {0, 0, true, true, 0}}},
       "125,40 50x20 | 300x100"},
      {"auto margins beat justify-content",
       With(justify(CA::Center), [](auto&) {}),
       {{50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {0, 0, false, true, 0}}, {50, 10}},
       "0,0 50x10 250,0 50x10 | 300x10"},
      {"margins, border and padding count outside",
       Row(300),
       {{50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {10, 10, false, false, 4}},
        {50, 10}},
       "10,0 50x10 74,0 50x10 | 300x10"},
      {"negative margins pull in",
       Row(300),
       {{50, 10, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::Auto, {-10, 0, false, false, 0}}},
       "-10,0 50x10 | 300x10"},
      // align-items, align-self, baselines
      {"align center", items(SA::Center), {{50, 20}, {50, 40}}, "0,10 50x20 50,0 50x40 | 300x40"},
      {"align flex-end",
       items(SA::FlexEnd),
       {{50, 20}, {50, 40}},
       "0,20 50x20 50,0 50x40 | 300x40"},
      {"align-self beats align-items",
       items(SA::FlexEnd),
       {{50, 20, 0, 1, 0, kIndefinite, kIndefinite, 0, SA::FlexStart}, {50, 40}},
       "0,0 50x20 50,0 50x40 | 300x40"},
      {"baselines line up",
       items(SA::Baseline),
       {{50, 20, 0, 1, 0, kIndefinite, 15}, {50, 40, 0, 1, 0, kIndefinite, 10}},
       "0,0 50x20 50,5 50x40 | 300x45"},
      {"an item without a baseline uses its bottom",
       items(SA::Baseline),
       {{50, 20}, {50, 40, 0, 1, 0, kIndefinite, 10}},
       "0,0 50x20 50,10 50x40 | 300x50"},
      {"single line keeps to a definite height",
       With(items(SA::Center), [](auto& c) { c.Cross = 50; }),
       {{50, 20}},
       "0,15 50x20 | 300x50"},
      // wrap, gaps, align-content
      {"wrap breaks where the next item does not fit",
       wrap(Row(120), FlexWrap::Wrap),
       {{50, 20}, {50, 30}, {50, 10}},
       "0,0 50x30 50,0 50x30 0,30 50x10 | 120x40"},
      {"wrap with row and column gaps",
       With(wrap(Row(120), FlexWrap::Wrap),
            [](auto& c) {
              // 50 + 20 + 50 is exactly 120, which still fits; the third item starts a new line.
              c.MainGap = 20;
              // Lies between lines, not items: 30 + 5 puts the second line at 35, and 35 + 10
              // makes 45 in all.
              c.CrossGap = 5;
            }),
       {{50, 20}, {50, 30}, {50, 10}},
       "0,0 50x30 70,0 50x30 0,35 50x10 | 120x45"},
      {"wrap-reverse stacks lines upwards",
       With(wrap(Row(120), FlexWrap::WrapReverse), [](auto& c) { c.AlignItems = SA::FlexStart; }),
       {{50, 20}, {50, 30}, {50, 10}},
       "0,20 50x20 50,10 50x30 0,0 50x10 | 120x40"},
      {"align-content center",
       With(wrap(Row(120), FlexWrap::Wrap),
            [](auto& c) {
              // Two lines of 20 leave 60 of the 100, so centring puts 30 above the first line and
              // the second at 50.
              c.Cross = 100;
              c.AlignContent = CA::Center;
              c.AlignItems = SA::FlexStart;
            }),
       {{50, 20}, {50, 20}, {50, 20}},
       "0,30 50x20 50,30 50x20 0,50 50x20 | 120x100"},
      {"align-content normal stretches the lines",
       With(wrap(Row(120), FlexWrap::Wrap), [](auto& c) { c.Cross = 100; }),
       {{50, 20}, {50, 20}, {50, 20}},
       "0,0 50x50 50,0 50x50 0,50 50x50 | 120x100"},
      {"align-content space-between",
       With(wrap(Row(120), FlexWrap::Wrap),
            [](auto& c) {
              // The spare 60 goes between the two lines, so the second starts at 20 + 60 = 80.
              c.Cross = 100;
              c.AlignContent = CA::SpaceBetween;
              c.AlignItems = SA::FlexStart;
            }),
       {{50, 20}, {50, 20}, {50, 20}},
       "0,0 50x20 50,0 50x20 0,80 50x20 | 120x100"},
      {"an item wider than the line stands alone",
       wrap(Row(100), FlexWrap::Wrap),
       {{50, 10}, {150, 10, 0, 0}, {50, 10}},
       "0,0 50x10 0,10 150x10 0,20 50x10 | 100x30"},
      {"wrapped lines flex apart",
       wrap(Row(120), FlexWrap::Wrap),
       {{50, 10, 1}, {50, 10, 1}, {50, 10, 1}},
       "0,0 60x10 60,0 60x10 0,10 120x10 | 120x20"},
      {"column wraps at its max height",
       With(column(kIndefinite, 200),
            [](auto& c) {
              c.Wrap = FlexWrap::Wrap;
              // The height is indefinite, so this limit decides the breaks: 30 + 30 is more than
              // 50 and makes two columns. They share the spare 200 - 40 - 60 = 100 evenly, growing
              // to 90 and 110, so the second starts at 90.
              c.MaxMain = 50;
              c.AlignItems = SA::FlexStart;
            }),
       {{30, 40}, {30, 60}},
       "0,0 40x30 90,0 60x30 | 200x30"},
      // order
      {"order moves items, equal orders keep document order",
       Row(300),
       {{50, 10, 0, 1, 0, kIndefinite, kIndefinite, 2},
        {50, 10, 0, 1, 0, kIndefinite, kIndefinite, -1},
        {50, 10, 0, 1, 0, kIndefinite, kIndefinite, 2}},
       "50,0 50x10 0,0 50x10 100,0 50x10 | 300x10"},
      // sound sums
      {"huge grow factors split evenly",
       Row(300),
       {{0, 10, kHuge}, {0, 10, kHuge}},
       "0,0 150x10 150,0 150x10 | 300x10"},
      {"NaN and infinite factors count as none or the largest",
       Row(300),
       {{0, 10, std::nan("")}, {0, 10, std::numeric_limits<double>::infinity()}},
       "0,0 0x10 0,0 300x10 | 300x10"},
      {"huge sizes saturate",
       Row(kIndefinite),
       {{int64_t{1} << 62, 10}, {int64_t{1} << 62, 10}},
       "0,0 900000000x10 900000000,0 0x10 | 900000000x10"},
      {"no items", With(Row(300), [](auto& c) { c.MinCross = 20; }), {}, "| 300x20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(c.container, c.boxes), c.expected);
  }
}

TEST(FlexAlgorithm, IntrinsicSizesOfOneLineSumAndOfWrappedLinesTakeTheLargest) {
  const std::vector<FlexIntrinsicSizes> Items = {{30, 100}, {50, 60}};
  // On one line the sizes add up with the gap: 30 + 50 + 10 = 90 and 100 + 60 + 10 = 170. When
  // items may wrap, each can stand on its own line, so the minimum is the largest one, 50, while
  // the maximum still has them side by side.
  EXPECT_EQ(MainIntrinsicSizes(false, 10, Items).Min, 90);
  EXPECT_EQ(MainIntrinsicSizes(false, 10, Items).Max, 170);
  EXPECT_EQ(MainIntrinsicSizes(true, 10, Items).Min, 50);
  EXPECT_EQ(MainIntrinsicSizes(true, 10, Items).Max, 170);
  // Even two of these add up to 2^63, one more than a signed 64-bit number holds, so the sum has
  // to be capped as it is built.
  const std::vector<FlexIntrinsicSizes> Huge(4, {int64_t{1} << 62, int64_t{1} << 62});
  EXPECT_EQ(MainIntrinsicSizes(false, 0, Huge).Max, kMaxFlexSize);
}

}  // namespace
}  // namespace norlo::flex
