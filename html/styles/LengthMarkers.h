#pragma once
// Integer markers that travel in length slots and converted box values, and
// the colour that means "none". Page values are clamped to LengthLimit so
// that no written number can ever be mistaken for one of the markers.

#include <cstdint>

#include "platform/Color.h"

namespace norlo {

inline constexpr int32_t UnsetLength = -12345678;     // box length not set
inline constexpr int32_t AutoLength = -12348765;      // resolved "auto"
inline constexpr int32_t DefaultVMargin = -12348766;  // default vertical margin (14 pixels)
inline constexpr int32_t DefaultVMarginPixels = 14;

// Largest magnitude a converted length may have; a million pixels is far
// beyond any page and far from the markers above.
inline constexpr int32_t LengthLimit = 1000000;

inline constexpr platform::Color NoColor = platform::kColorNone;

}  // namespace norlo
