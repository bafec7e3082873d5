#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace norlo::platform {

// Font character sets (the byte a font description carries) used by the engine.
namespace charset {
inline constexpr std::uint8_t kAnsi = 0;
inline constexpr std::uint8_t kDefault = 1;
inline constexpr std::uint8_t kSymbol = 2;
inline constexpr std::uint8_t kMac = 77;
inline constexpr std::uint8_t kShiftJis = 128;
inline constexpr std::uint8_t kHangeul = 129;
inline constexpr std::uint8_t kJohab = 130;
inline constexpr std::uint8_t kGb2312 = 134;
inline constexpr std::uint8_t kBig5 = 136;
inline constexpr std::uint8_t kGreek = 161;
inline constexpr std::uint8_t kTurkish = 162;
inline constexpr std::uint8_t kVietnamese = 163;
inline constexpr std::uint8_t kHebrew = 177;
inline constexpr std::uint8_t kArabic = 178;
inline constexpr std::uint8_t kBaltic = 186;
inline constexpr std::uint8_t kRussian = 204;
inline constexpr std::uint8_t kThai = 222;
inline constexpr std::uint8_t kEastEurope = 238;
inline constexpr std::uint8_t kOem = 255;
}  // namespace charset

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

// What a caller asks for. `height` follows the classic sign convention:
//   height < 0  asks for a character height (em size) of -height pixels; the cell is
//               taller by the internal leading. Style fonts are made this way.
//   height > 0  asks for a cell height (ascent + descent) of height pixels.
//   height == 0 asks for the default size (character height 16 pixels).
struct FontDescription {
  std::u16string family;  // may be an alias ("Arial") or a generic family ("serif")
  int height = 0;
  int weight = kFontWeightNormal;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charset = charset::kDefault;
  // The character height in sixty-fourths of a pixel when it is not a whole number of
  // pixels (0: -height exactly). The metrics stay whole pixels; a backend that can
  // scale a face by fractions draws and measures the glyphs at this size. Only with a
  // negative height.
  int exactHeight64 = 0;

  bool IsBold() const { return weight >= 600; }
  bool AsksForCharacterHeight() const { return height < 0; }
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

// Measured metrics of a created font, in whole pixels.
struct FontMetrics {
  int height = 0;  // cell height: ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0;  // height - character height (em)
  int externalLeading = 0;  // extra line gap the font recommends
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int overhang = 0;  // extra width of synthesised styles (0 for real faces)
  int weight = kFontWeightNormal;
  std::uint8_t charset = charset::kAnsi;  // the character set actually chosen
  std::u16string family;                  // the installed face actually used

  int CharacterHeight() const { return height - internalLeading; }
};

// Advances are measured in sixty-fourths of a pixel (26.6 fixed point): the fonts'
// linear advances, as browsers lay text out, not each glyph rounded to a pixel.
inline constexpr int kSubpixels = 64;

// A position in sixty-fourths rounded to the nearest pixel (halves up, also below zero).
constexpr std::int64_t RoundSubpixels(std::int64_t subpixels) {
  return (subpixels + kSubpixels / 2) >> 6;
}

// A created font: immutable, shared by whoever holds it.
class Font {
 public:
  virtual ~Font() = default;
  virtual const FontDescription& Description() const = 0;
  virtual const FontMetrics& Metrics() const = 0;
  // Advance of one character (a whole code point: a surrogate pair is passed here
  // combined) in sixty-fourths of a pixel. Never negative.
  virtual std::int32_t Advance64(char32_t codePoint) const = 0;
  // The same rounded to a whole pixel, for a character measured on its own.
  int Advance(char32_t codePoint) const {
    return static_cast<int>(RoundSubpixels(Advance64(codePoint)));
  }
};

using FontPtr = std::shared_ptr<const Font>;

}  // namespace norlo::platform
