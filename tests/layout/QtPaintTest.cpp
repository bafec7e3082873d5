// Real pixels: blocks laid out and painted through the Qt backend (offscreen) into a
// Picture, checked inside the padding box, on each side of the border and outside.

#include <gtest/gtest.h>

#include <algorithm>

#include "html/layout/BorderPainter.h"
#include "html/layout/ColorShades.h"
#include "html/layout/ImageObj.h"
#include "platform/qt/QtCanvas.h"
#include "tests/layout/LayoutFixture.h"
#include "tests/support/qt/OffscreenQtPlatform.h"

namespace norlo::test {
namespace {

using platform::Color;
using platform::Rgb;
using P = PropIndices;

constexpr int kWidth = 100, kHeight = 40;
constexpr int kBorder = 4, kContent = 20;
// The block fills the width; its border box is (0, 0)-(100, 28), its padding box
// (4, 4)-(96, 24): the background fills the padding box, the border the ring around it.
constexpr int kBottom = kBorder + kContent + kBorder;
constexpr Color kPage = Rgb(255, 255, 255);

class QtPaint : public BasicLayoutTest<OffscreenQtPlatform> {
 protected:
  // One block of height 20 with a 4-pixel border of one style and colour on every side.
  void BorderedBlock(BorderStyleType Style, Color BorderColor, Color Background) {
    root.Clear();
    const PropValue width(u"4px"), color(static_cast<int32_t>(BorderColor)),
        style(static_cast<int32_t>(Style));
    Push(u"div", {{P::BackgroundColor, PropValue(static_cast<int32_t>(Background))},
                  {P::BorderStyle, PropValue(u"solid")},
                  {P::BorderLeftStyle, style},
                  {P::BorderTopStyle, style},
                  {P::BorderRightStyle, style},
                  {P::BorderBottomStyle, style},
                  {P::BorderLeftWidth, width},
                  {P::BorderTopWidth, width},
                  {P::BorderRightWidth, width},
                  {P::BorderBottomWidth, width},
                  {P::BorderLeftColor, color},
                  {P::BorderTopColor, color},
                  {P::BorderRightColor, color},
                  {P::BorderBottomColor, color},
                  {P::Height, PropValue(u"20px")}});
    AddBlock(root);
    Pop();
    Layout(kWidth);
  }

  // The document painted on a white page.
  platform::Picture Paint() {
    platform::Picture picture =
        *platform::Picture::Create(kWidth, kHeight, platform::Picture::MakePixel(kPage));
    {
      platform::qt::QtCanvas canvas(picture);
      root.Draw(canvas, platform::Rect{0, 0, kWidth, kHeight}, kWidth, 0, 0, 0, 0);
    }
    return picture;
  }

  static Color At(const platform::Picture& Pic, int X, int Y) {
    return platform::Picture::ColorOf(Pic.Pixel(X, Y));
  }
};

TEST_F(QtPaint, SolidBorderAroundTheBackground) {
  const Color blue = Rgb(0, 0, 255), green = Rgb(0, 160, 0);
  BorderedBlock(bssSolid, blue, green);
  const platform::Picture pic = Paint();
  struct Probe {
    const char* where;
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {"centre", 50, 14, green},
      {"first padding pixel", kBorder, kBorder, green},
      {"last padding pixel", kWidth - kBorder - 1, kBottom - kBorder - 1, green},
      {"left, outer edge", 0, 14, blue},
      {"left, inner edge", kBorder - 1, 14, blue},
      {"top", 50, 0, blue},
      {"top, inner edge", 50, kBorder - 1, blue},
      {"right", kWidth - 1, 14, blue},
      {"bottom", 50, kBottom - 1, blue},
      {"top-left corner", 1, 1, blue},
      {"below the block", 50, kBottom, kPage},
      {"far below", 50, kHeight - 1, kPage},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(pic, p.x, p.y), p.expected) << p.where;
}

// rgba() backgrounds and borders tint what lies beneath instead of covering it.
TEST_F(QtPaint, TranslucentColoursBlendWithThePage) {
  BorderedBlock(bssSolid, platform::WithAlpha(Rgb(0, 0, 0), 128),
                platform::WithAlpha(Rgb(0, 0, 255), 26));
  const platform::Picture pic = Paint();
  auto near = [](Color got, Color want) {
    return std::abs(platform::RedOf(got) - platform::RedOf(want)) <= 2 &&
           std::abs(platform::GreenOf(got) - platform::GreenOf(want)) <= 2 &&
           std::abs(platform::BlueOf(got) - platform::BlueOf(want)) <= 2;
  };
  EXPECT_TRUE(near(At(pic, 50, 14), Rgb(229, 229, 255))) << std::hex << At(pic, 50, 14);
  EXPECT_TRUE(near(At(pic, 0, 14), Rgb(127, 127, 127))) << std::hex << At(pic, 0, 14);
  EXPECT_EQ(At(pic, 50, kBottom), kPage);
}

TEST_F(QtPaint, ThreeDimensionalBordersLightAndDarkSides) {
  const Color grey = Rgb(0x80, 0x80, 0x80), dark = Rgb(0x60, 0x60, 0x60),
              light = Rgb(0x93, 0x93, 0x93);
  const Color bg = Rgb(255, 255, 0);
  struct Case {
    BorderStyleType style;
    Color leftTop, rightBottom;
  };
  for (const Case& c : {Case{bssInset, dark, light}, Case{bssOutset, light, dark}}) {
    SCOPED_TRACE(static_cast<int>(c.style));
    BorderedBlock(c.style, grey, bg);
    const platform::Picture pic = Paint();
    EXPECT_EQ(At(pic, 2, 14), c.leftTop);
    EXPECT_EQ(At(pic, 50, 2), c.leftTop);
    EXPECT_EQ(At(pic, kWidth - 3, 14), c.rightBottom);
    EXPECT_EQ(At(pic, 50, kBottom - 3), c.rightBottom);
    EXPECT_EQ(At(pic, 50, 14), bg);
    EXPECT_EQ(At(pic, 50, kBottom + 1), kPage);
  }
}

// Dashed and dotted sides are strokes along the middle line of the ring; the block's
// background fills the ring first, so the gaps show it and never the page.
TEST_F(QtPaint, DashedAndDottedBordersShowTheBackgroundInTheGaps) {
  const Color red = Rgb(255, 0, 0), green = Rgb(0, 160, 0);
  int longest[2] = {};
  int roundedTips[2] = {};  // columns red on the middle line but not at the outer edge
  const BorderStyleType styles[2] = {bssDashed, bssDotted};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "dashed" : "dotted");
    BorderedBlock(styles[k], red, green);
    const platform::Picture pic = Paint();
    int strokes = 0, gaps = 0, run = 0;
    const int middle = kBorder / 2;
    // Along the top side away from the corners.
    for (int x = kBorder; x < kWidth - kBorder; ++x) {
      const Color c = At(pic, x, middle);
      ASSERT_TRUE(c == red || c == green) << "x " << x << ": " << std::hex << c;
      if (c == red) {
        if (At(pic, x, 0) != red) ++roundedTips[k];
        ++strokes;
        longest[k] = std::max(longest[k], ++run);
      } else {
        ++gaps;
        run = 0;
      }
    }
    EXPECT_GT(strokes, 0);
    EXPECT_GT(gaps, 0);
    EXPECT_EQ(At(pic, 50, 14), green);
    EXPECT_EQ(At(pic, 50, kBottom + 1), kPage);
  }
  // Dashes are longer than the side's width, dots no longer than twice it.
  EXPECT_GT(longest[0], 2 * kBorder);
  EXPECT_LE(longest[1], 2 * kBorder);
  // Dashes end square, filling the side's whole width; dots end round.
  EXPECT_EQ(roundedTips[0], 0);
  EXPECT_GT(roundedTips[1], 0);
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

TEST_F(QtPaint, MaskedPictureLeavesThePageShowingThroughItsMask) {
  // 4 x 4: the left half red and masked, the right half green.
  auto picture = std::make_shared<platform::Picture>(*platform::Picture::Create(4, 4));
  picture->EnableMask();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      picture->SetPixel(x, y,
                        platform::Picture::MakePixel(x < 2 ? Rgb(255, 0, 0) : Rgb(0, 160, 0)));
      picture->SetMasked(x, y, x < 2);
    }
  host.pictures[u"m.gif"] = picture;
  auto section = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, &root, true);
  Append(*section, u"x");
  auto image = std::make_unique<TImageObj>(&root, 0, nullptr);
  image->Source = u"m.gif";
  image->NoBorder = true;
  image->SpecWidth = 8;  // stretched to twice its size, mask and all
  image->SpecHeight = 8;
  TImageObj* raw = image.get();
  section->AddFloatingObj(std::move(image), nextIndex++);
  root.Add(std::move(section), 0);
  Layout(kWidth);
  const platform::Picture pic = Paint();
  ASSERT_EQ(raw->ImageWidth, 8);
  const int x = raw->DrawXX, y = raw->DrawYY;
  ASSERT_GE(y, 0);
  ASSERT_LT(y + 8, kHeight);
  EXPECT_EQ(At(pic, x + 1, y + 1), kPage);
  EXPECT_EQ(At(pic, x + 3, y + 6), kPage);
  EXPECT_EQ(At(pic, x + 4, y + 1), Rgb(0, 160, 0));
  EXPECT_EQ(At(pic, x + 7, y + 7), Rgb(0, 160, 0));
}

// One-pixel sides are filled as rectangles; they must cover exactly the pixels
// of the mitred side polygons they stand for, corners and all, in every mix of
// sides, one-colour styles and box sizes (down to boxes too small for them).
TEST(QtThinBorder, RectanglesCoverThePixelsOfTheMitredSides) {
  OffscreenQtPlatform backend;
  const SideColors colors = {Rgb(255, 0, 0), Rgb(0, 160, 0), Rgb(0, 0, 255), Rgb(200, 120, 0)};
  const BorderStyleType mixes[][4] = {{bssSolid, bssSolid, bssSolid, bssSolid},
                                      {bssInset, bssInset, bssInset, bssInset},
                                      {bssOutset, bssSolid, bssInset, bssOutset}};
  for (const auto& mix : mixes)
    for (int sides = 1; sides < 16; ++sides)
      for (int w = 1; w <= 5; ++w)
        for (int h = 1; h <= 5; ++h) {
          const SideStyles styles = {mix[0], mix[1], mix[2], mix[3]};
          const int W[4] = {sides & 1, (sides >> 1) & 1, (sides >> 2) & 1, (sides >> 3) & 1};
          const platform::Rect outer{-1 + w % 2, 2, -1 + w % 2 + w, 2 + h};
          const platform::Rect inner{outer.left + W[0], outer.top + W[1], outer.right - W[2],
                                     outer.bottom - W[3]};
          platform::Picture filled =
              *platform::Picture::Create(8, 9, platform::Picture::MakePixel(kPage));
          platform::Picture polygons = filled;
          {
            platform::qt::QtCanvas canvas(filled);
            PaintBoxBorder(canvas, outer, inner, colors, styles, platform::kColorNone, false);
          }
          {
            platform::qt::QtCanvas canvas(polygons);
            const platform::Point O[4] = {{outer.left, outer.bottom},
                                          {outer.left, outer.top},
                                          {outer.right, outer.top},
                                          {outer.right, outer.bottom}};
            const platform::Point I[4] = {{inner.left, inner.bottom},
                                          {inner.left, inner.top},
                                          {inner.right, inner.top},
                                          {inner.right, inner.bottom}};
            for (int k = 0; k < 4; ++k) {
              if (!W[k]) continue;
              const bool leftTop = k < 2;
              Color c = colors[size_t(k)];
              if (styles[size_t(k)] == bssInset) c = leftTop ? DarkenColor(c) : LightenColor(c);
              if (styles[size_t(k)] == bssOutset) c = leftTop ? LightenColor(c) : DarkenColor(c);
              canvas.SetPen(platform::Pen{c, 1, platform::PenStyle::None});
              canvas.SetBrush(platform::Brush{c, false});
              const int n = (k + 1) % 4;
              canvas.Polygon({O[k], O[n], I[n], I[k]});
            }
          }
          ASSERT_TRUE(
              std::equal(filled.Pixels().begin(), filled.Pixels().end(), polygons.Pixels().begin()))
              << "sides " << sides << ", " << w << " x " << h << ", styles " << mix[0] << mix[1]
              << mix[2] << mix[3];
        }
}

}  // namespace
}  // namespace norlo::test
