/*
 * Checks how declared box properties become the numbers that layout works with. Declarations are
 * stored in a TProperties, copied out as a TVMarginArray that still holds unresolved values, and
 * then converted into a TMarginArray of integers. The converters differ in what they make of unset
 * values and percentages, so each has its own test. Background position, repeat and images skip
 * the arrays and are read straight from the properties.
 */
#include "html/styles/BoxValueConversion.h"

#include <gtest/gtest.h>

#include "html/styles/TProperties.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

using P = PropIndices;

class BoxValuesTest : public ::testing::Test {
 protected:
  // An element's box values as the cascade would leave them.
  TVMarginArray Values(std::initializer_list<std::pair<P, PropValue>> Slots) {
    // Declarations are stored in list order, so a shorthand such as BorderStyle fills the sides at
    // its place in the list.
    TProperties Props;
    for (const auto& [Slot, Value] : Slots) Props.StoreDeclaration(Slot, Value.Str(), false);
    TVMarginArray VM;
    Props.GetVMarginArray(VM);
    return VM;
  }

  platform::headless::HeadlessPlatform Backend;
};

TEST_F(BoxValuesTest, VMarginArrayMapsSideStylesToNumbers) {
  // An unknown style name becomes bssNone, while a side that was never declared stays unset. An
  // undeclared margin is the number UnsetLength instead.
  const auto VM = Values({{P::BorderTopStyle, u"dashed"}, {P::BorderLeftStyle, u"wavy"}});
  EXPECT_EQ(VM[P::BorderTopStyle], PropValue(int32_t(bssDashed)));
  EXPECT_EQ(VM[P::BorderLeftStyle], PropValue(int32_t(bssNone)));
  EXPECT_TRUE(VM[P::BorderRightStyle].IsUnset());
  EXPECT_EQ(VM[P::MarginTop], PropValue(UnsetLength));
}

TEST_F(BoxValuesTest, ConvertBoxValuesEntryByEntry) {
  const auto VM = Values({{P::MarginLeft, u"auto"},
                          {P::MarginRight, u"10%"},
                          {P::PaddingTop, u"5px"},
                          {P::PaddingBottom, u"1em"},
                          {P::BorderStyle, u"solid"},
                          {P::BorderTopWidth, u"thin"},
                          {P::BorderRightWidth, u"thick"},
                          {P::BorderBottomWidth, u"3px"},
                          {P::BorderColor, u"red"},
                          {P::BackgroundColor, u"blue"},
                          {P::Height, u"50%"},
                          {P::TopPos, u"10%"},
                          {P::LeftPos, u"10%"}});
  TMarginArray M;
  // Starts at -1 to show that the conversion sets the count and does not add to it.
  int AutoCount = -1;
  // Percentages are of 400 across and 200 down, the default border width is 7, an em is 12 and an
  // ex is 6.
  ConvertBoxValues(VM, 400, 200, M, AutoCount, 7, 12, 6);
  EXPECT_EQ(M[P::MarginLeft], AutoLength);
  EXPECT_EQ(M[P::MarginRight], 40);
  EXPECT_EQ(M[P::PaddingTop], 5);
  EXPECT_EQ(M[P::PaddingBottom], 12);
  EXPECT_EQ(M[P::PaddingLeft], 0);
  EXPECT_EQ(M[P::BorderTopWidth], 2);
  EXPECT_EQ(M[P::BorderRightWidth], 6);
  EXPECT_EQ(M[P::BorderBottomWidth], 3);
  EXPECT_EQ(M[P::BorderLeftWidth], 7);  // unset width with a style: the default
  EXPECT_EQ(M[P::BorderTopStyle], bssSolid);
  // Colours share the integer array with the lengths, so they are cast back before comparing.
  EXPECT_EQ(static_cast<platform::Color>(M[P::BorderTopColor]), platform::Rgb(255, 0, 0));
  EXPECT_EQ(static_cast<platform::Color>(M[P::BackgroundColor]), platform::Rgb(0, 0, 255));
  // A percentage height names the outer box: paddings and borders come off.
  EXPECT_EQ(M[P::Height], 100 - 5 - 12 - 2 - 3);
  EXPECT_EQ(M[P::Width], AutoLength);
  EXPECT_EQ(M[P::TopPos], 20);   // against the height
  EXPECT_EQ(M[P::LeftPos], 40);  // against the width
  EXPECT_EQ(M[P::RightPos], AutoLength);
  // The right position is AutoLength as well but is not counted.
  EXPECT_EQ(AutoCount, 2);  // margin-left and width
}

TEST_F(BoxValuesTest, BorderWidthsNeedAStyle) {
  for (const char16_t* Style : {u"none", u""}) {
    TProperties Props;
    // An empty entry leaves the border style undeclared.
    if (*Style) Props.StoreDeclaration(P::BorderStyle, Style, false);
    Props.StoreDeclaration(P::BorderTopWidth, u"medium", false);
    Props.StoreDeclaration(P::BorderLeftWidth, u"5px", false);
    TVMarginArray VM;
    Props.GetVMarginArray(VM);
    TMarginArray M;
    int AutoCount = 0;
    // The default width of 4 must not show up either: without a style both the declared and the
    // default widths give 0.
    ConvertBoxValues(VM, 100, 100, M, AutoCount, 4, 10, 5);
    EXPECT_EQ(M[P::BorderTopWidth], 0);
    EXPECT_EQ(M[P::BorderLeftWidth], 0);
    EXPECT_EQ(M[P::BorderTopColor], static_cast<int32_t>(NoColor));
  }
  // With a style, "medium" is 4 pixels.
  const auto VM = Values({{P::BorderStyle, u"dotted"}, {P::BorderTopWidth, u"medium"}});
  TMarginArray M;
  int AutoCount = 0;
  // The default width is 0 here, so the 4 can only come from "medium".
  ConvertBoxValues(VM, 100, 100, M, AutoCount, 0, 10, 5);
  EXPECT_EQ(M[P::BorderTopWidth], 4);
}

TEST_F(BoxValuesTest, VerticalMarginsKnowTheDefaultMargin) {
  // Filled by hand, because the markers and plain numbers are to reach the resolver directly.
  TVMarginArray VM;
  VM[P::MarginTop] = PropValue(DefaultVMargin);
  VM[P::MarginBottom] = PropValue(u"2em");
  TMarginArray M;
  // Both flags start opposite to the expected result, so the call has to write each of them.
  bool TopAuto = false;
  bool BottomAuto = true;
  // With an em of 10 the default margin gives 14 and reports auto, and 2em gives 20.
  ResolveVerticalMargins(VM, 300, 10, 5, TopAuto, BottomAuto, M);
  EXPECT_EQ(M[P::MarginTop], 14);
  EXPECT_TRUE(TopAuto);
  EXPECT_EQ(M[P::MarginBottom], 20);
  EXPECT_FALSE(BottomAuto);

  VM[P::MarginTop] = PropValue(UnsetLength);
  VM[P::MarginBottom] = PropValue(33);
  // Reuses the results of the first call: an unset margin must clear the old 14 and the auto flag,
  // and a plain number is taken as pixels.
  ResolveVerticalMargins(VM, 300, 10, 5, TopAuto, BottomAuto, M);
  EXPECT_EQ(M[P::MarginTop], 0);
  EXPECT_FALSE(TopAuto);
  EXPECT_EQ(M[P::MarginBottom], 33);
}

TEST_F(BoxValuesTest, InlineValuesKeepUnsetApart) {
  const auto VM = Values({{P::MarginLeft, u"3px"}, {P::Width, u"50%"}, {P::BorderStyle, u"solid"}});
  TMarginArray M;
  M[P::PaddingTop] = 99;  // not an inline entry: left alone
  // Unset entries stay UnsetLength here, where ConvertBoxValues gives 0 or AutoLength. The width
  // is half of 200, and a solid border with no width gets 4.
  ConvertInlineBoxValues(VM, 200, M, 10, 5);
  EXPECT_EQ(M[P::MarginLeft], 3);
  EXPECT_EQ(M[P::MarginTop], UnsetLength);
  EXPECT_EQ(M[P::Width], 100);
  EXPECT_EQ(M[P::Height], UnsetLength);
  EXPECT_EQ(M[P::BorderTopWidth], 4);
  EXPECT_EQ(M[P::PaddingTop], 99);
}

TEST_F(BoxValuesTest, CellPaddingsGivePercentagesNegative) {
  const auto VM = Values({{P::PaddingTop, u"10%"}, {P::PaddingLeft, u"3px"}});
  TMarginArray M;
  ConvertCellPaddings(VM, 10, 5, M);
  // The sign tells the two kinds apart: 10% comes back as -10 and 3px as 3. An undeclared padding
  // is -1, not 0, so a caller must expect a negative there too.
  EXPECT_EQ(M[P::PaddingTop], -10);
  EXPECT_EQ(M[P::PaddingLeft], 3);
  EXPECT_EQ(M[P::PaddingRight], -1);
}

TEST_F(BoxValuesTest, BackgroundPositions) {
  struct Case {
    std::u16string Text;
    BgPositionType X;
    int XValue;
    BgPositionType Y;
    int YValue;
  };
  // A keyword settles its own axis whatever its place, so "top left" works and "bottom 7px" leaves
  // 7 to the horizontal. A single value leaves the other axis centred, while blank text gives 0
  // for both.
  const Case Cases[] = {
      {u"right bottom", pRight, 0, pBottom, 0}, {u"top", pCenter, 0, pTop, 0},
      {u"20px", pDim, 20, pCenter, 0},          {u"10% 30%", PPercent, 10, PPercent, 30},
      {u"top left", pLeft, 0, pTop, 0},         {u"center left", pLeft, 0, pCenter, 0},
      {u"left", pLeft, 0, pCenter, 0},          {u"5px 2em", pDim, 5, pDim, 20},
      {u"bottom 7px", pDim, 7, pBottom, 0},     {u"  ", pDim, 0, pDim, 0},
  };
  for (const auto& C : Cases) {
    TProperties Props;
    // Written straight into the slot, so the text reaches GetBackgroundPos without going through
    // StoreDeclaration.
    Props[P::BackgroundPosition] = PropValue(C.Text);
    PtPositionRec R;
    // An em of 10 makes "2em" 20, while percentages are kept as their number.
    Props.GetBackgroundPos(10, 5, R);
    // Copying character by character is enough, as the texts are plain ASCII.
    const std::string Name(C.Text.begin(), C.Text.end());
    EXPECT_EQ(R[0].PosType, C.X) << Name;
    EXPECT_EQ(R[0].Value, C.XValue) << Name;
    EXPECT_EQ(R[1].PosType, C.Y) << Name;
    EXPECT_EQ(R[1].Value, C.YValue) << Name;
  }
}

TEST_F(BoxValuesTest, BackgroundRepeatAttachmentAndImages) {
  TProperties Props;
  PtPositionRec R;
  // With nothing declared the image repeats both ways and scrolls.
  Props.GetBackgroundPos(10, 5, R);
  EXPECT_EQ(R[0].PosType, pDim);
  EXPECT_TRUE(R[0].RepeatD && R[1].RepeatD);
  EXPECT_FALSE(R[0].Fixed);

  Props[P::BackgroundRepeat] = PropValue(u"repeat-x");
  Props[P::BackgroundAttachment] = PropValue(u"fixed");
  // The same record is filled again, so flags left from the call before must be overwritten. Index
  // 0 is horizontal and 1 vertical, and "fixed" sets both.
  Props.GetBackgroundPos(10, 5, R);
  EXPECT_TRUE(R[0].RepeatD);
  EXPECT_FALSE(R[1].RepeatD);
  EXPECT_TRUE(R[0].Fixed && R[1].Fixed);
  Props[P::BackgroundRepeat] = PropValue(u"no-repeat");
  Props.GetBackgroundPos(10, 5, R);
  EXPECT_FALSE(R[0].RepeatD || R[1].RepeatD);

  std::u16string Image = u"x";
  // The result tells whether the property was declared, not whether there is an image: "none"
  // returns true and empties the string.
  EXPECT_FALSE(Props.GetBackgroundImage(Image));
  Props[P::BackgroundImage] = PropValue(u"none");
  EXPECT_TRUE(Props.GetBackgroundImage(Image));
  EXPECT_EQ(Image, u"");
  Props[P::BackgroundImage] = PropValue(u"url(bg.gif)");
  EXPECT_TRUE(Props.GetBackgroundImage(Image));
  EXPECT_EQ(Image, u"bg.gif");
  // Quotes inside url() are optional and are stripped.
  Props[P::ListStyleImage] = PropValue(u"url('dot.gif')");
  EXPECT_EQ(Props.GetListStyleImage(), u"dot.gif");
}

}  // namespace
}  // namespace norlo
