/*
 * Folds a copy unit by unit, so the result keeps the length and positions of the input.
 */
#include "html/core/AsciiFold.h"

namespace norlo {

std::u16string AsciiLower(std::u16string_view Text) {
  std::u16string Result(Text);
  for (char16_t& C : Result) C = AsciiLowerChar(C);
  return Result;
}

std::u16string AsciiUpper(std::u16string_view Text) {
  std::u16string Result(Text);
  for (char16_t& C : Result) C = AsciiUpper(C);
  return Result;
}

}  // namespace norlo
