/*
 * Scales and rounds numbers into int range. The double functions clamp to 64 bits through
 * SaturateDouble64 and then to 32 through SaturateToInt, while MulDiv stays in integers and
 * reports a result that does not fit as -1.
 */
#include "platform/Arithmetic.h"

#include <cmath>
#include <cstdlib>

namespace norlo::platform {

namespace {

std::int64_t SaturateDouble64(double value) {
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double kLimit = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  // -2^63 is itself a valid int64, so only smaller values are clamped and the cast below stays in
  // range.
  if (value < -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

}  // namespace

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const std::int64_t product = std::int64_t(a) * std::int64_t(b);
  const std::int64_t divisor = c;
  std::int64_t quotient = product / divisor;
  const std::int64_t remainder = product % divisor;
  // |remainder| < |divisor| <= 2^31, so doubling it cannot overflow.
  if (2 * std::llabs(remainder) >= std::llabs(divisor)) {
    // The signs come from the operands because the truncated quotient may be 0: MulDiv(-1, 1, 2)
    // has quotient 0 and remainder -1, and becomes -1.
    quotient += ((product < 0) == (divisor < 0)) ? 1 : -1;
  }
  if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
  return static_cast<int>(quotient);
}

std::int64_t RoundHalfEven64(double value) {
  if (std::isnan(value)) return 0;
  const double floor = std::floor(value);
  const double fraction = value - floor;  // exact for every finite double
  double rounded = floor;
  if (fraction > 0.5) {
    rounded = floor + 1.0;
  } else if (fraction == 0.5) {
    // On a tie an odd floor moves up: -2.5 has floor -3 and gives -2.
    rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
  }
  return SaturateDouble64(rounded);
}

int RoundHalfEven(double value) {
  return SaturateToInt(RoundHalfEven64(value));
}

int RoundHalfAwayFromZero(double value) {
  if (std::isnan(value)) return 0;
  return SaturateToInt(SaturateDouble64(std::round(value)));
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  return SaturateToInt(SaturateDouble64(std::trunc(value)));
}

}  // namespace norlo::platform
