#pragma once
// A font description as the cascade computes it, before any font is made.

#include <cstdint>
#include <string>

#include "html/styles/LengthMarkers.h"
#include "html/styles/PropValue.h"
#include "platform/Color.h"
#include "platform/Font.h"

namespace norlo {

struct TFontStyles {
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;

  bool operator==(const TFontStyles&) const = default;
};

struct ThtFontInfo {
  std::u16string iName;  // family
  double iSize = 0.0;    // points
  TFontStyles iStyle;
  platform::Color iColor = 0;
  platform::Color ibgColor = NoColor;  // text background, or no colour
  uint8_t iCharSet = platform::charset::kDefault;
  PropValue iCharExtra;  // the LetterSpacing slot as written

  void Assign(const ThtFontInfo& Source) { *this = Source; }
  bool operator==(const ThtFontInfo&) const = default;
};

}  // namespace norlo
