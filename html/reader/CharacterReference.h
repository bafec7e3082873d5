#pragma once

#include <cstdint>

namespace norlo {

// The characters a character reference stands for: one, or a surrogate pair
// for a value above U+FFFF. Both carry the source index of the "&".
struct ReferenceChars {
  char16_t C[2] = {0, 0};
  int Count = 0;
};

// Numeric references are read with this ceiling: any longer run of digits
// stays at it, so reading never overflows and still counts as out of range.
inline constexpr std::int64_t ReferenceValueCeiling = 0x110000;

// Adds one digit to a reference value being read, saturating at the ceiling.
constexpr std::int64_t AddReferenceDigit(std::int64_t Value, int Base, int Digit) {
  const std::int64_t Next = Value * Base + Digit;
  return Next >= ReferenceValueCeiling ? ReferenceValueCeiling : Next;
}

// The characters for the value of a numeric or named reference: a tab is a
// space; other control codes below 32 are "?"; 128 to 159 go through
// Windows-1252 where it defines a character (so 150 is an en dash) and
// otherwise stay; values above U+FFFF become a surrogate pair; a surrogate
// code or a value past U+10FFFF becomes U+FFFD.
ReferenceChars ReferenceValueToChars(std::int64_t Value);

}  // namespace norlo
