// Text measured in sixty-fourths of a pixel: a character's pixel edges are its exact
// edges rounded, a text's extent is its exact width rounded, and a fit keeps what fits
// exactly, so that nothing drifts by a pixel a character as whole-pixel advances did.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TextMeasure.h"

namespace norlo::platform {
namespace {

// Every character 6.5 pixels wide, "i" 2.25, "W" 11.75.
class HalfPixelFont final : public Font {
 public:
  const FontDescription& Description() const override { return description_; }
  const FontMetrics& Metrics() const override { return metrics_; }
  std::int32_t Advance64(char32_t c) const override {
    return c == U'i' ? 144 : c == U'W' ? 752 : 416;
  }

 private:
  FontDescription description_;
  FontMetrics metrics_;
};

TEST(FractionalAdvanceTest, EdgesAreTheExactEdgesRounded) {
  const HalfPixelFont font;
  struct Case {
    std::u16string text;
    TextSpacing spacing;
    std::vector<int> offsets;
    int extent;
  };
  TextSpacing letters;
  letters.charExtra = 1;
  TextSpacing justified;
  justified.justifyExtra = 3;
  justified.justifySpaces = 2;
  const Case cases[] = {
      // 0, 6.5, 13, 19.5 -> 0, 7, 13, 20; the whole is 26, not 4 * 7 = 28 or 4 * 6 = 24.
      {u"aaaa", {}, {0, 7, 13, 20}, 26},
      // 2.25 steps: 0, 2.25, 4.5, 6.75 -> 0, 2, 5, 7; 9 in all.
      {u"iiii", {}, {0, 2, 5, 7}, 9},
      {u"WiW", {}, {0, 12, 14}, 26},
      // Letter spacing adds whole pixels to the exact edges: 7.5 steps.
      {u"aaa", letters, {0, 8, 15}, 23},
      // Justification: 2 pixels to the first space, 1 to the second.
      {u"a a a", justified, {0, 7, 15, 22, 29}, 36},
      // A surrogate pair is one character; both units share its left edge.
      {u"a\U0001D11Ea", {}, {0, 7, 7, 13}, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(CharacterOffsets(font, c.text, c.spacing), c.offsets);
    EXPECT_EQ(TextExtent(font, c.text, c.spacing), c.extent);
    const std::vector<int> partial = PartialExtents(font, c.text, c.spacing);
    EXPECT_EQ(partial.back(), c.extent);
    // Each prefix's extent is where the next character starts.
    for (std::size_t i = 0; i + 1 < c.text.size(); ++i) {
      if (c.offsets[i + 1] != c.offsets[i]) {
        EXPECT_EQ(partial[i], c.offsets[i + 1]);
      }
    }
  }
}

TEST(FractionalAdvanceTest, FitsKeepWhatFitsExactly) {
  const HalfPixelFont font;
  struct Case {
    int width;
    std::size_t count;
    int extent;
  };
  // "aaaa" ends at 6.5, 13, 19.5 and 26: 19.5 does not fit 19 though it rounds to 20,
  // and 13 fits 13.
  const Case cases[] = {{6, 0, 0}, {7, 1, 7}, {13, 2, 13}, {19, 2, 13}, {20, 3, 20}, {26, 4, 26}};
  for (const Case& c : cases) {
    const TextFit fit = FitText(font, u"aaaa", c.width);
    EXPECT_EQ(fit.count, c.count) << c.width;
    EXPECT_EQ(fit.extent, c.extent) << c.width;
  }
  // Measuring piece by piece splits the whole at a rounded edge.
  const TextExtents split = TextExtentSplit(font, u"aaa ", 3);
  EXPECT_EQ(split.head, 20);
  EXPECT_EQ(split.total, 26);
}

}  // namespace
}  // namespace norlo::platform
