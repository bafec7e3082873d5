#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "html/layout/LayoutDump.h"
#include "html/layout/flex/FlexFormattingContext.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/layout/LayoutFixture.h"

// Flex containers built as the document builder builds them, laid out on the
// headless metrics: every character 8 pixels wide, lines 20 high.

namespace norlo::test {
namespace {

using FlexLayout = LayoutTest;
using P = PropIndices;

PropValue Px(int v) {
  const std::string digits = std::to_string(v) + "px";
  return PropValue(std::u16string(digits.begin(), digits.end()));
}

class FlexFixture : public FlexLayout {
 protected:
  // Pushes a div whose style attribute holds Css ("name: value; ...").
  TProperties& PushCss(const std::u16string& Css) {
    auto style = std::make_shared<TProperties>();
    std::u16string_view rest = Css;
    while (!rest.empty()) {
      const size_t end = std::min(rest.find(u';'), rest.size());
      const std::u16string_view decl = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      const size_t colon = decl.find(u':');
      if (colon == std::u16string_view::npos) continue;
      auto trim = [](std::u16string_view v) {
        while (!v.empty() && v.front() == u' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == u' ') v.remove_suffix(1);
        return std::u16string(v);
      };
      style->AddPropertyByName(trim(decl.substr(0, colon)), trim(decl.substr(colon + 1)));
    }
    return stack.PushNewProp(u"div", u"", u"", u"", u"", style);
  }
  // A flex container in Flow, styled by Css besides its display.
  TBlock* AddContainer(TCellBasic& Flow, const std::u16string& Css = {}) {
    PushCss(u"display: flex; " + Css);
    TBlock* b = AddBlock(Flow);
    Pop();
    return b;
  }
  // An item of Container holding Text.
  TBlock* AddItem(TBlock& Container, const std::u16string& Text,
                  std::initializer_list<std::pair<PropIndices, PropValue>> Style = {}) {
    Push(u"div", Style);
    TBlock* b = AddBlock(*Container.MyCell);
    if (!Text.empty()) AddText(*b->MyCell, Text);
    Pop();
    return b;
  }
  static std::string Box(const TBlock& B) {
    return std::to_string(B.BorderBox.left) + "," + std::to_string(B.BorderBox.top) + " " +
           std::to_string(B.BorderBox.Width()) + "x" + std::to_string(B.BorderBox.Height());
  }
};

TEST_F(FlexFixture, ItemsStandInARowAtTheirContentWidths) {
  Push(u"div");
  TBlock* row = AddContainer(root);
  TBlock* a = AddItem(*row, u"ab");
  TBlock* b = AddItem(*row, u"abcd");
  TBlock* c = AddItem(*row, u"a", {{P::PaddingTop, Px(10)}});
  Pop();
  Layout(300);
  EXPECT_EQ(Box(*a), "0,0 16x30");
  EXPECT_EQ(Box(*b), "16,0 32x30");
  EXPECT_EQ(Box(*c), "48,0 8x30");
  EXPECT_EQ(row->ContentBot - row->ContentTop, 30);
}

TEST_F(FlexFixture, GrowingItemsFillTheRowAndLongTextShrinksToWrap) {
  Push(u"div");
  TBlock* row = AddContainer(root);
  TBlock* fixed = AddItem(*row, u"ab", {{P::Width, Px(100)}});
  PushCss(u"flex-grow: 1");
  TBlock* grows = AddBlock(*row->MyCell);
  AddText(*grows->MyCell, u"x");
  Pop();
  Pop();
  Layout(300);
  EXPECT_EQ(Box(*fixed), "0,0 100x20");
  EXPECT_EQ(Box(*grows), "100,0 200x20");

  root.Clear();
  Push(u"div");
  TBlock* narrow = AddContainer(root);
  TBlock* side = AddItem(*narrow, u"side", {{P::Width, Px(60)}});
  // 12 words of 4 letters: 472 wide on one line, 32 at its narrowest.
  TBlock* text = AddItem(*narrow, u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll");
  Pop();
  Layout(300);
  // 532 in 300: both shrink by their base sizes, 232 * 60 / 532 = 26 from the
  // first (still wider than "side"), the rest from the text, which takes six
  // words (6 * 40 - 8 = 232) to a line.
  EXPECT_EQ(Box(*side), "0,0 34x40");
  EXPECT_EQ(Box(*text), "34,0 266x40");
}

TEST_F(FlexFixture, AColumnStacksAndCentresItsItems) {
  Push(u"div");
  TBlock* col = AddContainer(root, u"flex-direction: column; align-items: center");
  TBlock* a = AddItem(*col, u"abcd");
  TBlock* b = AddItem(*col, u"ab", {{P::MarginTop, Px(6)}});
  Pop();
  Layout(200);
  EXPECT_EQ(Box(*a), "84,0 32x20");
  EXPECT_EQ(Box(*b), "92,26 16x20");
  EXPECT_EQ(col->ContentBot - col->ContentTop, 46);
}

TEST_F(FlexFixture, WrappedItemsMakeLinesAndTheDumpShowsThem) {
  Push(u"div");
  TBlock* bar = AddContainer(root, u"flex-wrap: wrap; row-gap: 4px; column-gap: 10px");
  std::vector<TBlock*> items;
  for (int i = 0; i < 5; ++i) items.push_back(AddItem(*bar, u"item", {{P::Width, Px(50)}}));
  Pop();
  Layout(175);
  // Three to a line: 3 * 50 + 2 * 10 = 170.
  EXPECT_EQ(Box(*items[2]), "120,0 50x20");
  EXPECT_EQ(Box(*items[3]), "0,24 50x20");
  const std::string dump = root.Dump();
  EXPECT_NE(dump.find("flex row wrap main=175 cross=44 lines=2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("flex line 1 cross=24+20 items=2"), std::string::npos);
}

TEST_F(FlexFixture, AFloatInsideAnItemKeepsToTheItem) {
  Push(u"div");
  TBlock* row = AddContainer(root);
  TBlock* first = AddItem(*row, u"", {{P::Width, Px(100)}});
  Push(u"div", {{P::Float, PropValue(u"right")}, {P::Width, Px(20)}, {P::Height, Px(20)}});
  TBlock* flt = AddBlock(*first->MyCell);
  Pop();
  AddText(*first->MyCell, u"aa");
  TBlock* second = AddItem(*row, u"bbbbbbbbbb", {{P::Width, Px(100)}});
  Pop();
  Layout(300);
  EXPECT_EQ(flt->BorderBox.left, 80);
  const TSection* text = second->MyCell->Count() ? (*second->MyCell)[0]->AsSection() : nullptr;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(LineTexts(*text).size(),
            1u);  // the float beside the first item leaves the second whole
  EXPECT_EQ(Box(*second), "100,0 100x20");
}

TEST_F(FlexFixture, LinksAndCaretsInsideItemsAnswerBeforeAnyPaint) {
  Push(u"div");
  TBlock* row = AddContainer(root);
  AddItem(*row, u"", {{P::Width, Px(100)}});
  Push(u"div");
  TBlock* linked = AddBlock(*row->MyCell);
  AddLinkedText(*linked->MyCell, 7);
  Pop();
  Pop();
  Layout(400);
  // "go there now": "there" spans 24..64 of the second item, which starts at 100.
  const TUrlTarget* hit = nullptr;
  const TIDObject* control = nullptr;
  std::u16string title;
  ASSERT_EQ(root.GetURL(130, 10, hit, control, title) & guUrl, guUrl);
  EXPECT_EQ(hit->URL, u"page.html");
  EXPECT_EQ(root.GetURL(30, 10, hit, control, title) & guUrl, 0u);
  int xr = 0, yr = 0, ht = 0;
  bool intext = false;
  EXPECT_GE(root.FindCursor(101, 5, xr, yr, ht, intext), 0);
  EXPECT_EQ(xr, 100);
  platform::headless::RecordingCanvas canvas(400, 100);
  root.Draw(canvas, platform::Rect{0, 0, 400, 100}, 400, 0, 0, 0, 0);
  ASSERT_EQ(root.GetURL(130, 10, hit, control, title) & guUrl, guUrl);
}

// Each level centres the next one beside a taller label, which moves it after
// it was measured: every level is laid out again where it stands, and a level
// measured once in a layout pass is not laid out again to be measured, so the
// depth costs no more than its square (twice the layouts a level would be
// 2^60 here).
TEST_F(FlexFixture, NestedCentredContainersAreMeasuredOncePerPass) {
  Push(u"div");
  TBlock* at = AddContainer(root, u"align-items: center");
  for (int depth = 0; depth < 60; ++depth) {
    AddItem(*at, u"ab", {{P::Height, Px(1000 - 10 * depth)}});
    at = AddContainer(*at->MyCell, u"align-items: center");
  }
  TBlock* leaf = AddItem(*at, u"leaf");
  Pop();
  Layout(2000);
  // Sixty labels of 16 before it. Each level is as high as its label, 10 less
  // than the one around it, so it stands 5 down in it; the last one, 20 high
  // beside a label of 410, stands 195 down.
  EXPECT_EQ(Box(*leaf), "960," + std::to_string(59 * 5 + 195) + " 32x20");
}

TEST_F(FlexFixture, NestedContainersLayOutEveryLevel) {
  Push(u"div");
  TBlock* outer = AddContainer(root);
  TBlock* at = outer;
  for (int depth = 0; depth < 30; ++depth) at = AddContainer(*at->MyCell, u"padding-left: 2px");
  TBlock* leaf = AddItem(*at, u"leaf");
  Pop();
  Layout(400);
  EXPECT_EQ(Box(*leaf), "60,0 32x20");
}

}  // namespace
}  // namespace norlo::test
