/*
 * Checks the geometry that layout gives to blocks. A test pushes a style, adds blocks or text
 * under it and pops it again, so the order of these calls decides which style a block gets. Layout
 * then runs at a given width, and the tests read positions and sizes from the blocks or draw into
 * a recording canvas and inspect its operations. Expected numbers rest on fixed text metrics, 8
 * pixels to a character and 20 to a line.
 */
#include <gtest/gtest.h>

#include "platform/headless/RecordingCanvas.h"
#include "tests/layout/LayoutFixture.h"

namespace norlo::test {
namespace {

using BlockLayout = LayoutTest;
using P = PropIndices;
using platform::headless::CanvasOpKind;

PropValue Px(int v) {
  const std::string digits = std::to_string(v) + "px";
  return PropValue(std::u16string(digits.begin(), digits.end()));
}

TEST_F(BlockLayout, VerticalMarginsCollapse) {
  struct Case {
    const char* name;
    PropValue bottom, top;
    int gap;
  };
  // Adjoining margins give one gap, not their sum: two equal defaults leave 14 and not 28, a
  // negative one is taken off the positive, 10 - 4 = 6, and of two negative ones the one further
  // from zero wins, -10 and not -14.
  const Case cases[] = {
      {"default paragraph spacing", PropValue(DefaultVMargin), PropValue(DefaultVMargin), 14},
      {"one negative", Px(10), Px(-4), 6},
      {"both negative", Px(-10), Px(-4), -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    Push(u"p", {{P::MarginBottom, c.bottom}});
    TBlock* first = AddBlock(root);
    AddText(*first->MyCell, u"one");
    Pop();
    Push(u"p", {{P::MarginTop, c.top}});
    TBlock* second = AddBlock(root);
    AddText(*second->MyCell, u"two");
    Pop();
    Layout(300);
    // The first block holds one line of 20, so taking 20 off the distance between the two content
    // tops leaves just the gap.
    EXPECT_EQ(second->ContentTop - first->ContentTop - 20, c.gap);
  }
}

TEST_F(BlockLayout, FirstBlockInsideAMarginedParentDoesNotAddItsMargin) {
  Push(u"body", {{P::MarginTop, Px(8)}});
  TBlock* body = AddBlock(root);
  body->MyCell->OwnersTag = u"body";
  Push(u"div", {{P::MarginTop, Px(20)}});
  TBlock* inner = AddBlock(*body->MyCell);
  AddText(*inner->MyCell, u"x");
  // The parent's 8 already counts towards the 20, so the inner block keeps 20 - 8 = 12. No Layout
  // has run yet: the margin is settled without it.
  EXPECT_EQ(inner->M(P::MarginTop), 12);
  // The automatic spacing disappears at the top of a flow.
  Pop();
  Push(u"p");
  TBlock* li = AddBlock(root);
  TBlock* para = AddBlock(*li->MyCell);
  EXPECT_TRUE(para->BottomAuto);
  EXPECT_EQ(para->M(P::MarginTop), 0);
}

TEST_F(BlockLayout, EmLengthsAreOfTheBlocksOwnFont) {
  Push(u"div", {{P::MarginTop, PropValue(u"1em")}, {P::PaddingLeft, PropValue(u"1em")}});
  TBlock* plain = AddBlock(root);
  Pop();
  Push(u"h1", {{P::FontSize, PropValue(u"200%")},
               {P::MarginTop, PropValue(u"1em")},
               {P::PaddingLeft, PropValue(u"1em")}});
  TBlock* big = AddBlock(root);
  Pop();
  Layout(300);
  // With an em of zero the doubled values below would match as 0 == 2 * 0 and prove nothing.
  EXPECT_GT(plain->EmSize, 0);
  EXPECT_EQ(big->EmSize, 2 * plain->EmSize);
  EXPECT_EQ(big->M(P::PaddingLeft), 2 * plain->M(P::PaddingLeft));
}

TEST_F(BlockLayout, WidthsAndAutoMargins) {
  struct Case {
    const char* name;
    // The list does not own its elements. The arrays behind it last as long as the table because
    // they are written inside the table's own braces; a Case built elsewhere and copied in would
    // be left dangling.
    std::initializer_list<std::pair<P, PropValue>> style;
    int left, width;
  };
  // All cases lie in 600. Two auto margins halve the spare 400 into 200 each; a single one takes
  // what is left, 600 - 200 - 50 = 350. An auto width is what remains after margin, border and
  // padding, 600 - 10 - 3 - 5 = 582, with the content starting at 18. The text is one word of 8 *
  // 8 = 64 that cannot break, so a width of 10 becomes 64.
  const Case cases[] = {
      {"auto margins centre",
       {{P::Width, Px(200)},
        {P::MarginLeft, PropValue(u"auto")},
        {P::MarginRight, PropValue(u"auto")}},
       200,
       200},
      {"auto left margin",
       {{P::Width, Px(200)}, {P::MarginLeft, PropValue(u"auto")}, {P::MarginRight, Px(50)}},
       350,
       200},
      {"text-align center", {{P::Width, Px(200)}, {P::TextAlign, PropValue(u"center")}}, 200, 200},
      {"text-align right", {{P::Width, Px(200)}, {P::TextAlign, PropValue(u"right")}}, 400, 200},
      {"auto width fills",
       {{P::MarginLeft, Px(10)},
        {P::PaddingLeft, Px(5)},
        {P::BorderLeftWidth, Px(3)},
        {P::BorderLeftStyle, PropValue(u"solid")},
        {P::BorderStyle, PropValue(u"solid")}},
       18,
       582},
      {"percentage width", {{P::Width, PropValue(u"50%")}}, 0, 300},
      {"content wider than the width", {{P::Width, Px(10)}}, 0, 64},
      {"max-width with auto margins centres",
       {{P::MaxWidth, Px(200)},
        {P::MarginLeft, PropValue(u"auto")},
        {P::MarginRight, PropValue(u"auto")}},
       200,
       200},
      {"max-width narrows an auto width",
       {{P::MaxWidth, Px(300)}, {P::MarginLeft, Px(10)}},
       10,
       300},
      {"max-width of the containing width", {{P::MaxWidth, PropValue(u"50%")}}, 0, 300},
      {"max-width none", {{P::MaxWidth, PropValue(u"none")}}, 0, 600},
      {"max-width never below the content", {{P::MaxWidth, Px(10)}}, 0, 64},
      {"min-width widens a given width", {{P::Width, Px(100)}, {P::MinWidth, Px(250)}}, 0, 250},
      {"min-width wins over max-width", {{P::MaxWidth, Px(100)}, {P::MinWidth, Px(150)}}, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    Push(u"div", c.style);
    TBlock* b = AddBlock(root);
    AddText(*b->MyCell, u"abcdefgh");
    Pop();
    Layout(600);
    EXPECT_EQ(b->ContentLeft, c.left);
    EXPECT_EQ(b->NewWidth, c.width);
  }
}

// Content that cannot be narrower overflows its block: the block and its
// other children keep the width they are given.
TEST_F(BlockLayout, AWideChildOverflowsItsBlockInsteadOfWideningIt) {
  Push(u"div");
  TBlock* outer = AddBlock(root);
  Push(u"div", {{P::Width, Px(500)}});
  TBlock* wide = AddBlock(*outer->MyCell);
  AddText(*wide->MyCell, u"w");
  Pop();
  Push(u"p");
  TBlock* sibling = AddBlock(*outer->MyCell);
  AddText(*sibling->MyCell, u"words that wrap");
  Pop();
  Pop();
  Layout(200);
  EXPECT_EQ(wide->NewWidth, 500);
  EXPECT_EQ(outer->NewWidth, 200);
  EXPECT_EQ(sibling->NewWidth, 200);
}

TEST_F(BlockLayout, MinAndMaxHeights) {
  struct Case {
    const char* name;
    std::initializer_list<std::pair<P, PropValue>> style;
    int height;  // of the content box; the text is one line, 20 high
  };
  // The minimum has the last word over the maximum, so 8 and 30 give 30. A percentage needs a
  // definite height to refer to; there is none here, so 50% is dropped and the text's 20 stands.
  const Case cases[] = {
      {"min-height adds room", {{P::MinHeight, Px(100)}}, 100},
      {"min-height below the content", {{P::MinHeight, Px(5)}}, 20},
      {"max-height holds the box", {{P::MaxHeight, Px(8)}}, 8},
      {"min-height wins over max-height", {{P::MaxHeight, Px(8)}, {P::MinHeight, Px(30)}}, 30},
      {"a percentage of an auto height is none", {{P::MinHeight, PropValue(u"50%")}}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    Push(u"div", c.style);
    TBlock* b = AddBlock(root);
    AddText(*b->MyCell, u"abc");
    Pop();
    Layout(600);
    EXPECT_EQ(b->ClientContentBot - b->ContentTop, c.height);
  }
}

TEST_F(BlockLayout, FloatingBlocks) {
  // Shrink to fit, never wider than the space.
  Push(u"div", {{P::Float, PropValue(u"left")}});
  TBlock* shrink = AddBlock(root);
  AddText(*shrink->MyCell, u"abc");
  Pop();
  Layout(600);
  EXPECT_EQ(shrink->NewWidth, 24);
  EXPECT_EQ(shrink->SectionHeight, 0);  // floats take no room in the flow
  // No z-index was set: the float gets 1 by itself, which puts it after blocks of 0 in paint
  // order.
  EXPECT_EQ(shrink->ZIndex, 1);
  // Limits apply to the shrunk width too.
  root.Clear();
  Push(u"div", {{P::Float, PropValue(u"left")}, {P::MinWidth, Px(100)}});
  TBlock* least = AddBlock(root);
  AddText(*least->MyCell, u"abc");
  Pop();
  Layout(600);
  EXPECT_EQ(least->NewWidth, 100);
  root.Clear();

  // Two right floats stand side by side without overlap.
  root.Clear();
  Push(u"div", {{P::Float, PropValue(u"right")}, {P::Width, Px(100)}, {P::MarginRight, Px(8)}});
  TBlock* a = AddBlock(root);
  AddText(*a->MyCell, u"a");
  TBlock* b = AddBlock(root);
  AddText(*b->MyCell, u"b");
  Pop();
  Layout(600);
  // Counted from the right edge: 600 - 8 - 100 = 492 for the first, then 492 - 8 - 100 = 384 for
  // the second.
  EXPECT_EQ(a->ContentLeft, 492);
  EXPECT_EQ(b->ContentLeft, 384);  // its margin box ends where the first one's begins
  // Text after them flows left of both.
  Push(u"p");
  TBlock* text = AddBlock(root);
  TSection* s = AddText(*text->MyCell, u"x");
  Pop();
  Layout(600);
  // This is the room the line gets, not the 8 pixels that the letter needs: it runs from 0 to the
  // second float at 384.
  EXPECT_EQ(s->Lines[0].DrawWidth, 384);
}

TEST_F(BlockLayout, ClearMovesBelowTheFloat) {
  Push(u"div", {{P::Float, PropValue(u"left")}, {P::Width, Px(50)}, {P::Height, Px(100)}});
  AddBlock(root);
  Pop();
  Push(u"div");
  TBlock* text = AddBlock(root);
  // Beside the 50 pixel float 50 are left, enough for "a b c" (40) but not for a fourth letter
  // (56), so the text makes two lines and ends at 40, well above the float's bottom.
  AddText(*text->MyCell, u"a b c d e f");
  Pop();
  Push(u"div", {{P::Clear, PropValue(u"left")}});
  TBlock* cleared = AddBlock(root);
  AddText(*cleared->MyCell, u"below");
  Pop();
  Layout(100);
  // The cleared block must begin its place in the flow above the float's bottom. If the text alone
  // reached 100, the next check would hold even with no clearing.
  ASSERT_LT(cleared->YDraw, 100);
  EXPECT_EQ(cleared->ContentTop, 100);
}

TEST_F(BlockLayout, PositionedBlocks) {
  Push(u"div", {{P::Position, PropValue(u"absolute")},
                {P::TopPos, Px(30)},
                {P::LeftPos, Px(40)},
                {P::Width, Px(50)},
                {P::BackgroundColor, PropValue(static_cast<int32_t>(0x0000FF))}});
  TBlock* abs = AddBlock(root);
  AddText(*abs->MyCell, u"abs");
  Pop();
  Push(u"div", {{P::Position, PropValue(u"relative")},
                {P::TopPos, Px(5)},
                {P::LeftPos, Px(7)},
                {P::BackgroundColor, PropValue(static_cast<int32_t>(0x00FF00))}});
  TBlock* rel = AddBlock(root);
  AddText(*rel->MyCell, u"rel");
  Pop();
  Push(u"p");
  TBlock* after = AddBlock(root);
  AddText(*after->MyCell, u"after");
  Pop();
  Layout(300);
  EXPECT_EQ(abs->SectionHeight, 0);
  EXPECT_EQ(rel->YDraw, 0);     // the absolute block took no room
  EXPECT_EQ(after->YDraw, 20);  // the relative one keeps its room where it was
  EXPECT_EQ(abs->ZIndex, 1);
  platform::headless::RecordingCanvas canvas(300, 300);
  root.Draw(canvas, platform::Rect{0, 0, 300, 300}, 300, 0, 0, 0, 0);
  std::vector<platform::Rect> fills;
  for (const auto& op : canvas.OpsOfKind(CanvasOpKind::FillRect)) fills.push_back(op.rect);
  ASSERT_EQ(fills.size(), 2u);
  // Rect holds left, top, right, bottom: 40 + 50 = 90, and 30 plus one line of 20 is 50.
  EXPECT_EQ(fills[0], (platform::Rect{40, 30, 90, 50}));  // absolute: at its offsets
  // An auto width fills the 300, and the shift by 7 moves the whole box, so its right edge lands
  // at 307, past the canvas.
  EXPECT_EQ(fills[1], (platform::Rect{7, 5, 307, 25}));   // relative: shifted by its offsets
}

TEST_F(BlockLayout, OverflowClipIsDecidedOnEveryLayout) {
  // The percentage lets one tree be 10 or 100 wide depending on the layout width, so a flag left
  // over from the earlier layout would show.
  Push(u"div",
       {{P::OverFlow, PropValue(u"hidden")}, {P::Width, PropValue(u"10%")}, {P::Height, Px(30)}});
  TBlock* b = AddBlock(root);
  AddText(*b->MyCell, u"a very long line of words");
  Pop();
  Layout(100);  // 10 pixels wide: too narrow to clip
  EXPECT_FALSE(b->ClipOverflow);
  Layout(1000);  // 100 pixels wide: clipped
  EXPECT_TRUE(b->ClipOverflow);
  // At 100 wide the text needs three lines, 60 high, yet the given height of 30 holds the box.
  EXPECT_EQ(b->ContentBot, 30);
  platform::headless::RecordingCanvas canvas(1000, 300);
  root.Draw(canvas, platform::Rect{0, 0, 1000, 300}, 1000, 0, 0, 0, 0);
  const auto clips = canvas.OpsOfKind(CanvasOpKind::IntersectClip);
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips[0].rect, (platform::Rect{0, 0, 100, 30}));
}

TEST_F(BlockLayout, PaintOrderFollowsZIndex) {
  TBlock* outer = AddBlock(root);
  std::vector<TBlock*> kids;
  // The two zeros test ties: blocks of equal z-index must keep document order, giving -1, first 0,
  // second 0, 2, which is kids 2, 1, 3, 0.
  for (int z : {2, 0, -1, 0}) {
    Push(u"div", {{P::Position, PropValue(u"relative")}, {P::ZIndex, PropValue(z)}});
    kids.push_back(AddBlock(*outer->MyCell));
    AddText(*kids.back()->MyCell, u"k");
    Pop();
  }
  Layout(300);
  ASSERT_EQ(outer->DrawList.size(), 4u);
  EXPECT_EQ(outer->DrawList[0], kids[2]);
  EXPECT_EQ(outer->DrawList[1], kids[1]);
  EXPECT_EQ(outer->DrawList[2], kids[3]);
  EXPECT_EQ(outer->DrawList[3], kids[0]);
}

TEST_F(BlockLayout, DisplayNoneAndHiddenBlocks) {
  Push(u"div", {{P::piDisplay, PropValue(u"none")}});
  TBlock* none = AddBlock(root);
  AddText(*none->MyCell, u"gone");
  Pop();
  Push(u"div", {{P::Visibility, PropValue(1)},
                {P::BackgroundColor, PropValue(static_cast<int32_t>(0xFF))}});
  TBlock* hidden = AddBlock(root);
  AddText(*hidden->MyCell, u"hidden");
  Pop();
  Layout(300);
  EXPECT_EQ(none->SectionHeight, 0);
  EXPECT_EQ(hidden->YDraw, 0);
  EXPECT_EQ(hidden->SectionHeight, 20);
  platform::headless::RecordingCanvas canvas(300, 300);
  root.Draw(canvas, platform::Rect{0, 0, 300, 300}, 300, 0, 0, 0, 0);
  EXPECT_TRUE(canvas.Ops().empty());
  int x = 0, y = 0, h = 0;
  bool in = false;
  EXPECT_EQ(none->FindCursor(1, 1, x, y, h, in), -1);
  EXPECT_EQ(none->FindString(0, u"gone", true), -1);
}

TEST_F(BlockLayout, DeepNestingAndHugeSizesFinish) {
  TCellBasic* flow = &root;
  // Each block goes into the cell of the one before, 20000 deep, so layout, drawing, hit testing,
  // dumping and clearing must not use much stack for a level.
  for (int i = 0; i < 20000; ++i) {
    TBlock* b = AddBlock(*flow);
    flow = b->MyCell.get();
  }
  AddText(*flow, u"deep");
  Layout(500);
  platform::headless::RecordingCanvas canvas(500, 500);
  root.Draw(canvas, platform::Rect{0, 0, 500, 500}, 500, 0, 0, 0, 0);
  const TUrlTarget* hit = nullptr;
  const TIDObject* control = nullptr;
  std::u16string title;
  root.GetURL(5, 5, hit, control, title);
  EXPECT_FALSE(root.Dump().empty());
  root.Clear();

  Push(u"div", {{P::Width, Px(1000000)},
                {P::Height, Px(1000000)},
                {P::PaddingTop, Px(1000000)},
                {P::MarginTop, Px(1000000)},
                {P::BorderStyle, PropValue(u"solid")},
                {P::BorderTopStyle, PropValue(u"solid")},
                {P::BorderTopWidth, Px(1000000)}});
  for (int i = 0; i < 50; ++i) AddText(*AddBlock(root)->MyCell, u"big");
  Pop();
  // The width is close to the largest 32-bit int, 2147483647, so adding block sizes to it
  // unchecked could overflow. A wrapped sum may come out negative, hence the check above zero
  // besides the cap.
  const int h = Layout(2000000000);
  EXPECT_GT(h, 0);
  EXPECT_LE(h, kMaxCoord);
  root.Draw(canvas, platform::Rect{0, 0, 500, 500}, 500, 0, 0, 0, 0);
}

}  // namespace
}  // namespace norlo::test
