/*
 * Draws into a canvas that records its operations, then compares their kind, order, geometry and
 * colours with fixed expectations. The border tests call the border painter directly with an outer
 * and an inner rectangle. The other tests build a small document through the fixture's property
 * stack and run Layout, which places the boxes, before root.Draw paints them into a new
 * RecordingCanvas. Several also check values left on the blocks, such as margins and first-line
 * heights. The expected numbers follow from the headless font's fixed metrics, so a change to
 * those metrics shifts many of them at once.
 */
#include <gtest/gtest.h>

#include "html/layout/BlockLI.h"
#include "html/layout/BodyBlock.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/ColorShades.h"
#include "html/layout/FieldsetBlock.h"
#include "html/layout/HRBlock.h"
#include "html/layout/PreFormated.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/layout/LayoutFixture.h"

namespace norlo::test {
namespace {

using platform::Point;
using platform::Rect;
using platform::headless::CanvasOpKind;
using platform::headless::RecordingCanvas;
using P = PropIndices;
using Paint = LayoutTest;

constexpr platform::Color kRed = platform::Rgb(255, 0, 0);

// Keeps the recorded order but drops the brush; tests that need fill colours read the operations
// directly.
std::vector<std::vector<Point>> Polygons(const RecordingCanvas& c) {
  std::vector<std::vector<Point>> out;
  for (const auto& op : c.OpsOfKind(CanvasOpKind::Polygon)) out.push_back(op.points);
  return out;
}

// The inner rectangle is inset by 3 on every side, so neighbouring sides share a slanted corner
// edge, such as (10,10) to (13,13) for left and top. The sides are expected in the order left,
// top, right, bottom, and the tests below rely on that order too.
TEST(BorderPainter, SolidSidesAreMitredTrapezoids) {
  RecordingCanvas c(200, 200);
  PaintBoxBorder(c, Rect{10, 10, 50, 40}, Rect{13, 13, 47, 37}, {kRed, kRed, kRed, kRed},
                 {bssSolid, bssSolid, bssSolid, bssSolid}, platform::kColorNone, false);
  const auto polys = Polygons(c);
  ASSERT_EQ(polys.size(), 4u);
  // Left: outer bottom-left, outer top-left, inner top-left, inner bottom-left.
  EXPECT_EQ(polys[0], (std::vector<Point>{{10, 40}, {10, 10}, {13, 13}, {13, 37}}));
  // Points 0 and 1 run along the outer edge, points 2 and 3 come back along the inner one. Each
  // side starts at the outer corner where the side before it ended.
  EXPECT_EQ(polys[1], (std::vector<Point>{{10, 10}, {50, 10}, {47, 13}, {13, 13}}));
  EXPECT_EQ(polys[2], (std::vector<Point>{{50, 10}, {50, 40}, {47, 37}, {47, 13}}));
  EXPECT_EQ(polys[3], (std::vector<Point>{{50, 40}, {10, 40}, {13, 37}, {47, 37}}));
  for (const auto& op : c.OpsOfKind(CanvasOpKind::Polygon)) EXPECT_EQ(op.brush.color, kRed);
}

TEST(BorderPainter, ThreeDimensionalStylesUseShades) {
  // Darkening takes a channel to three quarters: 0x80 is 128 and becomes 96, or 0x60.
  EXPECT_EQ(DarkenColor(platform::Rgb(0x80, 0x80, 0x80)), platform::Rgb(0x60, 0x60, 0x60));
  EXPECT_EQ(LightenColor(platform::Rgb(0x80, 0x80, 0x80)), platform::Rgb(0x93, 0x93, 0x93));
  // Black stays black when lightened, and in the next check a channel of 250 stops at 255 instead
  // of overflowing into its neighbour.
  EXPECT_EQ(LightenColor(0), 0u);
  EXPECT_EQ(LightenColor(platform::Rgb(250, 0, 0)), platform::Rgb(255, 0, 0));
  struct Case {
    BorderStyleType style;
    std::vector<platform::Color> colors;  // fill colour of each polygon in order
  };
  const platform::Color g = platform::Rgb(0x80, 0x80, 0x80), d = DarkenColor(g),
                        l = LightenColor(g);
  // Colours come in side order: left, top, right, bottom. Groove and ridge give two polygons per
  // side. The first of each groove pair follows inset (d, d, l, l) and the second follows outset
  // (l, l, d, d); ridge swaps the two.
  const Case cases[] = {
      {bssInset, {d, d, l, l}},
      {bssOutset, {l, l, d, d}},
      {bssGroove, {d, l, d, l, l, d, l, d}},
      {bssRidge, {l, d, l, d, d, l, d, l}},
  };
  for (const Case& cs : cases) {
    RecordingCanvas c(100, 100);
    PaintBoxBorder(c, Rect{0, 0, 40, 40}, Rect{4, 4, 36, 36}, {g, g, g, g},
                   {cs.style, cs.style, cs.style, cs.style}, platform::kColorNone, false);
    std::vector<platform::Color> got;
    for (const auto& op : c.OpsOfKind(CanvasOpKind::Polygon)) got.push_back(op.brush.color);
    // The style is streamed as a number so that a failure tells which case broke.
    EXPECT_EQ(got, cs.colors) << static_cast<int>(cs.style);
  }
}

TEST(BorderPainter, DoubleDashedDottedAndClamping) {
  {  // Width 5: thirds of 2, so 2 pixels of line, 1 of gap, 2 of line.
    // With bssNone on the other three sides, both polygons belong to the left side.
    RecordingCanvas c(100, 100);
    PaintBoxBorder(c, Rect{0, 0, 50, 50}, Rect{5, 5, 45, 45}, {kRed, kRed, kRed, kRed},
                   {bssDouble, bssNone, bssNone, bssNone}, platform::kColorNone, false);
    const auto polys = Polygons(c);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_EQ(polys[0][3].x - polys[0][0].x, 2);  // outer third
    EXPECT_EQ(polys[1][3].x - polys[1][0].x, 2);  // inner third
    EXPECT_EQ(polys[1][0].x, 3);
  }
  {  // One colour, width 1, all four sides dashed: one closed path.
    RecordingCanvas c(100, 100);
    PaintBoxBorder(c, Rect{0, 0, 20, 20}, Rect{1, 1, 19, 19}, {kRed, kRed, kRed, kRed},
                   {bssDashed, bssDashed, bssDashed, bssDashed}, platform::kColorNone, false);
    const auto lines = c.OpsOfKind(CanvasOpKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    // Four corners plus the first one repeated, which closes the path.
    EXPECT_EQ(lines[0].points.size(), 5u);
    EXPECT_EQ(lines[0].points.front(), lines[0].points.back());
    EXPECT_EQ(lines[0].pen.style, platform::PenStyle::Dash);
  }
  {  // Dotted over a background: the ring is filled with it first.
    RecordingCanvas c(100, 100);
    const platform::Color bg = platform::Rgb(0, 0, 255);
    PaintBoxBorder(c, Rect{0, 0, 20, 20}, Rect{2, 2, 18, 18}, {kRed, kRed, kRed, kRed},
                   {bssDotted, bssDotted, bssDotted, bssDotted}, bg, false);
    const auto polys = c.OpsOfKind(CanvasOpKind::Polygon);
    // The dotted line itself is a polyline, so these four polygons are the background fill, one
    // for each side of the ring.
    ASSERT_EQ(polys.size(), 4u);
    EXPECT_EQ(polys[0].brush.color, bg);
    EXPECT_EQ(c.OpsOfKind(CanvasOpKind::Polyline)[0].pen.style, platform::PenStyle::Dot);
  }
  {  // A 20000-pixel block never makes polygons beyond 5000.
    RecordingCanvas c(100, 100);
    // Both ends lie outside the limits: the top at -300 must be pulled in to -200 or below it on
    // the page, the bottom at 20000 to 5000 or above.
    PaintBoxBorder(c, Rect{0, -300, 50, 20000}, Rect{2, -298, 48, 19998}, {kRed, kRed, kRed, kRed},
                   {bssSolid, bssSolid, bssSolid, bssSolid}, platform::kColorNone, false);
    for (const auto& poly : Polygons(c))
      for (Point p : poly) {
        EXPECT_LE(p.y, 5000);
        EXPECT_GE(p.y, -200);
      }
  }
}

TEST_F(Paint, BlockBackgroundAndBorder) {
  // BorderTopStyle holds the resolved enum value as an integer, while BorderStyle holds the CSS
  // word. The top is the one side given a width.
  Push(u"div", {{P::BackgroundColor, PropValue(static_cast<int32_t>(kRed))},
                {P::BorderStyle, PropValue(u"solid")},
                {P::BorderTopStyle, PropValue(static_cast<int32_t>(bssSolid))},
                {P::BorderTopWidth, PropValue(u"2px")},
                {P::PaddingLeft, PropValue(u"5px")}});
  TBlock* b = AddBlock(root);
  AddText(*b->MyCell, u"ab");
  Pop();
  Layout(100);
  RecordingCanvas c(100, 100);
  root.Draw(c, Rect{0, 0, 100, 100}, 100, 0, 0, 0, 0);
  const auto& ops = c.Ops();
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops[0].kind, CanvasOpKind::FillRect);  // background first
  // The fill starts below the 2-pixel top border and is one 20-pixel line high, so it ends at 22.
  // The left padding of 5 is part of the filled area, hence left is 0.
  EXPECT_EQ(ops[0].rect, (Rect{0, 2, 100, 22}));
  EXPECT_EQ(ops.back().kind, CanvasOpKind::Polygon);  // border last
  const auto texts = c.TextRuns();
  ASSERT_EQ(texts.size(), 1u);
}

TEST_F(Paint, BackgroundPicturePositionAndRepeat) {
  // The test host looks pictures up by exact name, so the url(...) wrapper must be gone by the
  // time the name bg.png reaches it.
  auto pic = std::make_shared<platform::Picture>(*platform::Picture::Create(10, 10, 0xFF00FF00));
  host.pictures[u"bg.png"] = pic;
  struct Case {
    const char16_t* repeat;
    std::vector<Point> at;
  };
  // Right bottom puts the 10-pixel picture at 100 - 10 = 90 on both axes. With repeat-x the draws
  // start 70 apart, a multiple of the picture's width, so the pattern stays in step with the copy
  // at 90; the first begins left of the block, at -50.
  for (const Case& cs :
       {Case{u"no-repeat", {{90, 90}}}, Case{u"repeat-x", {{-50, 90}, {20, 90}, {90, 90}}}}) {
    root.Clear();
    Push(u"div", {{P::BackgroundImage, PropValue(u"url(bg.png)")},
                  {P::BackgroundPosition, PropValue(u"right bottom")},
                  {P::BackgroundRepeat, PropValue(cs.repeat)},
                  {P::Height, PropValue(u"100px")},
                  {P::Width, PropValue(u"100px")}});
    TBlock* b = AddBlock(root);
    AddText(*b->MyCell, u"x");
    Pop();
    Layout(100);
    RecordingCanvas c(100, 100);
    root.Draw(c, Rect{0, 0, 100, 100}, 100, 0, 0, 0, 0);
    std::vector<Point> at;
    for (const auto& op : c.OpsOfKind(CanvasOpKind::Picture))
      at.push_back(Point{op.rect.left, op.rect.top});
    // The first three characters, "no-" or "rep", are enough to tell the two cases apart in a
    // failure message.
    EXPECT_EQ(at, cs.at) << std::string(cs.repeat, cs.repeat + 3);
  }
}

TEST_F(Paint, ListMarkers) {
  struct Case {
    Symb list;
    char16_t type;
    int number;
    std::u16string text;
  };
  // Numbers outside a style's range take its nearest end: Roman 25 gives xx (20), Roman 0 gives I,
  // letter 30 gives z (26) and letter -3 gives A.
  const Case cases[] = {
      {OLSy, u'1', 12, u"12."}, {OLSy, u'i', 4, u"iv."}, {OLSy, u'i', 25, u"xx."},
      {OLSy, u'I', 0, u"I."},   {OLSy, u'a', 26, u"z."}, {OLSy, u'a', 30, u"z."},
      {OLSy, u'A', -3, u"A."},
  };
  for (const Case& c : cases) {
    // The item is never added to a flow or laid out, so its marker text has to be right from
    // construction alone.
    TBlockLI li(&root, stack.Last(), &root, c.list, false, c.type, c.number, 1, nullptr);
    EXPECT_EQ(li.MarkerText(), c.text);
  }
  // The bullet shape depends on the nesting level, and the fourth level starts again with the
  // disc.
  for (auto [level, style] : {std::pair{1, lbDisc}, {2, lbCircle}, {3, lbSquare}, {4, lbDisc}}) {
    TBlockLI li(&root, stack.Last(), &root, ULSy, false, u'1', 1, level, nullptr);
    EXPECT_EQ(li.FListStyleType, style);
  }
  // The true argument asks for a list without markers, which overrides the disc that level 1 would
  // give.
  TBlockLI plain(&root, stack.Last(), &root, ULSy, true, u'1', 1, 1, nullptr);
  EXPECT_EQ(plain.FListStyleType, lbNone);

  // A disc beside the first baseline, left of the content edge.
  auto item =
      std::make_unique<TBlockLI>(&root, stack.Last(), &root, LISy, false, u'1', 1, 1, nullptr);
  TBlockLI* li = item.get();
  root.Add(std::move(item), 0);
  AddText(*li->MyCell, u"item");
  Layout(200);
  EXPECT_EQ(li->M(P::MarginLeft), 16);
  // The first-line height is the distance down to the baseline, here the font's ascent of 16, not
  // the 20-pixel line height.
  EXPECT_EQ(li->FirstLineHt, 16);
  RecordingCanvas c(200, 100);
  root.Draw(c, Rect{0, 0, 200, 100}, 200, 0, 0, 0, 0);
  const auto discs = c.OpsOfKind(CanvasOpKind::Ellipse);
  ASSERT_EQ(discs.size(), 1u);
  // Traced out, this is (1, 10, 6, 15): a 5-pixel disc that starts 15 left of the content edge at
  // 16 and ends one pixel above the baseline at 16.
  EXPECT_EQ(discs[0].rect, (Rect{16 - 15, 16 - 6, 16 - 10, 16 - 1}));
  // Scrolled far away, no marker.
  root.SetYOffset(1000);
  // A second canvas keeps the disc recorded by the first paint out of this count.
  RecordingCanvas far(200, 100);
  root.Draw(far, Rect{0, 0, 200, 100}, 200, 0, 0, 0, 0);
  EXPECT_TRUE(far.OpsOfKind(CanvasOpKind::Ellipse).empty());
}

// An item that starts with a nested list has no line of its own before it:
// its marker stands on the nested item's first line, beside the nested marker,
// and a later sibling item still finds its own first line.
TEST_F(Paint, OuterMarkerSharesTheFirstLineOfANestedItem) {
  // The cell takes ownership on Add, so raw pointers are kept first for building the nested
  // content and for the checks after layout.
  auto outerItem =
      std::make_unique<TBlockLI>(&root, stack.Last(), &root, ULSy, false, u'1', 1, 1, nullptr);
  TBlockLI* outer = outerItem.get();
  root.Add(std::move(outerItem), 0);
  auto innerItem = std::make_unique<TBlockLI>(&root, stack.Last(), outer->MyCell.get(), ULSy, false,
                                              u'1', 1, 2, nullptr);
  TBlockLI* inner = innerItem.get();
  outer->MyCell->Add(std::move(innerItem), 0);
  AddText(*inner->MyCell, u"nested");
  // This line comes after the nested item, so the outer item must not take it for its first line;
  // doing so would give 36 below instead of 16.
  AddText(*outer->MyCell, u"after");
  auto nextItem =
      std::make_unique<TBlockLI>(&root, stack.Last(), &root, ULSy, false, u'1', 2, 1, nullptr);
  TBlockLI* next = nextItem.get();
  root.Add(std::move(nextItem), 0);
  AddText(*next->MyCell, u"next");
  Layout(300);
  EXPECT_EQ(inner->FirstLineHt, 16);
  EXPECT_EQ(outer->FirstLineHt, 16);
  // Measured from the top of the page here: 20 for "nested", 20 for "after", then the ascent of
  // 16.
  EXPECT_EQ(next->FirstLineHt, 56);
  RecordingCanvas c(300, 100);
  root.Draw(c, Rect{0, 0, 300, 100}, 300, 0, 0, 0, 0);
  // The nested item is at level 2 and so has a circle, which is also drawn as an ellipse; with the
  // two discs that makes three.
  EXPECT_EQ(c.OpsOfKind(CanvasOpKind::Ellipse).size(), 3u);
}

TEST_F(Paint, Rules) {
  struct Case {
    const char* name;
    int available;
    PropValue width;
    int expected;
  };
  // The first case shows a floor: a rule without a width is 15 wide even when 10 pixels are
  // available. A width that is set is cut to the space instead.
  const Case cases[] = {
      {"no width in 10 pixels", 10, PropValue(), 15},
      {"wider than the space", 300, PropValue(500), 300},
      {"narrower, centred", 300, PropValue(100), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    // prop is the pushed element's own entry, so the width is assigned and the rule and block are
    // built from it before Pop.
    TProperties& prop =
        Push(u"hr", {{P::MarginLeft, PropValue(0)}, {P::MarginRight, PropValue(0)}});
    // An unset value leaves the width slot untouched, so the first case really runs with no width
    // given.
    if (c.width.IsSet()) prop.Assign(c.width, P::Width);
    auto rule = std::make_unique<THorzLine>(&root, nullptr, prop);
    auto block = std::make_unique<THRBlock>(&root, prop, &root, nullptr);
    THRBlock* hr = block.get();
    hr->SetRule(std::move(rule));
    root.Add(std::move(block), 0);
    Pop();
    Layout(c.available);
    EXPECT_EQ(hr->NewWidth, c.expected);
    EXPECT_EQ(hr->MyHRule->VSize, 2);
  }
  // Without a colour the rule is a groove, silver on a white page.
  RecordingCanvas c(400, 100);
  // Clear runs at the top of the loop, so root still holds the last case: a rule 100 wide, laid
  // out in 300 pixels.
  root.Draw(c, Rect{0, 0, 400, 100}, 400, 0, 0, 0, 0);
  const auto lines = c.OpsOfKind(CanvasOpKind::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pen.color, platform::Rgb(0xC0, 0xC0, 0xC0));
  // Centring puts the rule's left edge at (300 - 100) / 2 = 100, so its last column is 199. The
  // first line starts there, at the top right corner.
  EXPECT_EQ(lines[0].points.front(), (Point{100 + 100 - 1, 0}));
}

TEST_F(Paint, FieldsetLegendSitsOnTheBorder) {
  Push(u"fieldset");
  auto fs = std::make_unique<TFieldsetBlock>(&root, stack.Last(), &root, nullptr);
  TFieldsetBlock* f = fs.get();
  root.Add(std::move(fs), 0);
  Push(u"legend", {{P::LineHeight, PropValue(u"30px")}});
  // The legend has a flow of its own, separate from the MyCell that receives the content. Its line
  // height of 30 fixes the height from which the fieldset's top margin and padding are derived.
  AddText(*f->FLegend, u"Legend");
  Pop();
  AddText(*f->MyCell, u"content");
  Pop();
  Layout(300);
  EXPECT_EQ(f->FLegend->CellHeight, 30);
  // C = 30 - 10 - 1 - 10 = 9: top margin 30 - 10 - 1 - 4 = 15, top padding 14.
  EXPECT_EQ(f->M(P::MarginTop), 15);
  EXPECT_EQ(f->M(P::PaddingTop), 14);
  EXPECT_EQ(f->StartCurs, 0);
  RecordingCanvas c(300, 200);
  root.Draw(c, Rect{0, 0, 300, 200}, 300, 0, 0, 0, 0);
  // The legend's exclusion ends with the fieldset.
  EXPECT_EQ(c.OpsOfKind(CanvasOpKind::ExcludeClip).size(), 1u);
  // The clip must cover the full canvas again, since a hole left behind would cut whatever is
  // painted there next.
  EXPECT_TRUE(c.ClipRegion().SameArea(platform::Region(Rect{0, 0, 300, 200})));
}

TEST_F(Paint, PreformattedLinesKeepSpacesAndDoNotWrap) {
  Push(u"pre");
  TBlock* b = AddBlock(root);
  auto pre =
      std::make_unique<TPreFormated>(&root, nullptr, stack.Last(), nullptr, b->MyCell.get(), false);
  // Five letters and four gaps of three spaces make 17 characters; collapsing the spaces would
  // leave 9.
  Append(*pre, u"a   b   c   d   e");
  TSection* s = pre.get();
  b->MyCell->Add(std::move(pre), 0);
  auto empty =
      std::make_unique<TPreFormated>(&root, nullptr, stack.Last(), nullptr, b->MyCell.get(), false);
  TSection* e = empty.get();
  b->MyCell->Add(std::move(empty), 0);
  Pop();
  Layout(40);
  // The stored text ends with one space more than was appended.
  EXPECT_EQ(s->BuffS, u"a   b   c   d   e ");
  EXPECT_EQ(s->Lines.size(), 1u);
  // The line is at least 102 pixels long in a width of 40. As it does not wrap, the excess has to
  // show up in the scroll width that layout reports.
  EXPECT_GE(lastScroll, 17 * 6);    // the pre font is 6 pixels a character
  EXPECT_EQ(e->SectionHeight, 16);  // one line of the pre font
}

TEST_F(Paint, BodyTakesThePageBackground) {
  Push(u"body", {{P::MarginLeft, PropValue(8)},
                 {P::MarginTop, PropValue(8)},
                 {P::BackgroundColor, PropValue(static_cast<int32_t>(platform::Rgb(1, 2, 3)))}});
  auto body = std::make_unique<TBodyBlock>(&root, stack.Last(), &root, nullptr);
  TBodyBlock* bb = body.get();
  root.Add(std::move(body), 0);
  TSection* s = AddText(*bb->MyCell, u"hi");
  Pop();
  Layout(300);
  // The body's colour is handed to the section list as the page background, which is why the body
  // paints no rectangle below.
  EXPECT_EQ(root.BackGround, platform::Rgb(1, 2, 3));
  EXPECT_EQ(bb->ContentTop, 8);
  EXPECT_EQ(s->ContentLeftOf(s->Lines[0]), 8);
  RecordingCanvas c(300, 100);
  root.Draw(c, Rect{0, 0, 300, 100}, 300, 0, 0, 0, 0);
  EXPECT_TRUE(c.OpsOfKind(CanvasOpKind::FillRect).empty());  // no box of its own
  ASSERT_EQ(c.TextRuns().size(), 1u);
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

TEST_F(Paint, InlineBorderOverSeveralLines) {
  TBlock* b = AddBlock(root);
  auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, b->MyCell.get(), true);
  Append(*s, u"aaa ");
  TProperties& span =
      Push(u"span", {{P::BorderStyle, PropValue(u"solid")},
                     {P::BorderTopStyle, PropValue(static_cast<int32_t>(bssSolid))},
                     {P::BorderRightStyle, PropValue(static_cast<int32_t>(bssSolid))},
                     {P::BorderBottomStyle, PropValue(static_cast<int32_t>(bssSolid))},
                     {P::BorderLeftStyle, PropValue(static_cast<int32_t>(bssSolid))},
                     {P::BorderTopWidth, PropValue(u"1px")},
                     {P::BorderRightWidth, PropValue(u"1px")},
                     {P::BorderBottomWidth, PropValue(u"1px")},
                     {P::BorderLeftWidth, PropValue(u"1px")}});
  // The span's range is given by character index, and Append advances nextIndex, so each call has
  // to stand exactly where the range begins or ends. Here it opens at 4, after "aaa ", and closes
  // at 15, after the 11 characters of "bbb ccc ddd".
  root.ProcessInlines(nextIndex, span, true);
  Append(*s, u"bbb ccc ddd");
  root.ProcessInlines(nextIndex, span, false);
  Pop();
  Append(*s, u" eee");
  TSection* sec = s.get();
  b->MyCell->Add(std::move(s), nextIndex);
  // Two words with their space take 7 * 8 = 56 pixels, so a width of 36 forces one word to a line.
  Layout(36);
  ASSERT_EQ(LineTexts(*sec),
            (std::vector<std::u16string>{u"aaa ", u"bbb ", u"ccc ", u"ddd ", u"eee "}));
  RecordingCanvas c(100, 200);
  root.Draw(c, Rect{0, 0, 100, 200}, 100, 0, 0, 0, 0);
  EXPECT_TRUE(sec->Lines[0].BorderList.empty());
  ASSERT_EQ(sec->Lines[1].BorderList.size(), 1u);
  ASSERT_EQ(sec->Lines[2].BorderList.size(), 1u);
  ASSERT_EQ(sec->Lines[3].BorderList.size(), 1u);
  const BorderRec& first = sec->Lines[1].BorderList[0];
  const BorderRec& middle = sec->Lines[2].BorderList[0];
  const BorderRec& last = sec->Lines[3].BorderList[0];
  EXPECT_FALSE(first.OpenStart);
  EXPECT_TRUE(first.OpenEnd);
  // An open side is one where the border carries on to a neighbouring line. The first piece lacks
  // its right side, the middle one both left and right, and the last its left.
  EXPECT_TRUE(middle.OpenStart && middle.OpenEnd);
  EXPECT_TRUE(last.OpenStart);
  EXPECT_FALSE(last.OpenEnd);
  EXPECT_EQ(last.BRect.left, 0);
  // Three characters of 8 pixels. The space that ends this line was appended after the span
  // closed, so it stays outside the border, which would otherwise reach 32.
  EXPECT_EQ(last.BRect.right, 24);    // ends after "ddd"
  EXPECT_EQ(last.BRect.top, 60 + 1);  // the fourth line's font cell top plus one
  // Each piece paints its open sides without a border: 3 + 2 + 3 sides.
  EXPECT_EQ(c.OpsOfKind(CanvasOpKind::Polygon).size(), 8u);
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

// A link paints in the colour and font of its state: visited from the viewer's history,
// hover while the mouse is over it (found by a hit test after a paint).
TEST_F(Paint, LinkStateChangesTheTextColourAndFont) {
  const platform::Color link = platform::Rgb(0, 0, 255), visited = platform::Rgb(128, 0, 128),
                        hover = platform::Rgb(255, 0, 0);
  // Replaces the fixture's setup, which passes 0 for both the visited and the hover colour, so
  // that the three states can be told apart.
  root.SetFonts(u"Arial", u"Courier New", 12, 0, link, visited, hover, platform::Rgb(255, 255, 255),
                true, true, platform::charset::kDefault, 0, 0);
  // Visited changes the slant and hover the weight, so either state, or both together, can be
  // recognised from the font.
  root.Styles().AddModifyProp(u"::visited", u"font-style", u"italic");
  root.Styles().AddModifyProp(u"::hover", u"font-weight", u"bold");
  // The stack is reset after the fonts and styles change and before the paragraph takes its
  // properties from it.
  stack.Reset();
  TBlock* p = AddBlock(root);
  AddLinkedText(*p->MyCell, 3);
  Layout(400);
  ASSERT_EQ(root.LinkList.size(), 1u);

  const auto paint = [&] {
    RecordingCanvas c(400, 100);
    root.Draw(c, Rect{0, 0, 400, 100}, 400, 0, 0, 0, 0);
    return c.TextRuns();
  };
  paint();  // lines answer hit tests only once painted
  struct Case {
    const char* name;
    bool visited, hovered;
    platform::Color color;
    bool bold, italic;
  };
  // When both states hold, the hover colour wins but the font changes add up to bold italic. The
  // last case proves that both states can be left again.
  const Case cases[] = {
      {"plain link", false, false, link, false, false},
      {"visited", true, false, visited, false, true},
      {"hovered", false, true, hover, true, false},
      {"visited and hovered", true, true, hover, true, true},
      {"back to plain", false, false, link, false, false},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.name);
    root.LinkList[0]->SetVisited(cs.visited);
    // The hit test is called for its effect on the hover state, so its results are not checked.
    // Position 5 matters as much as 30, because moving off the link is what ends a hover from the
    // case before. The link covers x 24 to 64.
    const TUrlTarget* hit = nullptr;
    const TIDObject* control = nullptr;
    std::u16string title;
    // "go " is 24 pixels: x 30 is on the link, x 5 before it.
    root.GetURL(cs.hovered ? 30 : 5, 10, hit, control, title);
    const auto runs = paint();
    // Counting the link runs guards against a loop that passes because the link was never painted,
    // or was split into several runs.
    int found = 0;
    for (const platform::TextRun& run : runs) {
      const platform::FontDescription& font = run.font->Description();
      const bool onLink = run.text.find(u"there") != std::u16string::npos;
      if (!onLink) {  // the text around the link never changes
        EXPECT_EQ(run.textColor, 0u);
        EXPECT_FALSE(font.IsBold() || font.italic);
        continue;
      }
      ++found;
      EXPECT_EQ(run.text, u"there");
      EXPECT_EQ(run.textColor, cs.color);
      EXPECT_EQ(font.IsBold(), cs.bold);
      EXPECT_EQ(font.italic, cs.italic);
      EXPECT_TRUE(font.underline);
    }
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
}  // namespace norlo::test
