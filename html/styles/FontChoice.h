#pragma once
// Fonts from computed styles: choosing an installed family, filling a font
// description, and the character set tables.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "html/styles/ThtFontInfo.h"

namespace norlo {

class TProperties;
class TStyleList;

// Name := the first family of the comma-separated List that is installed
// (generic names mapped to the page default faces); unchanged when none is.
void ChooseInstalledFont(std::u16string_view List, std::u16string& Name);

// The font description of a computed style.
void FillFontInfo(const TProperties& Props, ThtFontInfo& Info);

// Pixel height (negative: character height) for a size in points.
int FontHeightForPoints(double Points);
// The character height for a size in points in sixty-fourths of a pixel, unrounded.
int FontHeight64ForPoints(double Points);

// The code page that goes with a font character set, when the table knows it.
std::optional<int> CodePageOfCharset(uint8_t CharSet);

// Fills the four link-state descriptions of the element at stack position
// Index (its pseudo class is "link").
void BuildLinkFontInfos(TProperties& Props, TStyleList& Styles, int Index);

}  // namespace norlo
