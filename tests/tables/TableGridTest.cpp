// The grid a table element becomes: rows and cells as the reader builds
// them, then completed (spans clipped, holes filled, surplus columns
// trimmed, column information applied).

#include "tests/builder/BuildPage.h"
#include "tests/tables/TableFixture.h"

namespace norlo::test {
namespace {

using TableGrid = TablePageTest;

TEST_F(TableGrid, CompletedGrids) {
  struct Case {
    const char* html;
    const char* grid;
    int cols;
  };
  const Case cases[] = {
      {"<table></table>", "", 0},
      {"<table><tr></tr><tr></tr></table>", " | ", 0},
      {"<table><tr><td>a<td>b<tr><td>c</table>", "a b | c", 2},
      // td without tr opens a row; a second td stays in it.
      {"<table><td>a<td>b</table>", "a b", 2},
      {"<table><tr><td colspan=2>a<td>b<tr><td>c<td>d<td>e</table>", "a/c2 - b | c d e", 3},
      {"<table><tr><td rowspan=2>a<td>b<tr><td>c</table>", "a/r2 b | - c", 2},
      // A span past the last row is clipped to the rows that exist.
      {"<table><tr><td>a<tr><td rowspan=9>b<td>c<tr><td>d</table>", "a | b/r2 c | - d", 2},
      // A colspan beyond the columns other rows have is trimmed to them.
      {"<table><tr><td colspan=5>a<tr><td>b<td>c</table>", "a/c2 - | b c", 2},
      // A cell spanning rows and columns fills a rectangle.
      {"<table><tr><td rowspan=2 colspan=2>a<td>b<tr><td>c<tr><td>d<td>e<td>f</table>",
       "a/c2/r2 - b | - - c | d e f", 3},
      // A short row under a span is filled up to the span.
      {"<table><tr><td>a<td>b<td rowspan=2>c<tr><td>d</table>", "a b c/r2 | d - -", 3},
      {"<table><tr><td colspan=0>a<td rowspan=-3>b</table>", "a b", 2},
  };
  for (const Case& c : cases) {
    Build(c.html);
    const THtmlTable& t = FirstTable();
    EXPECT_EQ(GridOf(t), c.grid) << c.html;
    EXPECT_EQ(t.NumCols, c.cols) << c.html;
    EXPECT_TRUE(t.ListsProcessed) << c.html;
    EXPECT_EQ(static_cast<int>(t.Cols.Widths.size()), t.NumCols) << c.html;
  }
}

TEST_F(TableGrid, RowGroupsCaptionsAndStrayContent) {
  struct Case {
    const char* html;
    const char* built;  // the reader's tree as the recording target prints it
  };
  const Case cases[] = {
      // Footers go last; a thead after rows is a body.
      {"<table><tfoot><tr><td>f</tfoot><tbody><tr><td>b</tbody><thead><tr><td>h</thead></table>",
       R"(table[tr[td["b"]] tr[td["h"]] tr[td["f"]]])"},
      {"<table><thead><tr><th>h</thead><tr><td>b</table>",
       R"(table[tr(head)[th["h"]] tr[td["b"]]])"},
      // Text between rows stands before the table.
      {"<table><tr>stray<td>in</table>after", R"("stray" table[tr[td["in"]]] "after")"},
      {"<table><tr style='display:none'><td>gone<tr><td>kept</table>", R"(table[tr[td["kept"]]])"},
      // A second caption adds to the first; its align decides the side.
      {"<table><caption>one</caption><tr><td>x<caption align=bottom>two</caption></table>",
       R"(table[caption(bottom)["one" "two"] tr[td["x"]]])"},
      // Ten levels are tables; the eleventh level's table tags are read as
      // absent, so its cell is one more cell of the tenth table.
      {"<table><td><table><td><table><td><table><td><table><td><table><td><table><td><table><td>"
       "<table><td><table><td><table><td>deep</table></table></table></table></table></table>"
       "</table></table></table></table></table><table><td>next</table>",
       R"(table[tr[td[table2[tr[td[table3[tr[td[table4[tr[td[table5[tr[td[table6[tr[td[table7[tr[td[table8[tr[td[table9[tr[td[table10[tr[td[] td["deep"]]]]]]]]]]]]]]]]]]]]]]]]]]]]]] table[tr[td["next"]]])"},
      {"<table><tr><td nowrap width=120>a<td valign=top align=right>b<th>c</table>",
       R"(table[tr[td["a"] td{top right}["b"] th["c"]]])"},
  };
  for (const Case& c : cases) {
    const BuiltPage page = BuildPage(c.html);
    EXPECT_EQ(page.Dump(), c.built) << c.html;
    EXPECT_EQ(page.Target->FirstMisuse, "") << c.html;
  }
}

TEST_F(TableGrid, ColumnInformationBeforeTheFirstCell) {
  Build(
      "<table><colgroup align=right><col width=100><col span=2 width=20% valign=top></colgroup>"
      "<tr><td>a<td>b<td>c<col width=300></table>");
  const THtmlTable& t = FirstTable();
  ASSERT_EQ(t.NumCols, 3);
  const TCellList& row = *t.Rows[0];
  EXPECT_EQ(row[0]->WidthAttr, 100);
  EXPECT_FALSE(row[0]->AsPercent);
  EXPECT_EQ(row[1]->WidthAttr, 200);
  EXPECT_TRUE(row[1]->AsPercent);
  EXPECT_EQ(row[2]->VAlign, ATop);
  EXPECT_EQ(row[0]->VAlign, AMiddle);
  EXPECT_TRUE(t.UseAbsolute);
  EXPECT_TRUE(t.ColInfo.empty());
  // The column's alignment reaches the cell's text.
  const auto* text = dynamic_cast<const TSection*>((*row[0]->Cell)[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Justify, Right);
}

TEST_F(TableGrid, AnEmptyRowAmongColumnsKeepsTheRestOfTheTable) {
  Build("<table><col><col><tr></tr><tr></tr><tr><td>a<td>b</tr><tr><td colspan=3>c</table>");
  EXPECT_EQ(GridOf(FirstTable()), " |  | a b | c/c2 -");
}

TEST_F(TableGrid, TableAttributesAreClamped) {
  struct Case {
    const char* attrs;
    int border, padding, spacing;
  };
  const Case cases[] = {
      {"", 0, 1, 2},
      {"border", 1, 1, 2},
      {"border=250 cellpadding=90 cellspacing=-5", 100, 50, -1},
      {"border=0 cellspacing=99999999999", 0, 1, 40},
      {"cellspacing=4 style='border-collapse:collapse'", 0, 1, -1},
  };
  for (const Case& c : cases) {
    Build(std::string("<table ") + c.attrs + "><tr><td>x</table>");
    const THtmlTable& t = FirstTable();
    EXPECT_EQ(t.BorderWidth, c.border) << c.attrs;
    EXPECT_EQ(t.CellPadding, c.padding) << c.attrs;
    EXPECT_EQ(t.CellSpacing, c.spacing) << c.attrs;
  }
}

TEST_F(TableGrid, HugeSpansFinishQuicklyWithABoundedGrid) {
  std::string html = "<table>";
  for (int r = 0; r < 300; ++r) html += "<tr><td colspan=2147483647 rowspan=2147483647>x";
  html += "<tr><td>a<td>b<td>c</table>";
  Build(html);
  const THtmlTable& t = FirstTable();
  size_t positions = 0;
  for (TCellList* row : t.Rows) positions += row->Count();
  EXPECT_LE(positions, static_cast<size_t>(kMaxTableSpanPositions) + 2000);
  EXPECT_LE(t.NumCols, THtmlTable::kMaxColSpan);
  EXPECT_GT(height, 0);
}

TEST_F(TableGrid, SpanPositionsAreBoundedForThePageNotForEachTable) {
  // Forty tables that each stay below the bound would together hold eight
  // million dummies if every table had its own.
  std::string html;
  for (int t = 0; t < 40; ++t) {
    html += "<table><tr>";
    for (int c = 0; c < 200; ++c) html += "<td colspan=1000>x";
    html += "</table>";
  }
  Build(html);
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 40u);
  size_t positions = 0;
  for (const THtmlTable* t : tables)
    for (const TCellList* row : t->Rows) positions += row->Count();
  EXPECT_LE(positions, static_cast<size_t>(kMaxTableSpanPositions) + 40 * 200);
  // The first table takes nearly all of the bound; the last ones get none left.
  EXPECT_GT(tables.front()->NumCols, 190 * 1000);
  EXPECT_EQ(tables.back()->NumCols, 200);
}

}  // namespace
}  // namespace norlo::test
