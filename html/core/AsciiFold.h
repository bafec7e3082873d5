#pragma once

#include <string>
#include <string_view>

namespace norlo {

// Case folding of a to z only; accented letters keep their case, as the
// lexer folds them.
constexpr char16_t AsciiUpper(char16_t C) { return C >= u'a' && C <= u'z' ? static_cast<char16_t>(C - 32) : C; }
constexpr char16_t AsciiLowerChar(char16_t C) { return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C; }

std::u16string AsciiLower(std::u16string_view Text);
std::u16string AsciiUpper(std::u16string_view Text);

}  // namespace norlo
