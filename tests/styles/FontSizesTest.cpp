/*
 * Pins down how TFontSizes turns CSS font-size text into points. The default size scales a table
 * of seven entries; keywords pick an entry, larger and smaller move by the ratio of neighbouring
 * entries, and relative units work from the size passed in. SetDefaultSize and
 * SetStandardsDefaultSize change state that later calls read, so their order matters within a
 * test. Google Test builds a new fixture for each test, so no change carries over.
 */
#include "html/styles/TFontSizes.h"

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

class FontSizesTest : public ::testing::Test {
 protected:
  platform::headless::HeadlessPlatform Backend;
  TFontSizes Sizes;  // default size 12
};

TEST_F(FontSizesTest, TablesFollowTheDefaultSize) {
  EXPECT_EQ(Sizes.FontSizeTable, (std::array<double, 7>{8, 10, 12, 14, 18, 24, 36}));
  EXPECT_EQ(Sizes.PreFontSizeTable, (std::array<double, 7>{7, 8, 10, 12, 15, 20, 30}));
  // Each entry scales by the new default over 12, as in 8 x 10 / 12 = 6.67. The expected values
  // are rounded to two decimals, hence the tolerance.
  Sizes.SetDefaultSize(10);
  const double Expected[] = {6.67, 8.33, 10, 11.67, 15, 20, 30};
  for (size_t I = 0; I < 7; ++I) EXPECT_NEAR(Sizes.FontSizeTable[I], Expected[I], 0.005);
  EXPECT_DOUBLE_EQ(Sizes.DefaultPointSize, 10);
}

TEST_F(FontSizesTest, FontSizeFromTextByUnitAndKeyword) {
  // With 12 passed in, a bare number counts as pixels (12 x 72 / 96 = 9) and an ex as half an em.
  // An unknown unit or word gives the 12 back.
  const std::pair<std::u16string, double> Cases[] = {
      {u"2em", 24},      {u"150%", 18},    {u"1in", 72},     {u"12px", 9},
      {u"12", 9},        {u"12qx", 12},    {u"9pt", 9},      {u"1pc", 12},
      {u"2ex", 12},      {u"xx-small", 8}, {u"small", 12},   {u"medium", 14},
      {u"xx-large", 36}, {u"larger", 14},  {u"smaller", 10}, {u"bogus", 12},
  };
  for (const auto& [Text, Points] : Cases)
    EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(Text, 12), Points)
        << std::string(Text.begin(), Text.end());
  EXPECT_NEAR(Sizes.FontSizeFromText(u"2.54cm", 12), 72, 1e-9);
  // rem against the root's size, the document's default without one.
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"1.5rem", 20, 8), 12);
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"1.5rem", 20), 1.5 * Sizes.DefaultPointSize);
}

// Standards-mode pages start from the viewer's size as its font shows it, in whole
// pixels, and read the keywords by CSS's ratios; the viewer's 10 points are 13 px.
TEST_F(FontSizesTest, StandardsModeStartsFromTheDefaultInWholePixels) {
  Sizes.SetStandardsDefaultSize(10);
  // 10 points are 13.33 px, kept as 13, which makes 9.75 points.
  const double Medium = 13 * 72.0 / 96;
  EXPECT_DOUBLE_EQ(Sizes.DefaultPointSize, Medium);
  const std::pair<std::u16string, double> Cases[] = {
      {u"xx-small", Medium * 3 / 5}, {u"x-small", Medium * 3 / 4}, {u"small", Medium * 8 / 9},
      {u"medium", Medium},           {u"large", Medium * 6 / 5},   {u"x-large", Medium * 3 / 2},
      {u"xx-large", Medium * 2},     {u"bogus", Medium},           {u"87.5%", Medium * 0.875},
  };
  for (const auto& [Text, Points] : Cases)
    EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(Text, Medium), Points)
        << std::string(Text.begin(), Text.end());
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"1.5rem", 20), 1.5 * Medium);
  // Back to the table for pages without a modern doctype.
  Sizes.SetDefaultSize(10);
  // The keyword reads the scaled table entry again, 14 x 10 / 12, and not the default size itself.
  EXPECT_NEAR(Sizes.FontSizeFromText(u"medium", 10), 11.67, 0.005);
  EXPECT_DOUBLE_EQ(Sizes.DefaultPointSize, 10);
}

TEST_F(FontSizesTest, StepScalesByNeighbouringEntries) {
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(+1, 12), 14);
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(-1, 12.5), 12.5 * 10 / 12);
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(+1, 15), 15.0 * 18 / 14);
  // 13 lies midway between 12 and 14; the lower entry wins, so the ratio is 10 / 12 and not 12 /
  // 14.
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(-1, 13), 13.0 * 10 / 12);
  // At either end the ratio of the last two entries is used again: 8 x 8 / 10 and 36 x 36 / 24.
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(-1, 8), 6.4);
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(+1, 36), 54);
  EXPECT_DOUBLE_EQ(Sizes.StepFontSize(+1, 17), 17.0 * 24 / 18);  // nearer 18 than 14
}

TEST_F(FontSizesTest, RepeatedStepsStayInASaneRange) {
  // Without limits, steps of 0.8 and 1.5 would reach zero and infinity well before 10000 rounds.
  double Small = 12;
  double Large = 12;
  for (int I = 0; I < 10000; ++I) {
    Small = Sizes.FontSizeFromText(u"smaller", Small);
    Large = Sizes.FontSizeFromText(u"larger", Large);
  }
  EXPECT_DOUBLE_EQ(Small, MinFontPoints);
  EXPECT_DOUBLE_EQ(Large, MaxFontPoints);
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"1000000000in", 12), MaxFontPoints);
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"-5pt", 12), MinFontPoints);
  EXPECT_DOUBLE_EQ(Sizes.FontSizeFromText(u"0%", 12), MinFontPoints);
}

}  // namespace
}  // namespace norlo
