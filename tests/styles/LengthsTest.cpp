/*
 * Turns style text into pixel counts and checks each stage: the split of a length into number and
 * unit, the conversion to whole pixels, and the variant that starts from a slot which may already
 * hold an integer. The conversion cases share one em, one ex and one default, so each expected
 * value can be worked out by hand. The last test takes the address out of a url() value and needs
 * no backend, so it does without the fixture.
 */
#include "html/styles/Lengths.h"

#include <gtest/gtest.h>

#include "html/styles/StyleUrl.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

class LengthsTest : public ::testing::Test {
 protected:
  // The expected values for pt, in, cm, mm and pc rest on this resolution: 12pt is a sixth of an
  // inch, so 16 pixels.
  platform::headless::HeadlessPlatform Backend;  // 96 pixels per inch
};

TEST_F(LengthsTest, SplitLengthSeparatesNumberAndUnit) {
  struct Case {
    std::u16string Text;
    bool Ok;
    double Number;
    std::u16string Unit;
  };
  const Case Cases[] = {
      {u"2em", true, 2, u"em"}, {u"1.5ex", true, 1.5, u"ex"}, {u" -3 px ", true, -3, u"px"},
      {u"12", true, 12, u""},   {u"50%", true, 50, u"%"},     {u".5in", true, 0.5, u"in"},
      {u"abc", false, 0, u""},  {u"", false, 0, u""},         {u"1e3px", true, 1, u"e3px"},
  };
  for (const auto& C : Cases) {
    double N = -1;
    std::u16string U = u"x";
    const std::string Name(C.Text.begin(), C.Text.end());
    EXPECT_EQ(SplitLength(C.Text, N, U), C.Ok) << Name;
    // After a refusal N and U are not compared, so their contents then are left open.
    if (C.Ok) {
      EXPECT_DOUBLE_EQ(N, C.Number) << Name;
      EXPECT_EQ(U, C.Unit) << Name;
    }
  }
}

TEST_F(LengthsTest, ConvertLengthAt96PixelsPerInch) {
  struct Case {
    std::u16string Text;
    bool Relative;
    int Base;
    int Expected;
  };
  const int Em = 13;
  const int Ex = 6;
  const int Default = -77;
  // Halves go to the even neighbour: 2.5px gives 2 and 3.5px gives 4. A bare number is multiplied
  // by Base only when Relative is set, 12 * 50 = 600, and a percentage needs no such flag.
  const Case Cases[] = {
      {u"12pt", false, 0, 16},
      {u"0.5in", false, 0, 48},
      {u"2em", false, 0, 26},
      {u"2ex", false, 0, 12},
      {u"2.5px", false, 0, 2},
      {u"3.5px", false, 0, 4},
      {u"abc", false, 0, Default},
      {u"12", false, 50, 12},
      {u"12", true, 50, 600},
      {u"50%", false, 300, 150},
      {u"12PX", false, 0, Default},
      {u"1cm", false, 0, 38},
      {u"10mm", false, 0, 38},
      {u"1pc", false, 0, 16},
      {u"12qx", false, 0, Default},
      {u"-5px", false, 0, -5},
      // Page numbers are clamped well clear of the length markers.
      {u"99999999999px", false, 0, LengthLimit},
      {u"-12345678", false, 0, -LengthLimit},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(ConvertLength(C.Text, C.Relative, C.Base, Em, Ex, Default), C.Expected)
        << std::string(C.Text.begin(), C.Text.end());
  }
  // An "e" starts the unit, so an exponent never makes a huge number.
  EXPECT_EQ(ConvertLength(u"1e308in", false, 0, Em, Ex, Default), Default);
  EXPECT_EQ(ConvertLength(u"100000000000000000000000%", false, 1000000, Em, Ex, Default),
            LengthLimit);
}

TEST_F(LengthsTest, ConvertLengthValueTakesNumbersAsTheyAre) {
  // The default is the fourth argument here, not the last as in ConvertLength: an unset slot and
  // the UnsetLength marker both come back as 7.
  EXPECT_EQ(ConvertLengthValue(PropValue(u"10px"), false, 0, 7, 10, 5), 10);
  EXPECT_EQ(ConvertLengthValue(PropValue(25), false, 0, 7, 10, 5), 25);
  EXPECT_EQ(ConvertLengthValue(PropValue(UnsetLength), false, 0, 7, 10, 5), 7);
  EXPECT_EQ(ConvertLengthValue(PropValue(), false, 0, 7, 10, 5), 7);
}

TEST(StyleUrl, ExtractsTheAddressInsideUrl) {
  // Quotes decide where an address ends: "a b.gif" keeps its blank inside them and stops at "a"
  // without them.
  const std::pair<std::u16string, std::u16string> Cases[] = {
      {u"url( \"a b.gif\" )", u"a b.gif"},
      {u"url('x.gif')", u"x.gif"},
      {u"url(a.gif)", u"a.gif"},
      {u"url(x(1).gif)", u"x(1).gif"},
      {u"#fff url(a.gif) no-repeat", u"a.gif"},
      {u"url(a b.gif)", u"a"},
      {u"url(\"unclosed", u"unclosed"},
      {u"url(", u""},
      {u"none", u""},
  };
  for (const auto& [In, Out] : Cases)
    EXPECT_EQ(ExtractUrl(PropValue(In)), Out) << std::string(In.begin(), In.end());
  EXPECT_EQ(ExtractUrl(PropValue(5)), u"");
}

}  // namespace
}  // namespace norlo
