// Vertical margins that meet across a parent's edge or through an empty block
// become one. Every case lays out "before" (one line of text, bottom margin
// 10), then the boxes of the case, and measures where the text of "probe"
// starts below the text of "before" (each line is 20 high).

#include <gtest/gtest.h>

#include <functional>

#include "html/layout/BodyBlock.h"
#include "tests/layout/LayoutFixture.h"

namespace norlo::test {
namespace {

using P = PropIndices;
using Style = std::initializer_list<std::pair<PropIndices, PropValue>>;

PropValue Px(int v) {
  const std::string digits = std::to_string(v) + "px";
  return PropValue(std::u16string(digits.begin(), digits.end()));
}

class MarginCollapse : public LayoutTest {
 public:
  // A div with the given style in Flow, with one line of text when Text is set.
  TBlock* Box(TCellBasic& Flow, Style S, const char16_t* Text = nullptr) {
    Push(u"div", S);
    TBlock* b = AddBlock(Flow);
    if (Text) AddText(*b->MyCell, Text);
    Pop();
    return b;
  }
};

TEST_F(MarginCollapse, ParentAndFirstChild) {
  const PropValue solid(u"solid");
  struct Case {
    const char* name;
    std::function<TBlock*(MarginCollapse&, TCellBasic&)> build;  // returns the probe
    int gap;          // from the end of "before"'s text to the probe's text
    bool parentHugs;  // the parent's box starts where the probe's does
  };
  TBlock* parent = nullptr;
  const Case cases[] = {
      {"margins meet across the parent's top",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {{P::MarginTop, Px(5)}});
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(20)}}, u"x");
       },
       20, true},
      {"a border keeps them apart",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {{P::MarginTop, Px(5)},
                            {P::BorderTopWidth, Px(1)},
                            {P::BorderTopStyle, solid},
                            {P::BorderStyle, solid}});
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(20)}}, u"x");
       },
       10 + 1 + 20, false},
      {"padding keeps them apart",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {{P::MarginTop, Px(5)}, {P::PaddingTop, Px(3)}});
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(20)}}, u"x");
       },
       10 + 3 + 20, false},
      {"a negative margin subtracts from the largest positive one, whatever the order",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {{P::MarginTop, Px(-4)}});
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(20)}}, u"x");
       },
       16, true},
      {"three deep, the largest wins",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {{P::MarginTop, Px(12)}});
         TBlock* middle = t.Box(*parent->MyCell, {{P::MarginTop, Px(30)}});
         return t.Box(*middle->MyCell, {{P::MarginTop, Px(24)}}, u"x");
       },
       30, true},
      {"text before the child keeps it inside",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {}, u"lead");
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(20)}}, u"x");
       },
       10 + 20 + 20, false},
      {"an empty block lets the margins pass",
       [&](MarginCollapse& t, TCellBasic& f) {
         t.Box(f, {{P::MarginTop, Px(15)}, {P::MarginBottom, Px(25)}});
         return t.Box(f, {{P::MarginTop, Px(5)}}, u"x");
       },
       25, false},
      {"an empty first child passes its margins to the parent's top and on to the next child",
       [&](MarginCollapse& t, TCellBasic& f) {
         parent = t.Box(f, {});
         t.Box(*parent->MyCell, {{P::MarginTop, Px(30)}, {P::MarginBottom, Px(4)}});
         return t.Box(*parent->MyCell, {{P::MarginTop, Px(-6)}}, u"x");
       },
       24, true},
      {"an empty block with padding is not passed through",
       [&](MarginCollapse& t, TCellBasic& f) {
         t.Box(f, {{P::MarginTop, Px(15)}, {P::MarginBottom, Px(25)}, {P::PaddingTop, Px(2)}});
         return t.Box(f, {{P::MarginTop, Px(5)}}, u"x");
       },
       15 + 2 + 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    parent = nullptr;
    TBlock* before = Box(root, {{P::MarginBottom, Px(10)}}, u"before");
    TBlock* probe = c.build(*this, root);
    Layout(300);
    EXPECT_EQ(probe->ContentTop - (before->ContentTop + 20), c.gap);
    if (parent) {
      EXPECT_EQ(parent->ContentTop == probe->ContentTop, c.parentHugs);
    }
  }
}

TEST_F(MarginCollapse, ParentAndLastChild) {
  const PropValue solid(u"solid");
  struct Case {
    const char* name;
    Style parentStyle;
    int gap;  // from the end of the last child's text to the text after the parent
    int parentBoxBelowText;
  };
  const Case cases[] = {
      {"margins meet across the parent's bottom", {{P::MarginBottom, Px(5)}}, 20, 0},
      {"a border keeps them apart",
       {{P::MarginBottom, Px(5)},
        {P::BorderBottomWidth, Px(1)},
        {P::BorderBottomStyle, solid},
        {P::BorderStyle, solid}},
       20 + 1 + 8,
       20 + 1},
      {"padding keeps them apart",
       {{P::MarginBottom, Px(5)}, {P::PaddingBottom, Px(3)}},
       20 + 3 + 8,
       20 + 3},
      {"a fixed height keeps them apart",
       {{P::MarginBottom, Px(5)}, {P::Height, Px(40)}},
       20 + 8,
       20},
      {"negative parent margin", {{P::MarginBottom, Px(-6)}}, 14, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    Push(u"div", c.parentStyle);
    TBlock* parent = AddBlock(root);
    Pop();
    TBlock* last = Box(*parent->MyCell, {{P::MarginBottom, Px(20)}}, u"last");
    TBlock* after = Box(root, {{P::MarginTop, Px(8)}}, u"after");
    Layout(300);
    const int lastTextBottom = last->ContentTop + 20;
    EXPECT_EQ(after->ContentTop - lastTextBottom, c.gap);
    // The parent's border box ends at the text, its margin lies outside it.
    EXPECT_EQ(parent->DrawBot - lastTextBottom, c.parentBoxBelowText);
  }
}

TEST_F(MarginCollapse, TheLastBlockOfTheBodySharesTheBodysBottomMargin) {
  Push(u"body", {{P::MarginTop, Px(8)}, {P::MarginBottom, Px(8)}});
  auto body = std::make_unique<TBodyBlock>(&root, stack.Last(), &root, nullptr);
  TBodyBlock* b = body.get();
  root.Add(std::move(body), 0);
  Pop();
  TBlock* p = Box(*b->MyCell, {{P::MarginTop, Px(16)}, {P::MarginBottom, Px(16)}}, u"x");
  const int height = Layout(300);
  EXPECT_EQ(p->ContentTop, 16);
  EXPECT_EQ(height, 16 + 20 + 16);
}

}  // namespace
}  // namespace norlo::test
