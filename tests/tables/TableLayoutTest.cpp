// Tables laid out and painted on the headless backend: placement beside
// floats and text, widths from attributes, borders, captions, links in
// cells, empty cells and the text operations through the cells.

#include "html/core/TUrlTarget.h"
#include "html/tables/TableAndCaptionBlock.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/tables/TableFixture.h"

namespace norlo::test {
namespace {

using platform::Rect;
using platform::headless::CanvasOpKind;
using platform::headless::RecordingCanvas;
using P = PropIndices;
using TableLayout = TablePageTest;

constexpr platform::Color kRed = platform::Rgb(255, 0, 0);

// The left edge of the first line of text that holds Word.
int LineXOf(const TSectionList& Root, const std::u16string& Word,
            const TCellBasic* Flow = nullptr) {
  // Without a flow the search starts at the page root. It goes down into blocks but not into the
  // cells of a table, so a word in a cell is found only when the caller passes that cell's flow.
  const TCellBasic& f = Flow ? *Flow : Root;
  for (TSectionBase* item : f) {
    if (auto* s = dynamic_cast<TSection*>(item)) {
      // A line is a start and a length into the section's buffer, so Word has to stand whole on
      // one line; a word wrapped over two lines is not found.
      for (const LineRec& l : s->Lines)
        if (l.Ln > 0 &&
            s->BuffS.substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.Ln)).find(Word) !=
                std::u16string::npos)
          return s->ContentLeftOf(l);
    } else if (auto* b = dynamic_cast<TBlock*>(item)) {
      // A miss in the nested flow comes back as -1 and the search goes on with the next item, so
      // the first match in document order wins.
      const int x = LineXOf(Root, Word, b->MyCell.get());
      if (x != -1) return x;
    }
  }
  return -1;
}

// Draws the page unscrolled with the whole canvas as the clip. Besides the recorded operations
// this leaves positions such as DrawX in the layout objects, so the tests that ask about points on
// the page paint first.
RecordingCanvas Paint(TSectionList& Root, int Width, int Height) {
  RecordingCanvas canvas(Width, Height);
  Root.Draw(canvas, Rect{0, 0, Width, Height}, Width, 0, 0, 0, 0);
  return canvas;
}

TEST_F(TableLayout, NavigationHeaderKeepsItsCellsOnOneRowAligned) {
  Build(
      "<table width=100% cellspacing=0 cellpadding=0><tr><th colspan=3>Title</th></tr>"
      "<tr><td width=20% align=left>Prev</td><td width=60% align=center>Home</td>"
      "<td width=20% align=right>Next</td></tr></table>",
      800);
  const THtmlTable& t = FirstTable();
  // The percentages are taken of the 800 pixels given to Build: 20 % is 160 and 60 % is 480. The
  // title spanning all three columns does not disturb them.
  EXPECT_EQ(t.Cols.Widths, (std::vector<int>{160, 480, 160}));
  EXPECT_EQ(t.TableWidth, 800);
  EXPECT_EQ(t.Rows[1]->RowHeight, 20);  // one line
  // "Title" (40 wide) centred over 800, "Home" (32) over its 480, "Next" right.
  const TCellList& row = *t.Rows[1];
  EXPECT_EQ(LineXOf(root, u"Title", t.Rows[0]->Last() ? (*t.Rows[0])[0]->Cell.get() : nullptr),
            380);
  // These edges count from the left of the cell, not of the page: "Home" stands at (480 - 32) / 2
  // = 224 and "Next" at 160 - 32 = 128.
  EXPECT_EQ(LineXOf(root, u"Prev", row[0]->Cell.get()), 0);
  EXPECT_EQ(LineXOf(root, u"Home", row[1]->Cell.get()), 224);
  EXPECT_EQ(LineXOf(root, u"Next", row[2]->Cell.get()), 128);
}

// The page is 400 wide, so 50 % gives 200 and 150 % is held at 400. A table without a width
// shrinks to its content: 40 for the word, 2 of padding and 4 of spacing make 46.
TEST_F(TableLayout, WidthsFromAttributesAndStyle) {
  struct Case {
    const char* table;
    int outer;  // the table block's border box
  };
  const Case cases[] = {
      {"<table width=50% border=2 cellpadding=3>", 200},
      {"<table width=300 border=2>", 300},
      {"<table style='width:150%'>", 400},
      {"<table>", 8 * 5 + 1 + 1 + 2 + 2},  // "words", padding 1 and spacing 2 on either side
  };
  for (const Case& c : cases) {
    Build(std::string(c.table) + "<tr><td>words</table>");
    const TTableBlock& b = BlockOf(FirstTable());
    // NewWidth is the content width alone. Borders and padding are added to get the border box,
    // which is what a width attribute names here: 300 with a border of 2 stays 300 outside.
    EXPECT_EQ(b.NewWidth + b.M(P::BorderLeftWidth) + b.M(P::BorderRightWidth) +
                  b.M(P::PaddingLeft) + b.M(P::PaddingRight),
              c.outer)
        << c.table;
  }
}

// Covers the three ways a table gets its place: floated by its own align, centred by its own align
// against the surrounding div, and moved by the div's align when it has none. Build clears the
// root, so a reference into one page is not used after the next Build.
TEST_F(TableLayout, AlignedTablesFloatOrCentre) {
  Build("<table align=left hspace=5 cellspacing=0 cellpadding=0><tr><td>abcd</table>beside");
  const TTableBlock& left = BlockOf(FirstTable());
  EXPECT_TRUE(left.Floats());
  EXPECT_EQ(left.M(P::MarginLeft), 5);
  // The text flows to the right of the 32-pixel table and its margins.
  EXPECT_EQ(LineXOf(root, u"beside"), 42);

  Build(
      "<div align=right><table align=center cellspacing=0 "
      "cellpadding=0><tr><td>abcd</table></div>");
  const TTableBlock& centred = BlockOf(FirstTable());
  EXPECT_FALSE(centred.Floats());
  // The table's own align wins over the div's: the free 368 pixels are halved to 184 on the left,
  // where the div alone would give all 368.
  EXPECT_EQ(centred.M(P::MarginLeft), (400 - 32) / 2);

  Build("<div align=right><table cellspacing=0 cellpadding=0><tr><td>abcd</table></div>");
  EXPECT_EQ(BlockOf(FirstTable()).M(P::MarginLeft), 400 - 32);
}

TEST_F(TableLayout, TablesStandBesideFloatsAtTheirTop) {
  Build(
      "<table align=left cellspacing=0 cellpadding=0><tr><td>aaaaaaaaaa</table>"
      "<table cellspacing=0 cellpadding=0 width=100><tr><td>b</table>");
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 2u);
  const TTableBlock& second = BlockOf(*tables[1]);
  EXPECT_EQ(second.TableIndent, 80);
  // Placed by the layout, the same before and after a paint.
  EXPECT_EQ(tables[1]->DrawX, 80);
  Paint(root, 400, 200);
  EXPECT_EQ(tables[1]->DrawX, 80);
}

// A row height includes one cell spacing: 100 + 2 = 102, 56 + 2 = 58, and for the ignored
// percentage the plain line of 20 + 2 = 22.
TEST_F(TableLayout, RowHeightsFromAttributesAndSpans) {
  Build("<table cellspacing=2 cellpadding=0><tr height=100><td>a</td></tr></table>");
  EXPECT_EQ(FirstTable().Rows[0]->RowHeight, 102);
  // A style height on the row counts like the attribute; a percentage of the
  // unknown table height does not.
  Build("<table cellspacing=2 cellpadding=0><tr style='height:56px'><td>a</td></tr></table>");
  EXPECT_EQ(FirstTable().Rows[0]->RowHeight, 58);
  Build("<table cellspacing=2 cellpadding=0><tr style='height:50%'><td>a</td></tr></table>");
  EXPECT_EQ(FirstTable().Rows[0]->RowHeight, 22);

  // A cell spanning two rows taller than both: each grows by half, the
  // second by the remainder.
  Build("<table cellspacing=0 cellpadding=0><tr><td rowspan=2>a<br>b<br>c<td>x<tr><td>y</table>");
  const THtmlTable& t = FirstTable();
  EXPECT_EQ(t.Rows[0]->RowHeight, 30);  // three lines of 20 over two rows
  EXPECT_EQ(t.Rows[1]->RowHeight, 30);
  // The spanning cell gets the height of both its rows, 30 + 30.
  EXPECT_EQ((*t.Rows[0])[0]->Ht, 60);

  // Collapsed borders overlap by a pixel per column.
  Build("<table style='border-collapse:collapse' cellpadding=0><tr><td>ab<td>cd</table>");
  // Collapsing sets the spacing to -1. Each column is 16 pixels of text less 1, and the spacing
  // before the first column takes one more from the table: 15 + 15 - 1 = 29.
  EXPECT_EQ(FirstTable().Cols.Widths, (std::vector<int>{15, 15}));
  EXPECT_EQ(FirstTable().TableWidth, 29);
}

// The three-line cell makes the row 60 high, leaving 40 free around a one-line cell. The second
// cell names no valign and gets half of that, so middle is the default; bottom gets all of it and
// top none.
TEST_F(TableLayout, MiddleAlignmentCentresTheContent) {
  Build(
      "<table cellspacing=0 cellpadding=0><tr><td>a<br>b<br>c<td>x<td valign=bottom>y"
      "<td valign=top>z</table>");
  const TCellList& row = *FirstTable().Rows[0];
  EXPECT_EQ(row[1]->YIndent, 20);  // a line of 20 in a row of three
  EXPECT_EQ(row[2]->YIndent, 40);
  EXPECT_EQ(row[3]->YIndent, 0);
}

// A caption puts a wrapper around the table block, and the wrapper takes the wider of the two: 14
// characters, 112 pixels, against a table of 16. The table is then moved in by (112 - 16) / 2 =
// 48.
TEST_F(TableLayout, CaptionWiderThanItsTable) {
  Build(
      "<table cellspacing=0 cellpadding=0 id=t><caption>captioncaption</caption>"
      "<tr><td>ab</table>");
  const THtmlTable& t = FirstTable();
  const TTableBlock& tb = BlockOf(t);
  auto* wrapper = dynamic_cast<TTableAndCaptionBlock*>(tb.OwnerCell->Owner);
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->NewWidth, 8 * 14);
  // The 16-pixel table is centred under the caption.
  EXPECT_EQ(tb.M(P::MarginLeft), (8 * 14 - 16) / 2);
  // With a caption the table's id leads to the wrapper, so a jump lands on the whole; without one
  // it leads to the table block itself.
  EXPECT_EQ(root.IDNameList.Find(u"t"), wrapper);

  Build("<table id=t><tr><td>x</table>");
  EXPECT_EQ(root.IDNameList.Find(u"t"), &BlockOf(FirstTable()));
}

TEST_F(TableLayout, BordersOfTablesAndCells) {
  Build("<table border=3 cellspacing=0><tr><td>x</table>");
  const TTableBlock& plain = BlockOf(FirstTable());
  EXPECT_EQ(plain.M(P::BorderTopWidth), 3);
  EXPECT_EQ(plain.M(P::BorderTopStyle), bssOutset);
  const TCellObj& cell = *(*FirstTable().Rows[0])[0];
  EXPECT_EQ(cell.MargArray[P::BorderTopStyle], bssInset);
  EXPECT_EQ(cell.BrdLeft, 1);
  EXPECT_EQ(static_cast<platform::Color>(cell.MargArray[P::BorderTopColor]),
            platform::Rgb(0xC0, 0xC0, 0xC0));

  Build("<table border=3 bordercolor=red cellspacing=0><tr><td>x</table>");
  const TTableBlock& red = BlockOf(FirstTable());
  EXPECT_EQ(red.M(P::BorderTopStyle), bssSolid);
  EXPECT_EQ(static_cast<platform::Color>(red.M(P::BorderTopColor)), kRed);
  const TCellObj& redCell = *(*FirstTable().Rows[0])[0];
  EXPECT_EQ(redCell.MargArray[P::BorderTopStyle], bssInset);
  EXPECT_EQ(static_cast<platform::Color>(redCell.MargArray[P::BorderTopColor]), kRed);
  RecordingCanvas canvas = Paint(root, 400, 100);
  int redPolygons = 0, redFills = 0;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::Polygon))
    if (op.brush.color == kRed) ++redPolygons;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::FillRect))
    if (op.color == kRed) ++redFills;
  // The table's solid 3-pixel frame, and the cell's lit one-pixel inset sides
  // (red gets no lighter), filled as rectangles.
  EXPECT_EQ(redPolygons, 4);
  EXPECT_EQ(redFills, 2);
}

TEST_F(TableLayout, EmptyCellsShowTheirBackgroundButNoBorder) {
  // What is painted inside the cell's box: its red background, and the
  // pieces of its border (filled rectangles in other colours).
  auto paintedInCell = [this](const std::string& html) {
    Build(html);
    RecordingCanvas canvas = Paint(root, 400, 100);
    const platform::Rect cell = (*FirstTable().Rows[0])[0]->Cell->MyRect;
    std::pair<int, int> backgroundAndBorder{0, 0};
    for (const auto& op : canvas.OpsOfKind(CanvasOpKind::FillRect)) {
      if (op.rect.Intersection(cell) != op.rect) continue;
      (op.color == kRed ? backgroundAndBorder.first : backgroundAndBorder.second) += 1;
    }
    return backgroundAndBorder;
  };
  EXPECT_EQ(paintedInCell("<table border=1><tr><td bgcolor=red></td></table>"), std::pair(1, 0));
  EXPECT_EQ(paintedInCell("<table border=1><tr><td bgcolor=red style='empty-cells:show;border:1px "
                          "inset'></td></table>"),
            std::pair(1, 4));
}

// Scrolled into a long table, painting reaches exactly the rows that meet the
// band: the ones in view, and a cell that spans into view from a row far
// above it; rows above and below it are not painted at all.
TEST_F(TableLayout, PaintingScrolledIntoALongTableReachesTheRowsInView) {
  std::string html = "<table border=1 cellspacing=0 cellpadding=0>";
  for (int r = 0; r < 300; ++r) {
    html += "<tr>";
    if (r == 100) html += "<td rowspan=50>tall</td>";
    html += "<td>r" + std::to_string(r) + "</td></tr>";
  }
  Build(html + "</table>");
  const THtmlTable& t = FirstTable();
  const int rowHt = t.Rows[1]->RowHeight;
  ASSERT_GT(rowHt, 0);
  const int scrolled = t.YDraw + 130 * rowHt;
  root.SetYOffset(scrolled);
  RecordingCanvas canvas = Paint(root, 400, 5 * rowHt);
  // The rows in view, and at most a row of slack either side.
  std::vector<std::u16string> texts;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::Text)) texts.push_back(op.text->text);
  for (const char16_t* inView : {u"r130", u"r131", u"r132", u"r133", u"r134"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), inView), texts.end());
  for (const std::u16string& text : texts) {
    ASSERT_EQ(text[0], u'r');
    const int row = std::stoi(std::string(text.begin() + 1, text.end()));
    EXPECT_TRUE(row >= 129 && row <= 135) << row;
  }
  // The tall cell's border was painted down the whole window, from its top
  // far above it.
  // (The cell's box is where layout placed it, in page coordinates.)
  const platform::Rect tall = (*t.Rows[100])[0]->Cell->MyRect;
  EXPECT_EQ(tall.top, t.YDraw + 100 * rowHt);
  bool tallLeftSide = false;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::FillRect))
    tallLeftSide |= op.rect.left == tall.left && op.rect.right == tall.left + 1 &&
                    op.rect.top < 0 && op.rect.bottom >= 5 * rowHt;
  EXPECT_TRUE(tallLeftSide);
}

TEST_F(TableLayout, TableBackgroundBehindSpacing) {
  Build("<table bgcolor=red cellspacing=4><tr><td>x</table>");
  RecordingCanvas canvas = Paint(root, 400, 100);
  // A cell would start 4 pixels in, behind the spacing, so a red fill from the corner 0,0 can only
  // be the table's own background.
  bool whole = false;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::FillRect))
    if (op.color == kRed && op.rect.left == 0 && op.rect.top == 0) whole = true;
  EXPECT_TRUE(whole);
}

TEST_F(TableLayout, LinksInCells) {
  Build(
      "<table cellspacing=0 cellpadding=0><tr><td href='cell.html' title='T'>plain words</td>"
      "<td><a href='in.html'>in</a> out</td></table>");
  Paint(root, 400, 100);
  const TUrlTarget* url = nullptr;
  const TIDObject* control = nullptr;
  std::u16string title;
  // Anywhere in the first cell, text or not.
  ASSERT_NE(root.GetURL(2, 8, url, control, title) & guUrl, 0u);
  EXPECT_EQ(url->URL, u"cell.html");
  EXPECT_EQ(title, u"T");
  // The first cell is 11 characters, 88 pixels, wide, so "in" covers 88 to 103 and x = 100 hits
  // its second letter. Further on, x = 128 lies on the last letter of "out", past the link.
  ASSERT_NE(root.GetURL(8 * 12 + 4, 8, url, control, title) & guUrl, 0u);
  EXPECT_EQ(url->URL, u"in.html");
  url = nullptr;
  EXPECT_EQ(root.GetURL(8 * 12 + 8 * 4, 8, url, control, title) & guUrl, 0u);
  EXPECT_EQ(root.GetURL(2, 60, url, control, title), 0u);
}

// The cells are joined row by row into one range of cursor positions beginning at StartCurs: 6 + 5
// + 6 + 6 = 23. The second "alpha" therefore starts 17 positions in.
TEST_F(TableLayout, TextOperationsGoThroughTheCellsInRowOrder) {
  Build("<table cellspacing=0 cellpadding=0><tr><td>alpha<td>beta<tr><td>gamma<td>alpha</table>");
  Paint(root, 400, 100);
  const THtmlTable& t = FirstTable();
  EXPECT_EQ(t.Len, 23);  // each cell's text ends in a space
  const int first = t.FindString(0, u"alpha", false);
  // Starts one past the first match; from the same position the search would find that match
  // again.
  const int second = t.FindString(first + 1, u"alpha", false);
  EXPECT_EQ(first, t.StartCurs);
  EXPECT_GT(second, first);
  EXPECT_EQ(t.FindStringR(t.StartCurs + t.Len, u"alpha", false), second);
  char16_t ch = 0;
  const TIDObject* obj = nullptr;
  // Position 6 is just behind "alpha" and its space, so it belongs to the next cell.
  ASSERT_TRUE(t.GetChAtPos(t.StartCurs + 6, ch, obj));
  EXPECT_EQ(ch, u'b');
  int x = 0, y = 0;
  ASSERT_TRUE(t.CursorToXY(second, x, y));
  EXPECT_EQ(y, 20);
  int xr = 0, yr = 0, caret = 0;
  bool intext = false;
  // The way back: a point slightly inside the character that CursorToXY located has to give the
  // same position.
  EXPECT_EQ(t.FindCursor(x + 1, y + 4, xr, yr, caret, intext), second);
}

TEST_F(TableLayout, NestedTablesWidenTheirCell) {
  Build(
      "<table cellspacing=0 cellpadding=0><tr><td>a<td><table cellspacing=0 cellpadding=0>"
      "<tr><td>nested<td>xx</table></table>");
  const auto tables = Tables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[1]->TableWidth, 8 * 8);
  // The inner table needs 48 + 16 = 64 pixels, which becomes the width of the outer column holding
  // it; the tables come outermost first.
  EXPECT_EQ(tables[0]->Cols.Widths, (std::vector<int>{8, 64}));
}

}  // namespace
}  // namespace norlo::test
