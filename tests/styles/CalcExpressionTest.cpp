#include <gtest/gtest.h>

#include <string>

#include "html/styles/BoxLayoutStyle.h"
#include "html/styles/CalcExpression.h"
#include "html/styles/ExtraProps.h"
#include "html/styles/LengthMarkers.h"
#include "html/styles/Lengths.h"
#include "html/styles/StyleSheetParser.h"
#include "tests/styles/StyleDocument.h"

namespace norlo {
namespace {

std::string Narrow(std::u16string_view S) {
  return std::string(S.begin(), S.end());
}

constexpr int Missing = -777;

// Pixels of Text with percentages of 400, an em of 16 and an ex of 8.
int Pixels(std::u16string_view Text) {
  return ConvertLength(Text, false, 400, 16, 8, Missing);
}

TEST(Calc, ExpressionsGiveTheirPixels) {
  const std::pair<const char16_t*, int> Cases[] = {
      {u"calc(100% - 200px)", 200},
      {u"calc(50% + 2em)", 232},
      {u"calc(1in - 1px)", 95},
      {u"calc(2.54cm + 10mm + 40q)", 96 + 38 + 38},
      {u"calc(72pt + 6pc)", 96 + 96},
      {u"calc(3ex)", 24},
      {u"calc(10px * 3)", 30},
      {u"calc(3 * 10px)", 30},
      {u"calc(100% / 4)", 100},
      {u"calc(2 * (10px + 5%))", 60},
      {u"calc(10px + 2 * 3px - 1px)", 15},
      {u"calc(-10px + 5%)", 10},
      {u"CALC(1PX + 2PX)", 3},
      {u"calc( ( 10px ) )", 10},
      {u"calc(calc(10px + 1px) * 2)", 22},
      {u"min(100px, 50%)", 100},
      {u"min(300px, 50%)", 200},
      {u"max(100px, 50%, 1em)", 200},
      {u"clamp(100px, 10%, 300px)", 100},
      {u"clamp(100px, 50%, 150px)", 150},
      // The lower bound wins when the bounds cross.
      {u"clamp(200px, 10%, 100px)", 200},
      {u"calc(min(10px, 5px) + max(1px, 2px))", 7},
      {u"max(calc(100% - 390px), 20px)", 20},
      // What CSS does not take.
      {u"calc(100%-200px)", Missing},
      {u"calc(100% -200px)", Missing},
      {u"calc(10px + 2)", Missing},
      {u"calc(10px * 2px)", Missing},
      {u"calc(10px / 2px)", Missing},
      {u"calc(10px / 0)", Missing},
      {u"calc(2 * 3)", Missing},
      {u"calc(10px, 20px)", Missing},
      {u"clamp(1px, 2px)", Missing},
      {u"min(1px, 2)", Missing},
      {u"calc(10px", Missing},
      {u"calc(10px) 5px", Missing},
      {u"calc(10furlongs)", Missing},
      {u"calc()", Missing},
      {u"calc(1rem)", Missing},  // the element's style gives rem in px first
  };
  for (const auto& [Text, Expected] : Cases) EXPECT_EQ(Pixels(Text), Expected) << Narrow(Text);
}

TEST(Calc, NestingIsBounded) {
  std::u16string Deep = u"calc(1px)";
  for (int Level = 1; Level < CalcExpression::kMaxNesting; ++Level) Deep = u"calc(" + Deep + u")";
  EXPECT_EQ(Pixels(Deep), 1);
  EXPECT_EQ(Pixels(u"calc(" + Deep + u")"), Missing);
  std::u16string Parens(100000, u'(');
  EXPECT_EQ(Pixels(u"calc(" + Parens + u"1px"), Missing);
  // Terms past the limit make no expression either, however they are written.
  std::u16string Long = u"calc(0px";
  for (std::size_t I = 0; I < CalcExpression::kMaxNodes; ++I) Long += u" + 1px";
  EXPECT_EQ(Pixels(Long + u")"), Missing);
  // Results stay inside the length range.
  EXPECT_EQ(Pixels(u"calc(1e300px * 1e300)"), Missing);
  EXPECT_EQ(Pixels(u"calc(1e30px)"), LengthLimit);
}

TEST(Calc, NumbersWhereNumbersGo) {
  // line-height takes a number as a multiple of the font size.
  EXPECT_EQ(ConvertLength(u"calc(1.5)", true, 16, 16, 8, Missing), 24);
  EXPECT_EQ(ConvertLength(u"calc(1.5)", false, 16, 16, 8, Missing), Missing);
  styletest::Document D;
  StyleSheetParser::ParseLinkedSheet(
      D.List, u"div { opacity: calc(1 / 4); flex-grow: calc(2 * 1.5); order: calc(1) }", u"");
  const TProperties& Div = D.Push(u"div");
  EXPECT_DOUBLE_EQ(Div.Extra(ExtraProp::Opacity)->Number(), 0.25);
  EXPECT_DOUBLE_EQ(Div.Extra(ExtraProp::FlexGrow)->Number(), 3);
  EXPECT_EQ(Div.Extra(ExtraProp::Order), nullptr);  // an integer stays an integer
}

TEST(Calc, TheBoxKeepsSumsAndWholeMinMax) {
  styletest::Document D;
  D.List.MediaWidth = 800;
  D.List.MediaHeight = 600;
  StyleSheetParser::ParseLinkedSheet(
      D.List,
      u"div { width: calc(100% - 2rem); flex-basis: calc(50% - 2em + 1rem);"
      u" row-gap: min(10%, 30px); column-gap: calc(10vw / 2); border-top-left-radius: "
      u"calc(10% + 1px); outline-offset: calc(10% + 1px) }",
      u"");
  TProperties& Div = D.Push(u"div");
  // rem and the viewport units become px with the element's style, inside the function.
  EXPECT_EQ(Narrow(Div[PropIndices::Width].Str()), "calc(100% - 32.000000px)");
  EXPECT_EQ(Div.Extra(ExtraProp::OutlineOffset), nullptr);  // no percentage there
  const auto Box = BoxLayoutStyle::From(Div);
  ASSERT_NE(Box, nullptr);
  const float Em = static_cast<float>(Div.EmSize);
  EXPECT_EQ(Box->FlexBasis, BoxLength::Sum(16 - 2 * Em, 50));
  EXPECT_EQ(Box->FlexBasis.Resolve(1000), static_cast<int>(500 + 16 - 2 * Em));
  EXPECT_EQ(Box->ColumnGap, BoxLength::Pixels(40));
  // A minimum over a percentage is kept whole and worked out for each size.
  EXPECT_NE(Box->RowGap.Math, nullptr);
  EXPECT_TRUE(Box->RowGap.HasPercent());
  EXPECT_EQ(Box->RowGap.Resolve(100), 10);
  EXPECT_EQ(Box->RowGap.Resolve(1000), 30);
  EXPECT_EQ(Box->RadiusX[0].Resolve(200), 21);
}

}  // namespace
}  // namespace norlo
