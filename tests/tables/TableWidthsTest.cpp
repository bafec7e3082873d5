// The column and row arithmetic on plain numbers.

#include <gtest/gtest.h>

#include "html/tables/ColumnWidths.h"
#include "html/tables/RowHeights.h"

namespace norlo::test {
namespace {

using V = std::vector<int>;

// Fills in the measured side of a column set and leaves Widths for the function under test.
// Percentages are in tenths, so 500 means 50 %. The three lists must have the same length, since
// Min alone gives the column count.
ColumnWidths Columns(V Min, V Max, V Pct) {
  ColumnWidths c;
  c.Reset(static_cast<int>(Min.size()));
  c.MinWidths = Min;
  c.MaxWidths = Max;
  c.Percents = Pct;
  return c;
}

// Tables without a width of their own. In the second case 45 - 30 = 15 pixels are spare and the
// second column is already at its maximum, so the first gets them all: 10 + 15 = 25. In the third,
// 50 beside 50 already is 50 %, so the table stops at 100 of the 300 offered.
TEST(ColumnWidths, FreeWidthTables) {
  struct Case {
    const char* what;
    V min, max, pct;
    int theWidth;
    V widths;
  };
  const Case cases[] = {
      {"equal min and max: the room is shared, the odd pixel on the first",
       {10, 10, 10},
       {10, 10, 10},
       {0, 0, 0},
       100,
       {34, 33, 33}},
      {"room shared by what each column could use", {10, 20}, {30, 20}, {0, 0}, 45, {25, 20}},
      {"a percentage met: the table takes only what it wants",
       {10, 10},
       {50, 50},
       {500, 0},
       300,
       {50, 50}},
      {"100 % beside a free column: percentages scaled until the minima fit",
       {10, 20},
       {100, 40},
       {1000, 0},
       200,
       {180, 20}},
      {"nothing measured: shared evenly, the odd pixel on the first",
       {0, 0},
       {0, 0},
       {0, 0},
       7,
       {4, 3}},
  };
  for (const Case& c : cases) {
    ColumnWidths cols = Columns(c.min, c.max, c.pct);
    // The sums are handed in, not worked out by the callee. In each case the minima fit into the
    // offered width.
    FreeWidthWillFit(cols, SumOf(cols.MinWidths), SumOf(cols.MaxWidths), c.theWidth);
    EXPECT_EQ(cols.Widths, c.widths) << c.what;
  }
}

// Tables with a given width, which the columns have to fill exactly. With 10 % of 200 each, both
// columns would get 20, below their minimum of 60; they are held at 60 and the remaining 80 is
// shared, giving 100 each.
TEST(ColumnWidths, SpecifiedWidthTables) {
  struct Case {
    const char* what;
    V min, max, pct;
    int theWidth;
    V widths;
  };
  // Where the odd pixel goes depends on the path: 101 splits into 51 and 50 between percentage
  // columns, but into 50 and 51 between free ones.
  const Case cases[] = {
      {"two halves of an odd width: the rounding pixel goes to the first",
       {10, 10},
       {10, 10},
       {500, 500},
       101,
       {51, 50}},
      {"a free column takes the room by its spread", {10, 30}, {10, 80}, {250, 0}, 200, {50, 150}},
      {"a percentage below the minimum is fixed there, the other gives way",
       {70, 10},
       {70, 10},
       {600, 600},
       100,
       {70, 30}},
      {"free columns without spread share evenly, the rest on the last",
       {10, 10},
       {10, 10},
       {0, 0},
       101,
       {50, 51}},
      {"every percentage column fixed leaves the rest to the columns",
       {60, 60},
       {60, 60},
       {100, 100},
       200,
       {100, 100}},
  };
  for (const Case& c : cases) {
    ColumnWidths cols = Columns(c.min, c.max, c.pct);
    SpecifiedWidthWillFit(cols, c.theWidth);
    EXPECT_EQ(cols.Widths, c.widths) << c.what;
  }
}

// The minima are a floor even when they overflow the width: 10 and 20 stay as they are in 20
// pixels. Columns grow past their maxima only when the width is specified; otherwise 500 pixels
// still give 30 and 40.
TEST(ColumnWidths, WidthsFromMinimaAndMaxima) {
  struct Case {
    const char* what;
    V min, max;
    int width;
    bool specified;
    V widths;
  };
  const Case cases[] = {
      {"narrower than the minima", {10, 20}, {30, 40}, 20, false, {10, 20}},
      {"room for the maxima", {10, 20}, {30, 40}, 500, false, {30, 40}},
      {"in between, by the difference", {10, 20}, {30, 20}, 40, false, {20, 20}},
      {"a given width wider than the maxima", {10, 10}, {10, 10}, 30, true, {15, 15}},
      {"no minima to scale by (no division by zero)", {0, 0}, {0, 0}, 5, true, {3, 2}},
  };
  for (const Case& c : cases) {
    ColumnWidths cols = Columns(c.min, c.max, V(c.min.size(), 0));
    WidthsFromMinMax(cols, c.width, c.specified);
    EXPECT_EQ(cols.Widths, c.widths) << c.what;
  }
}

TEST(ColumnWidths, Spans) {
  V v{10, 30};
  SpreadSpanProportional(v, 0, 2, 80);
  // Both columns are doubled because 80 is twice their sum of 40. With nothing to scale by, as in
  // the next call, the first column takes the whole span.
  EXPECT_EQ(v, (V{20, 60}));
  V empty{0, 0};
  SpreadSpanProportional(empty, 0, 2, 50);
  EXPECT_EQ(empty, (V{50, 0}));
  V rescaled{1, 1, 1};
  SpreadSpanRescaled(rescaled, 0, 3, 10, 3);
  EXPECT_EQ(rescaled, (V{4, 3, 3}));  // 3.33 each, the shortfall to the first

  // A span with a percentage shares it among the columns without one.
  ColumnWidths c = Columns({10, 10}, {20, 20}, {0, 0});
  // The span asks for a minimum of 100, a maximum of 200 and 50 %. The columns are alike, so each
  // gets half of all three.
  SpreadSpanWithPercents(c, 0, 2, 100, 200, 500, false, 0);
  EXPECT_EQ(c.Percents, (V{250, 250}));
  EXPECT_EQ(c.MinWidths, (V{50, 50}));
  EXPECT_EQ(c.MaxWidths, (V{100, 100}));
}

// The result can be higher than the table asked for: two minima of 20 stay 40 in a height of 30.
// In the second case 60 - 40 = 20 pixels are spare and only the first row wants more, so it goes
// from 20 to 40.
TEST(RowHeights, Distribution) {
  struct Case {
    const char* what;
    V min, des;
    std::vector<char> fixed;
    int h;
    V heights;
  };
  const Case cases[] = {
      {"the minima already fill the table", {20, 20}, {20, 20}, {0, 0}, 30, {20, 20}},
      {"between minima and desires, by the difference", {20, 20}, {60, 20}, {0, 0}, 60, {40, 20}},
      {"the rest to the rows not fixed", {20, 20}, {20, 20}, {1, 0}, 100, {20, 80}},
      {"three free rows, the remainder on the last",
       {10, 10, 10},
       {10, 10, 10},
       {0, 0, 0},
       40,
       {13, 13, 14}},
      {"every row fixed: scaled by desire", {20, 30}, {20, 30}, {1, 1}, 100, {40, 60}},
      {"every row fixed and wanting nothing (no division by zero)",
       {0, 0},
       {0, 0},
       {1, 1},
       10,
       {5, 5}},
  };
  for (const Case& c : cases) {
    RowHeightPlan plan(static_cast<int>(c.min.size()));
    plan.MinHt = c.min;
    plan.DesHt = c.des;
    plan.Fixed = c.fixed;
    EXPECT_EQ(DistributeHeights(plan, c.h), c.heights) << c.what;
  }
}

TEST(RowHeights, RowSpansAndVerticalAlignment) {
  RowHeightPlan plan(3);
  plan.MinHt = {10, 10, 10};
  plan.DesHt = {10, 10, 10};
  // 41 over two rows is 20 each with the odd pixel on the last. The true marks both rows as fixed,
  // and the third row, outside the span, keeps its height and its flag.
  SpreadRowSpan(plan, 0, 2, 41, 41, true);
  EXPECT_EQ(plan.MinHt, (V{20, 21, 10}));
  EXPECT_EQ(plan.Fixed, (std::vector<char>{1, 1, 0}));

  struct Case {
    AlignmentType align;
    int room, current, indent;
  };
  // Room can be negative when the content is taller than the cell; -5 halves to -2, rounding
  // toward zero. ANone keeps the current indent, while the others replace it.
  const Case cases[] = {{ATop, 7, 3, 0},    {AMiddle, 5, 0, 2},   {AMiddle, -5, 0, -2},
                        {ABottom, 7, 0, 7}, {ABaseline, 4, 0, 4}, {ANone, 7, 3, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(CellYIndent(c.align, c.room, c.current), c.indent) << c.align << " " << c.room;
}

}  // namespace
}  // namespace norlo::test
