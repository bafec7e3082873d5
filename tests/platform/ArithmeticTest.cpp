/*
 * Runs integer scaling, rounding, saturating arithmetic, number reading and ASCII case folding
 * through tables of edge cases. Results out of range clamp to the nearest limit, except in MulDiv,
 * which answers -1. The scanners return how many characters they read and write the value through
 * a reference, with a length of 0 for no number; the Parse functions take a whole text and return
 * an optional. The tests share no state and can run in any order.
 */
#include "platform/Arithmetic.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace norlo::platform {
namespace {

// The product is formed in more than 32 bits and only the quotient has to fit, so INT32_MAX *
// INT32_MAX / INT32_MAX succeeds. Failure is reported as -1, which is also the proper result of -1
// * 1 / 1, so a caller cannot tell the two apart from the value alone.
TEST(MulDivTest, RoundsHalvesAwayFromZeroAndFlagsFailures) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {
      {10, 3, 2, 15},  // exact
      {5, 1, 2, 3},    // 2.5 -> 3
      {-5, 1, 2, -3},  // -2.5 -> -3
      {5, -1, 2, -3},
      {5, 1, -2, -3},
      {-5, -1, 2, 3},
      {-5, 1, -2, 3},
      {7, 1, 3, 2},  // 2.33 -> 2
      {8, 1, 3, 3},  // 2.67 -> 3
      {-8, 1, 3, -3},
      {1, 1, 3, 0},
      {0, 12345, 7, 0},
      {2000000000, 2, 4, 1000000000},  // the product needs 64 bits
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
      {INT32_MIN, 1, 1, INT32_MIN},
      {INT32_MIN, -1, 1, -1},  // 2^31 does not fit
      {INT32_MAX, 2, 1, -1},   // overflow
      {INT32_MIN, 2, 1, -1},   // underflow
      {1, 1, 0, -1},           // zero divisor
      {0, 0, 0, -1},
      {1000, 1000, INT32_MIN, 0},  // -0.00047 -> 0
      {-1, 1, 1, -1},              // an ordinary -1
      {300, 500, 1000, 150},       // table percentages in tenths
      {1, 1, 2, 1},                // 0.5 -> 1
      {-1, 1, 2, -1},              // -0.5 -> -1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
  }
}

// The two roundings differ only at exact halves: 2.5 goes to the even 2 or away from zero to 3,
// while 2.5001 gives 3 in both.
TEST(RoundingTest, HalfEvenAndHalfAwayFromZero) {
  struct Case {
    double value;
    int halfEven;
    int halfAway;
  };
  // 2147483646.5 is exact in a double and lies at the edge of the range: half-even keeps the even
  // 2147483646, and half-away reaches INT32_MAX without clamping.
  const Case cases[] = {
      {0.5, 0, 1},
      {1.5, 2, 2},
      {2.5, 2, 3},
      {3.5, 4, 4},
      {-0.5, 0, -1},
      {-1.5, -2, -2},
      {-2.5, -2, -3},
      {2.4999, 2, 2},
      {2.5001, 3, 3},
      {-2.5001, -3, -3},
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {12.0, 12, 12},
      {1e300, INT32_MAX, INT32_MAX},
      {-1e300, INT32_MIN, INT32_MIN},
      {2147483646.5, 2147483646, 2147483647},
      // 96 * 9 / 72 = 12 points -> 12 pixels; 96 * 10.5 / 72 = 14.0
      {96.0 * 9.0 / 72.0, 12, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.halfEven) << c.value;
    EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.halfAway) << c.value;
  }
  // Converting a NaN to an integer is undefined in C++, so it needs a fixed answer, here 0.
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(RoundHalfAwayFromZero(std::numeric_limits<double>::infinity()), INT32_MAX);
  // From 2^52 on a double has no fraction. Adding 0.5 and taking the floor would go wrong here,
  // since the sum itself rounds to 4503599627370498.
  EXPECT_EQ(RoundHalfEven64(4503599627370497.0), 4503599627370497LL);  // above 2^52: exact
  EXPECT_EQ(RoundHalfEven64(1e30), INT64_MAX);
  // Truncation goes toward zero, where a floor would give -3.
  EXPECT_EQ(TruncateToInt(-2.9), -2);
  EXPECT_EQ(TruncateToInt(1e20), INT32_MAX);
}

// Signed overflow is undefined in C++, so the result has to be clamped rather than computed in an
// int and inspected afterwards.
TEST(SaturationTest, ClampsAtTheIntRange) {
  EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(SaturatingAdd(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(SaturatingSubtract(INT32_MIN, 1), INT32_MIN);
  // The product is 2^32, whose low 32 bits are all zero: a wrapped multiplication would give 0,
  // not a limit.
  EXPECT_EQ(SaturatingMultiply(65536, 65536), INT32_MAX);
  EXPECT_EQ(SaturatingMultiply(-65536, 65536), INT32_MIN);
  EXPECT_EQ(SaturatingAdd(2, 3), 5);
}

// The length counts the sign and all the digits, even those past the point of saturation, so that
// reading resumes after the number. A sign with no digit is not consumed.
TEST(NumberScannerTest, ScansIntegersWithSaturation) {
  struct Case {
    std::u16string_view text;
    std::size_t length;
    int value;
  };
  const Case cases[] = {
      {u"123px", 3, 123},
      {u"-42", 3, -42},
      {u"+7x", 2, 7},
      {u"007", 3, 7},
      {u"99999999999999999999", 20, INT32_MAX},
      {u"-99999999999999999999", 21, INT32_MIN},
      {u"2147483647", 10, INT32_MAX},
      {u"-2147483648", 11, INT32_MIN},
      {u"-", 0, 0},
      {u"+", 0, 0},
      {u" 5", 0, 0},  // no white space skipping
      {u"x5", 0, 0},
      {u"", 0, 0},
      {u"\uFF15", 0, 0},  // a full-width digit is not a digit
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the scanner writes 0 when it finds no number, rather than
    // leaving the variable alone.
    int value = -1;
    EXPECT_EQ(ScanInteger(c.text, value), c.length);
    EXPECT_EQ(value, c.value);
  }
  std::int64_t wide = 0;
  // The lowest 64-bit value fits exactly; the same digits without the sign are one too many and
  // saturate, and all 19 are still read.
  EXPECT_EQ(ScanInteger64(std::string_view("-9223372036854775808"), wide), 20u);
  EXPECT_EQ(wide, INT64_MIN);
  EXPECT_EQ(ScanInteger64(std::string_view("9223372036854775808"), wide), 19u);
  EXPECT_EQ(wide, INT64_MAX);
}

TEST(NumberScannerTest, ScansDecimalNumbersIndependentOfLocale) {
  struct Case {
    std::u16string_view text;
    std::size_t length;
    double value;
  };
  // An exponent is read only if a digit follows, after an optional sign: "3e+" stops after 1
  // character, "1E+2x" after 4. The exponent may itself be too large for an int, and a zero
  // mantissa stays 0 whatever the exponent.
  const Case cases[] = {
      {u"1.5em", 3, 1.5},       {u".5", 2, 0.5},
      {u"5.", 2, 5.0},          {u"-0.25%", 5, -0.25},
      {u"1e3", 3, 1000.0},      {u"1E+2x", 4, 100.0},
      {u"2e-1", 4, 0.2},        {u"3em", 1, 3.0},  // 'e' not followed by a digit stays unread
      {u"3e+", 1, 3.0},         {u"1,5", 1, 1.0},  // a comma is never a decimal point
      {u".", 0, 0.0},           {u"-.", 0, 0.0},
      {u"abc", 0, 0.0},         {u"1e999999999999", 14, DBL_MAX},
      {u"-1e400", 6, -DBL_MAX}, {u"1e-400", 6, 0.0},
      {u"0.000e999", 9, 0.0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(ScanNumber(c.text, value), c.length) << std::string(c.text.begin(), c.text.end());
    EXPECT_DOUBLE_EQ(value, c.value) << std::string(c.text.begin(), c.text.end());
  }
  // A very long digit run is read whole and saturates instead of failing.
  const std::string huge(5000, '9');
  double value = 0;
  // The largest double has 309 digits, so 5000 nines are far out of range.
  EXPECT_EQ(ScanNumber(std::string_view(huge), value), huge.size());
  EXPECT_EQ(value, DBL_MAX);
}

// Unlike the scanners, these accept white space at both ends, but nothing else may be left over:
// "2.5.1" scans as 2.5 with ".1" remaining and so gives no value.
TEST(NumberScannerTest, ParsesWholeTexts) {
  EXPECT_EQ(ParseInteger(std::string_view(" 12 ")), 12);
  EXPECT_EQ(ParseInteger(std::string_view("12px")), std::nullopt);
  EXPECT_EQ(ParseInteger(std::u16string_view(u"")), std::nullopt);
  EXPECT_EQ(ParseInteger(std::u16string_view(u"\t-3\r\n")), -3);
  EXPECT_EQ(ParseNumber(std::string_view("2.5")), 2.5);
  EXPECT_EQ(ParseNumber(std::string_view("2.5.1")), std::nullopt);
}

// Letters outside ASCII compare and convert as themselves, so the result does not depend on a
// locale.
TEST(AsciiCaseTest, FoldsOnlyAsciiLetters) {
  EXPECT_EQ(AsciiLowerCase(std::u16string_view(u"HeLLo-\u00C4\u0130Z")), u"hello-\u00C4\u0130z");
  EXPECT_EQ(AsciiUpperCase(std::string_view("body[x]")), "BODY[X]");
  EXPECT_TRUE(AsciiEqualsIgnoreCase(std::u16string_view(u"TABLE"), std::u16string_view(u"table")));
  EXPECT_FALSE(
      AsciiEqualsIgnoreCase(std::u16string_view(u"\u00E4"), std::u16string_view(u"\u00C4")));
  EXPECT_FALSE(AsciiEqualsIgnoreCase(std::string_view("ab"), std::string_view("abc")));
  EXPECT_LT(AsciiCompareIgnoreCase(std::string_view("Apple"), std::string_view("banana")), 0);
  // As a signed char 0xC3 would be -61 and sort before "z"; compared as unsigned it is 195 and
  // sorts after 122.
  EXPECT_GT(AsciiCompareIgnoreCase(std::string_view("\xC3"), std::string_view("z")),
            0);  // unsigned
  EXPECT_EQ(AsciiCompareIgnoreCase(std::u16string_view(u"ABC"), std::u16string_view(u"abc")), 0);
  EXPECT_TRUE(
      AsciiStartsWithIgnoreCase(std::u16string_view(u"HTTP://x"), std::u16string_view(u"http:")));
  // A text shorter than the prefix is no match, even though all of it agrees.
  EXPECT_FALSE(AsciiStartsWithIgnoreCase(std::string_view("ht"), std::string_view("http")));
}

}  // namespace
}  // namespace norlo::platform
