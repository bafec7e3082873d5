#pragma once

#include <cstdint>

// Shared integer arithmetic of the engine. Pixels are integers; anything that grows with
// the input is computed in 64 bits and saturated back to 32.
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"

namespace norlo::platform {

// a * b / c with a 64-bit intermediate, rounded to the nearest integer with halves away
// from zero; -1 when c is 0 or the result does not fit in 32 bits. (-1 is also an
// ordinary result, e.g. MulDiv(-1, 1, 1); callers that care test c and the range first.)
int MulDiv(int a, int b, int c);

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Independent of the floating-point rounding mode. NaN gives 0; values beyond the
// int range saturate.
int RoundHalfEven(double value);
std::int64_t RoundHalfEven64(double value);

// Nearest integer, halves away from zero (2.5 -> 3, -2.5 -> -3). NaN gives 0; saturates.
int RoundHalfAwayFromZero(double value);

// Truncation toward zero with saturation (NaN gives 0).
int TruncateToInt(double value);

// 64-bit value clamped into the int range.
constexpr int SaturateToInt(std::int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}
constexpr int SaturatingAdd(int a, int b) {
  return SaturateToInt(std::int64_t(a) + std::int64_t(b));
}
constexpr int SaturatingSubtract(int a, int b) {
  return SaturateToInt(std::int64_t(a) - std::int64_t(b));
}
constexpr int SaturatingMultiply(int a, int b) {
  return SaturateToInt(std::int64_t(a) * std::int64_t(b));
}

}  // namespace norlo::platform
