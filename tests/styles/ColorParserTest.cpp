/*
 * Checks that colour texts are read into the expected platform colour or turned down. Tables of
 * text and result go through the helper Parse, which gives an empty optional for a rejected text,
 * so accepted and rejected inputs share one loop. Further tests cover the flag that demands a "#",
 * repeated parsing of one text, opacity, and how a translucent colour is kept apart from system
 * colours and NoColor.
 */
#include "html/styles/ColorParser.h"

#include <gtest/gtest.h>

#include "html/styles/LengthMarkers.h"

namespace norlo {
namespace {

using platform::Color;

constexpr Color Red = platform::Rgb(255, 0, 0);

// The output starts as a marker value, so a rejected text that still wrote to it is caught in
// every test that uses this helper.
std::optional<Color> Parse(std::u16string_view Text, bool NeedHash = false) {
  Color C = 0xDEADBEEF;
  if (!ParseColor(Text, NeedHash, C)) {
    EXPECT_EQ(C, 0xDEADBEEFu) << "a failed parse leaves the output alone";
    return std::nullopt;
  }
  return C;
}

// Short hex doubles each digit, so "#f0c" gives FF, 00, CC. Components of rgb() are clamped to
// 0..255, which turns 300 and -5 into 255 and 0; 20% is 0.2 * 255 = 51, and components left out
// count as 0, but the closing bracket is required.
TEST(ParseColor, AcceptsNamesHexRgbAndSystemColours) {
  const std::pair<std::u16string, std::optional<Color>> Cases[] = {
      {u"red", Red},
      {u"  RED ", Red},
      {u"#f00", Red},
      {u"f00", Red},
      {u"#ff0000", Red},
      {u"#FF0000", Red},
      {u"ff0000", Red},
      {u"navy", platform::Rgb(0, 0, 0x80)},
      {u"crimson", platform::Rgb(0xDC, 0x14, 0x36)},
      {u"grey", platform::Rgb(0x80, 0x80, 0x80)},
      {u"#123456", platform::Rgb(0x12, 0x34, 0x56)},
      {u"#12345678", platform::Rgb(0x34, 0x56, 0x78)},  // low 24 bits
      {u"#f0c", platform::Rgb(0xFF, 0x00, 0xCC)},
      {u"rgb(100%, 0, 0)", Red},
      {u"rgb(300, -5, 0)", Red},
      {u"rgb( 10 , 20 , 30 )", platform::Rgb(10, 20, 30)},
      {u"rgb(20%,x,1)", platform::Rgb(51, 0, 1)},  // an unreadable component counts as 0
      {u"rgb(1)", platform::Rgb(1, 0, 0)},
      {u"rgb(1, 2", std::nullopt},
      {u"transparent", NoColor},
      {u"hightlighttext", platform::SystemColorValue(platform::SystemColor::HighlightText)},
      {u"buttonface", platform::SystemColorValue(platform::SystemColor::ButtonFace)},
      {u"threedface", platform::SystemColorValue(platform::SystemColor::ButtonFace)},
      {u"AppWorkSpace", platform::SystemColorValue(platform::SystemColor::AppWorkspace)},
      {u"scrollbar", platform::SystemColorValue(platform::SystemColor::ScrollBar)},
      {u"highlighttext", std::nullopt},
      {u"", std::nullopt},
      {u"#", std::nullopt},
      {u"#123456789", std::nullopt},
      {u"#ggg", std::nullopt},
      {u"notacolour", std::nullopt},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(Parse(Text), Expected) << std::string(Text.begin(), Text.end());
}

TEST(ParseColor, NeedHashRejectsBareHexButNotNames) {
  EXPECT_EQ(Parse(u"fff", true), std::nullopt);
  EXPECT_EQ(Parse(u"#fff", true), platform::Rgb(255, 255, 255));
  EXPECT_EQ(Parse(u"red", true), Red);
  EXPECT_EQ(Parse(u"rgb(255,0,0)", true), Red);
}

TEST(ParseColor, CacheRemembersWhetherTheHashWasNeeded) {
  // A bare "fff" taken as a colour for an attribute must not make the same
  // text a colour where the "#" is required.
  EXPECT_EQ(Parse(u"fff", false), platform::Rgb(255, 255, 255));
  // The order matters: the first call accepts the text, this one must still reject it, and the
  // next shows that the rejection did not replace the earlier answer.
  EXPECT_EQ(Parse(u"fff", true), std::nullopt);
  EXPECT_EQ(Parse(u"fff", false), platform::Rgb(255, 255, 255));
  // Repeated texts give the same answer.
  EXPECT_EQ(Parse(u"#0a0b0c"), Parse(u"#0a0b0c"));
}

// Opacity is scaled to 0..255 and rounded: 0.1 gives 25.5, so 26, and 0.25 gives 63.75, so 64.
// Hues wrap around, so -120 is the same blue as 240.
TEST(ParseColor, OpacityOfRgbaAndHslaIsKept) {
  using platform::WithAlpha;
  const std::pair<std::u16string, std::optional<Color>> Cases[] = {
      {u"rgba(0, 0, 255, 0.1)", WithAlpha(platform::Rgb(0, 0, 255), 26)},
      {u"rgba(128,128,128,.5)", WithAlpha(platform::Rgb(128, 128, 128), 128)},
      {u"rgba(10, 20, 30, 50%)", WithAlpha(platform::Rgb(10, 20, 30), 128)},
      {u"rgb(10 20 30 / 0.25)", WithAlpha(platform::Rgb(10, 20, 30), 64)},
      {u"rgba(10, 20, 30, 1)", platform::Rgb(10, 20, 30)},  // opaque: a plain colour
      {u"rgba(10, 20, 30, 7)", platform::Rgb(10, 20, 30)},  // clamped to opaque
      {u"rgba(0, 0, 0, 0)", NoColor},                       // wholly transparent
      {u"rgb(10 20 30)", platform::Rgb(10, 20, 30)},
      {u"hsl(0, 100%, 50%)", Red},
      {u"hsl(120, 100%, 25%)", platform::Rgb(0, 128, 0)},
      {u"hsl(240deg, 100%, 50%)", platform::Rgb(0, 0, 255)},
      {u"hsl(-120, 100%, 50%)", platform::Rgb(0, 0, 255)},
      {u"hsl(0, 0%, 87%)", platform::Rgb(222, 222, 222)},
      {u"hsla(210, 50%, 40%, 0.5)", WithAlpha(platform::Rgb(51, 102, 153), 128)},
      {u"hsl(0, 100%", std::nullopt},
  };
  for (const auto& [Text, Expected] : Cases)
    EXPECT_EQ(Parse(Text), Expected) << std::string(Text.begin(), Text.end());
}

// Alpha 0 and 255 are left out because they give NoColor and a plain colour instead.
TEST(ParseColor, TranslucentColoursNeverReadAsMarkedOnes) {
  for (int Alpha = 1; Alpha < 255; ++Alpha) {
    const Color C = platform::WithAlpha(platform::Rgb(1, 2, 3), static_cast<uint8_t>(Alpha));
    ASSERT_FALSE(platform::IsSystemColor(C)) << Alpha;
    ASSERT_NE(C, NoColor) << Alpha;
    // The stored alpha may differ from the requested one by up to 2, so exact equality must not be
    // relied on.
    ASSERT_NEAR(platform::AlphaOf(C), Alpha, 2) << Alpha;
    ASSERT_EQ(platform::ResolveColor(C), platform::Rgb(1, 2, 3)) << Alpha;
  }
  EXPECT_EQ(platform::AlphaOf(platform::SystemColorValue(platform::SystemColor::Window)), 255);
  // With alpha 128 over white, red and green become 255 * 127 / 255 = 127, while blue is 255 on
  // both sides and stays.
  EXPECT_EQ(platform::BlendOver(platform::WithAlpha(platform::Rgb(0, 0, 255), 128),
                                platform::Rgb(255, 255, 255)),
            platform::Rgb(127, 127, 255));
}

}  // namespace
}  // namespace norlo
