/*
 * Makes the darker and lighter shades used for three-dimensional borders by scaling red, green and
 * blue with one factor.
 */
#include "html/layout/ColorShades.h"

#include <algorithm>

#include "platform/Arithmetic.h"

namespace norlo {
namespace {

// Lightening 230 gives 264.5, which is clamped to 255. Alpha is read from C itself, not from the
// resolved colour.
platform::Color Scale(platform::Color C, double factor) {
  const platform::Color rgb = platform::ResolveColor(C);
  auto part = [factor](uint8_t v) {
    return static_cast<uint8_t>(std::clamp(platform::RoundHalfEven(v * factor), 0, 255));
  };
  // A translucent border's shades are as translucent as the border.
  return platform::WithAlpha(platform::Rgb(part(platform::RedOf(rgb)), part(platform::GreenOf(rgb)),
                                           part(platform::BlueOf(rgb))),
                             platform::AlphaOf(C));
}

}  // namespace

platform::Color DarkenColor(platform::Color C) {
  return Scale(C, 0.75);
}
// Scaling leaves zero at zero, so black stays black.
platform::Color LightenColor(platform::Color C) {
  return Scale(C, 1.15);
}

}  // namespace norlo
