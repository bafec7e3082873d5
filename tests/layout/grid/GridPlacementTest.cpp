// Placement of grid items: lines by number, name and span, named areas,
// negative and implicit lines, and automatic placement sparse and dense, by
// rows and by columns. Each row of a table is one grid; positions are
// tracks from 0 of the whole grid.
#include <gtest/gtest.h>

#include "html/layout/grid/GridPlacement.h"
#include "html/layout/grid/GridTemplateAreas.h"

namespace norlo::grid {
namespace {

// An item written as its grid-row / grid-column values.
struct ItemText {
  // The defaults let a case write {} for an item placed wholly automatically, or give the row
  // alone.
  const char16_t* row = u"auto";
  const char16_t* column = u"auto";
};

// Each text is a start / end pair, parsed separately for the two axes. A text that does not parse
// fails the expectation but does not end the test, so the results are tested again before they are
// read, and that axis keeps the default lines of ItemLines.
ItemLines Lines(const ItemText& T) {
  ItemLines L;
  const auto row = ParseGridLinePair(T.row), column = ParseGridLinePair(T.column);
  EXPECT_TRUE(row && column);
  if (row) L.RowStart = (*row)[0], L.RowEnd = (*row)[1];
  if (column) L.ColumnStart = (*column)[0], L.ColumnEnd = (*column)[1];
  return L;
}

// A grid with every default has no explicit tracks, no areas and row flow. The two options are the
// flow by columns and dense packing, in that order: {false, true} is dense by rows, {true, false}
// sparse by columns.
struct Grid {
  const char16_t* columns = u"none";
  const char16_t* rows = u"none";
  const char16_t* areas = u"none";
  PlacementOptions options{};
};

// Builds the explicit grid from the templates and areas, then places the items on it. The parse
// results are dereferenced without a test, so each template and area text in a case has to be
// valid.
PlacementResult Place(const Grid& G, const std::vector<ItemText>& Items) {
  const LengthBasis basis;
  ExplicitTracks columns = Expand(*ParseTrackList(G.columns, basis), 0);
  ExplicitTracks rows = Expand(*ParseTrackList(G.rows, basis), 0);
  const TemplateAreas areas = *ParseTemplateAreas(G.areas);
  // Areas may reach past the tracks of the template, so tracks are added until the areas fit. A
  // name list is added with each track because names belong to lines, and a grid has one more line
  // than tracks: "foot" in three rows ends at index 3 of the row names.
  auto withAreas = [&](ExplicitTracks& T, int Count, bool Row) {
    while (static_cast<int>(T.Tracks.size()) < Count) {
      T.Tracks.emplace_back();
      T.Names.emplace_back();
    }
    // An area names the lines around it on both axes, so "main" at column 1 to 2 puts main-start
    // on line index 1 and main-end on index 2. This is how an item can refer to an area by its
    // name or by one of its edges.
    for (const NamedArea& A : areas.Areas) {
      T.Names[Row ? A.RowStart : A.ColumnStart].push_back(A.Name + u"-start");
      T.Names[Row ? A.RowEnd : A.ColumnEnd].push_back(A.Name + u"-end");
    }
  };
  withAreas(columns, areas.Columns, false);
  withAreas(rows, areas.Rows, true);
  std::vector<ItemLines> lines;
  for (const ItemText& T : Items) lines.push_back(Lines(T));
  // The line names are passed by address, so both track lists must stay alive until the call
  // returns. Rows come before columns.
  return PlaceItems(lines, {static_cast<int>(rows.Tracks.size()), &rows.Names},
                    {static_cast<int>(columns.Tracks.size()), &columns.Names}, G.options);
}

TEST(GridPlacement, ItemsGoWhereTheirLinesSay) {
  // Three tracks have four lines: -1 is the fourth and -4 the first. Line -5 is therefore one
  // before the grid; the track added there becomes track 0 and the explicit ones move up to 1, 2
  // and 3.
  const Grid three{u"100px 100px 100px"};
  const Grid named{u"[a] 10px [b] 10px [a] 10px [c]"};
  const Grid frame{u"100px 1fr", u"auto 1fr auto", u"'head head' 'side main' 'foot foot'"};
  const Grid sparse{u"1fr 1fr 1fr"};
  const Grid dense{u"1fr 1fr 1fr", u"none", u"none", {false, true}};
  // With two rows, the third automatic item finds the first column full and opens an implicit
  // second one.
  const Grid byColumn{u"none", u"1fr 1fr", u"none", {true, false}};
  struct Case {
    const char* name;
    Grid grid;
    std::vector<ItemText> items;
    std::vector<GridArea> areas;  // row start, row end, column start, column end
    // The size of the whole grid with its implicit tracks, empty ones included: a single item at
    // row 3 and column 5, spanning 2, makes it 3 by 6.
    int rows, columns;
  };
  // In the span cases, the item of three columns does not fit beside the first and goes to row 1.
  // Sparse flow never turns back, so the third item lands in row 2; dense flow puts it in the gap
  // at row 0, column 1. Items held to a row are placed before the wholly automatic ones.
  const Case cases[] = {
      {"auto items fill rows",
       three,
       {{}, {}, {}, {}, {}},
       {{0, 1, 0, 1}, {0, 1, 1, 2}, {0, 1, 2, 3}, {1, 2, 0, 1}, {1, 2, 1, 2}},
       2,
       3},
      {"a placed item is stepped over",
       three,
       {{u"1", u"2"}, {}, {}, {}},
       {{0, 1, 1, 2}, {0, 1, 0, 1}, {0, 1, 2, 3}, {1, 2, 0, 1}},
       2,
       3},
      {"negative lines count from the end",
       three,
       {{u"auto", u"1 / -1"}, {u"auto", u"-2"}},
       {{0, 1, 0, 3}, {1, 2, 2, 3}},
       2,
       3},
      {"lines before the grid add tracks", three, {{u"1", u"-5"}}, {{0, 1, 0, 1}}, 1, 4},
      {"lines after the grid add tracks", three, {{u"3", u"5 / span 2"}}, {{2, 3, 4, 6}}, 3, 6},
      {"end before start swaps", three, {{u"3 / 1", u"3 / 2"}}, {{0, 2, 1, 2}}, 2, 3},
      {"named lines",
       named,
       {{u"1", u"a 2"}, {u"1", u"b / span a"}, {u"1", u"a / c"}},
       {{0, 1, 2, 3}, {0, 1, 1, 2}, {0, 1, 0, 3}},
       1,
       3},
      {"a missing name is past the grid", named, {{u"1", u"zz"}}, {{0, 1, 4, 5}}, 1, 5},
      {"named areas",
       frame,
       {{u"main", u"main"}, {u"head", u"head"}, {u"foot", u"foot"}, {u"side", u"side"}},
       {{1, 2, 1, 2}, {0, 1, 0, 2}, {2, 3, 0, 2}, {1, 2, 0, 1}},
       3,
       2},
      {"an area's name gives its lines",
       frame,
       {{u"main-start / main-end", u"head-start"}},
       {{1, 2, 0, 1}},
       3,
       2},
      {"spans, sparse",
       sparse,
       {{}, {u"auto", u"span 3"}, {}},
       {{0, 1, 0, 1}, {1, 2, 0, 3}, {2, 3, 0, 1}},
       3,
       3},
      {"spans, dense",
       dense,
       {{}, {u"auto", u"span 3"}, {}},
       {{0, 1, 0, 1}, {1, 2, 0, 3}, {0, 1, 1, 2}},
       2,
       3},
      {"a span wider than the grid adds columns",
       sparse,
       {{u"auto", u"span 4"}, {}},
       {{0, 1, 0, 4}, {1, 2, 0, 1}},
       2,
       4},
      {"held to a row",
       sparse,
       {{}, {u"2", u"auto"}, {u"2", u"auto"}, {}},
       {{0, 1, 0, 1}, {1, 2, 0, 1}, {1, 2, 1, 2}, {0, 1, 1, 2}},
       2,
       3},
      {"held to a column, sparse",
       sparse,
       {{}, {}, {u"auto", u"1"}},
       {{0, 1, 0, 1}, {0, 1, 1, 2}, {1, 2, 0, 1}},
       2,
       3},
      {"flow by columns", byColumn, {{}, {}, {}}, {{0, 1, 0, 1}, {1, 2, 0, 1}, {0, 1, 1, 2}}, 2, 2},
      {"huge lines are clamped",
       three,
       {{u"1000000", u"-1000000 / span 1000000"}},
       {{kMaxTracks - 1, kMaxTracks, 0, kMaxTracks}},
       kMaxTracks,
       kMaxTracks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlacementResult r = Place(c.grid, c.items);
    // The loop below indexes the result by the expected areas, so a different count has to end the
    // test here.
    ASSERT_EQ(r.Areas.size(), c.areas.size());
    for (size_t i = 0; i < c.areas.size(); ++i) {
      const GridArea& a = r.Areas[i];
      EXPECT_EQ(a, c.areas[i]) << "item " << i << ": rows " << a.RowStart << "-" << a.RowEnd
                               << " columns " << a.ColumnStart << "-" << a.ColumnEnd;
    }
    EXPECT_EQ(r.Rows, c.rows);
    EXPECT_EQ(r.Columns, c.columns);
  }
}

TEST(GridPlacement, SparseAndDenseStayFastOnLargeGrids) {
  // 20,000 items in three columns, every seventh spanning two, and items
  // placed far apart: both flows end, with every item inside the grid.
  for (bool denseFlow : {false, true}) {
    std::vector<ItemText> items(20'000);
    // A span of two in three columns often leaves a single free cell, the kind of gap dense flow
    // goes back to fill.
    for (size_t i = 0; i < items.size(); i += 7) items[i].column = u"span 2";
    items[5].row = u"9000";
    Grid g{u"1fr 1fr 1fr", u"none", u"none", {false, denseFlow}};
    const PlacementResult r = Place(g, items);
    EXPECT_LE(r.Rows, kMaxTracks);
    for (const GridArea& a : r.Areas) {
      // Assertions end the test at the first bad item instead of printing a failure for each of up
      // to 20,000.
      ASSERT_LT(a.RowStart, a.RowEnd);
      ASSERT_LE(a.RowEnd, r.Rows);
      ASSERT_LE(a.ColumnEnd, 3);
    }
  }
}

TEST(GridTemplateAreas, AreasMustBeRectangles) {
  struct Case {
    const char16_t* text;
    bool valid;
  };
  // An area has to fill one unbroken rectangle and all rows need the same number of cells. A run
  // of dots is one empty cell, so 'a...b' has three cells and matches 'c . d'.
  const Case cases[] = {
      {u"'a a' 'b c'", true},  {u"'a . a'", false},        {u"'a b' 'a'", false},
      {u"'a b' 'b a'", false}, {u"'a...b' 'c . d'", true}, {u"'a' 'b' 'a'", false},
      {u"none", true},         {u"'a' 12", false},         {u"'a#b'", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTemplateAreas(c.text).has_value(), c.valid);
  // A page frame of many rows keeps its areas: they are written out in full.
  std::u16string rows;
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    // The names n0, n1 and so on differ in each row while "d" fills the second column throughout,
    // so one area has to grow over all 2000 rows.
    rows += u"'n" + std::u16string(n.begin(), n.end()) + u" d' ";
  }
  const auto many = ParseTemplateAreas(rows);
  ASSERT_TRUE(many.has_value());
  EXPECT_EQ(many ? many->Rows : 0, 2000);
  const auto frame = ParseTemplateAreas(u"'head head' 'side main' '. main'");
  ASSERT_TRUE(frame);
  const NamedArea* main = frame->Find(u"main");
  ASSERT_TRUE(main);
  // Positions are lines from 0 with the end excluded: "main" fills the second column of rows 1 and
  // 2, hence rows 1 to 3 and columns 1 to 2.
  EXPECT_EQ((std::array{main->RowStart, main->RowEnd, main->ColumnStart, main->ColumnEnd}),
            (std::array{1, 3, 1, 2}));
}

}  // namespace
}  // namespace norlo::grid
