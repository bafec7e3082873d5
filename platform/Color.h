#pragma once

#include <cstdint>

namespace norlo::platform {

// A colour as pages and styles carry it: 32 bits, red in the low byte, then green,
// then blue (0x00BBGGRR). The top byte holds flags:
//  - 0xFF in the top byte marks a system colour; the low byte is its SystemColor index.
//    It stays symbolic through styles and layout and becomes RGB only when painted.
//  - kColorNone (0x1FFFFFFF) means "no colour" (transparent background, unset colour).
//  - kTranslucentFlag (top bit) with a top byte below 0xFF marks a translucent colour
//    (CSS rgba(), hsla()): the other seven bits of the top byte hold its opacity in
//    steps of 2/255, and painting blends it over what lies beneath. Opaque colours never
//    carry it, so every colour without an alpha stays exactly as it was.
using Color = std::uint32_t;

inline constexpr Color kColorNone = 0x1FFFFFFF;
inline constexpr Color kSystemColorFlag = 0xFF000000;
inline constexpr Color kTranslucentFlag = 0x80000000;

constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Color(red) | (Color(green) << 8) | (Color(blue) << 16);
}
constexpr std::uint8_t RedOf(Color c) {
  return std::uint8_t(c & 0xFF);
}
constexpr std::uint8_t GreenOf(Color c) {
  return std::uint8_t((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(Color c) {
  return std::uint8_t((c >> 16) & 0xFF);
}

// The classic system colour indices.
enum class SystemColor : std::uint8_t {
  ScrollBar = 0,
  Background = 1,
  ActiveCaption = 2,
  InactiveCaption = 3,
  Menu = 4,
  Window = 5,
  WindowFrame = 6,
  MenuText = 7,
  WindowText = 8,
  CaptionText = 9,
  ActiveBorder = 10,
  InactiveBorder = 11,
  AppWorkspace = 12,
  Highlight = 13,
  HighlightText = 14,
  ButtonFace = 15,
  ButtonShadow = 16,
  GrayText = 17,
  ButtonText = 18,
  InactiveCaptionText = 19,
  ButtonHighlight = 20,
  DarkShadow3D = 21,
  Light3D = 22,
  InfoText = 23,
  InfoBackground = 24,
  HotLight = 26,
  GradientActiveCaption = 27,
  GradientInactiveCaption = 28,
  MenuHighlight = 29,
  MenuBar = 30,
};
inline constexpr int kSystemColorCount = 31;

constexpr Color SystemColorValue(SystemColor index) {
  return kSystemColorFlag | Color(static_cast<std::uint8_t>(index));
}
constexpr bool IsSystemColor(Color c) {
  return (c & kSystemColorFlag) == kSystemColorFlag;
}

constexpr bool IsTranslucent(Color c) {
  return (c & kTranslucentFlag) != 0 && !IsSystemColor(c);
}

// The colour painted with the given opacity (0 = invisible, 255 = opaque). Opacity 255
// gives the plain colour; below it the opacity is kept in seven bits (rounded to an even
// step and never 255, which would read as a system colour).
constexpr Color WithAlpha(Color rgb, std::uint8_t alpha) {
  if (alpha == 255) return rgb & 0x00FFFFFF;
  const Color steps = alpha >= 253 ? 126 : (Color(alpha) + 1) / 2;
  return (rgb & 0x00FFFFFF) | kTranslucentFlag | (steps << 24);
}

// The opacity a colour is painted with: 255 for every colour but a translucent one.
constexpr std::uint8_t AlphaOf(Color c) {
  return IsTranslucent(c) ? std::uint8_t(((c >> 24) & 0x7F) * 2) : std::uint8_t(255);
}

// The RGB value to paint with: a system colour is looked up in a fixed table of classic
// values (an index outside the table gives black); a plain colour loses its flag bits
// (and a translucent one its opacity: ask AlphaOf for that).
// kColorNone is returned unchanged so that the painter can tell it apart and skip.
Color ResolveColor(Color c);

// The opaque colour seen where `top` is painted over the opaque colour `beneath`
// (both resolved first); an opaque `top` is returned resolved.
Color BlendOver(Color top, Color beneath);

}  // namespace norlo::platform
