#include "app/PageBreaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace norlo::testing {
namespace {

using ::testing::ElementsAre;

TEST(PageBreaksTest, SheetsEndAtTheLowestCleanRowNearTheirEnd) {
  // Clean rows every 30 pixels: the gaps between lines.
  const auto lines = [](int low, int high) -> std::optional<int> {
    for (int y = high; y >= low; --y)
      if (y % 30 == 0) return y;
    return std::nullopt;
  };
  EXPECT_THAT(PageBreaks::Choose(1000, 400, lines), ElementsAre(0, 390, 780));
  // Nothing clean: the full sheet height.
  EXPECT_THAT(PageBreaks::Choose(1000, 400, [](int, int) { return std::nullopt; }),
              ElementsAre(0, 400, 800));
  // A document that fits takes one sheet; so does nothing at all.
  EXPECT_THAT(PageBreaks::Choose(400, 400, lines), ElementsAre(0));
  EXPECT_THAT(PageBreaks::Choose(0, 400, lines), ElementsAre(0));
  EXPECT_THAT(PageBreaks::Choose(1000, 0, lines), ElementsAre(0));
}

TEST(PageBreaksTest, AForcedBreakEndsItsSheetThere) {
  const auto none = [](int, int) -> std::optional<int> { return std::nullopt; };
  struct Case {
    int height;
    std::vector<int> forced;
    std::vector<int> tops;
  };
  const Case cases[] = {
      {1000, {100}, {0, 100, 500, 900}},               // early in the first sheet
      {1000, {100, 100, 50}, {0, 50, 100, 500, 900}},  // repeated, out of order
      {1000, {0, 1000, 1200}, {0, 400, 800}},          // at the top or past the end: nothing
      {350, {300}, {0, 300}},                          // a document of one sheet is cut too
  };
  for (const Case& c : cases) EXPECT_EQ(PageBreaks::Choose(c.height, 400, none, c.forced), c.tops);
}

TEST(PageBreaksTest, AnAnswerOutsideTheSearchNeverStallsOrGoesBack) {
  std::set<std::pair<int, int>> asked;
  const auto wrong = [&](int low, int high) -> std::optional<int> {
    asked.insert({low, high});
    return low - 500;  // above the sheet's top once past the first
  };
  const std::vector<int> tops = PageBreaks::Choose(2000, 500, wrong);
  EXPECT_THAT(tops, ElementsAre(0, 500, 1000, 1500));
  // Each search covers the last fifth of its sheet.
  EXPECT_TRUE(asked.count({400, 500}));
  EXPECT_TRUE(asked.count({1400, 1500}));

  // An endless document stops at the sheet limit.
  EXPECT_EQ(PageBreaks::Choose(2000000000, 10, nullptr).size(),
            static_cast<std::size_t>(PageBreaks::MaxSheets));
}

}  // namespace
}  // namespace norlo::testing
