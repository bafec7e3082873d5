#pragma once
// The darker and lighter shades that three-dimensional borders paint with.

#include "platform/Color.h"

namespace norlo {

// Each of red, green and blue times 0.75, rounded; a system colour is first
// resolved to its value.
platform::Color DarkenColor(platform::Color C);
// Each component times 1.15, rounded, at most 255; black stays black.
platform::Color LightenColor(platform::Color C);

}  // namespace norlo
