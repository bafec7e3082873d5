#include "platform/Color.h"

#include <array>

namespace norlo::platform {

namespace {

// The classic desktop scheme: the same everywhere, so pages look the same on every machine.
constexpr std::array<Color, kSystemColorCount> kClassicColors = {
    Rgb(212, 208, 200),  // ScrollBar
    Rgb(58, 110, 165),   // Background
    Rgb(10, 36, 106),    // ActiveCaption
    Rgb(128, 128, 128),  // InactiveCaption
    Rgb(212, 208, 200),  // Menu
    Rgb(255, 255, 255),  // Window
    Rgb(0, 0, 0),        // WindowFrame
    Rgb(0, 0, 0),        // MenuText
    Rgb(0, 0, 0),        // WindowText
    Rgb(255, 255, 255),  // CaptionText
    Rgb(212, 208, 200),  // ActiveBorder
    Rgb(212, 208, 200),  // InactiveBorder
    Rgb(128, 128, 128),  // AppWorkspace
    Rgb(10, 36, 106),    // Highlight
    Rgb(255, 255, 255),  // HighlightText
    Rgb(212, 208, 200),  // ButtonFace
    Rgb(128, 128, 128),  // ButtonShadow
    Rgb(128, 128, 128),  // GrayText
    Rgb(0, 0, 0),        // ButtonText
    Rgb(212, 208, 200),  // InactiveCaptionText
    Rgb(255, 255, 255),  // ButtonHighlight
    Rgb(64, 64, 64),     // DarkShadow3D
    Rgb(212, 208, 200),  // Light3D
    Rgb(0, 0, 0),        // InfoText
    Rgb(255, 255, 225),  // InfoBackground
    Rgb(0, 0, 0),        // (unused index 25)
    Rgb(0, 0, 128),      // HotLight
    Rgb(166, 202, 240),  // GradientActiveCaption
    Rgb(192, 192, 192),  // GradientInactiveCaption
    Rgb(49, 106, 197),   // MenuHighlight
    Rgb(236, 233, 216),  // MenuBar
};

}  // namespace

Color ResolveColor(Color c) {
  if (c == kColorNone) return c;
  if (IsSystemColor(c)) {
    const Color index = c & 0xFF;
    return index < kClassicColors.size() ? kClassicColors[index] : Rgb(0, 0, 0);
  }
  return c & 0x00FFFFFF;
}

Color BlendOver(Color top, Color beneath) {
  const Color over = ResolveColor(top);
  const Color under = ResolveColor(beneath);
  const unsigned alpha = AlphaOf(top);
  if (alpha == 255 || under == kColorNone) return over;
  if (over == kColorNone) return under;
  auto mix = [alpha](std::uint8_t a, std::uint8_t b) {
    return std::uint8_t((a * alpha + b * (255 - alpha) + 127) / 255);
  };
  return Rgb(mix(RedOf(over), RedOf(under)), mix(GreenOf(over), GreenOf(under)),
             mix(BlueOf(over), BlueOf(under)));
}

}  // namespace norlo::platform
