#pragma once
// Colours written in pages and styles: names, system colour names, "#rgb",
// "#rrggbb" (with or without the "#"), rgb(...), rgba(...), hsl(...) and hsla(...)
// notation. An opacity below 1 gives a translucent colour (platform::WithAlpha), an
// opacity of 0 "transparent" (kColorNone).

#include <string_view>

#include "platform/Color.h"

namespace norlo {

// True and the colour when Text is a colour. NeedHash demands the "#" of a
// hexadecimal colour, where a colour must be told apart from other words.
bool ParseColor(std::u16string_view Text, bool NeedHash, platform::Color& Color);

}  // namespace norlo
