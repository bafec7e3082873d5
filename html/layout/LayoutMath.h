#pragma once
// Arithmetic shared by the layout passes. Every size that grows with the page
// is computed in 64 bits and brought back into a band that leaves room for the
// sentinels below, so sums of many such values cannot wrap.

#include <algorithm>
#include <cstdint>

namespace norlo {

// Largest coordinate a laid-out item may take. Leaves head room below the
// sentinels so that "coordinate + height" never reaches them.
inline constexpr int32_t kMaxCoord = 900'000'000;

// Top of an item that was never laid out: far below any real document, so no
// position query ever finds it.
inline constexpr int32_t kNeverLaidOut = 999'999'999;

// Bottom of an indent record that stays open until it is freed again (a
// block's content edges). Wider than any document we can lay out.
inline constexpr int32_t kOpenEnded = 2'000'000'000;

// Brings a 64-bit intermediate back into the coordinate band.
inline int32_t ClampCoord(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, -kMaxCoord, kMaxCoord));
}

// Sum of two coordinates or sizes, saturated to the coordinate band.
inline int32_t AddCoord(int64_t a, int64_t b) {
  return ClampCoord(a + b);
}

// A width or height that must not go negative.
inline int32_t NonNegative(int64_t v) {
  return ClampCoord(std::max<int64_t>(0, v));
}

}  // namespace norlo
