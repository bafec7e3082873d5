#pragma once

#include <string>
#include <string_view>

namespace norlo::platform {

// ASCII-only case folding: only 'A'..'Z' and 'a'..'z' change. Tag names, attribute
// names, property names, INI keys and file extensions compare this way, whatever the
// user's locale; other characters (including non-ASCII letters) compare exactly.

constexpr char16_t AsciiToLower(char16_t c) {
  return c >= u'A' && c <= u'Z' ? c + 32 : c;
}
constexpr char16_t AsciiToUpper(char16_t c) {
  return c >= u'a' && c <= u'z' ? c - 32 : c;
}
constexpr char AsciiToLower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
constexpr char AsciiToUpper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 32) : c;
}

std::u16string AsciiLowerCase(std::u16string_view text);
std::u16string AsciiUpperCase(std::u16string_view text);
std::string AsciiLowerCase(std::string_view text);
std::string AsciiUpperCase(std::string_view text);

bool AsciiEqualsIgnoreCase(std::u16string_view a, std::u16string_view b);
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b);

// <0, 0, >0 like strcmp, comparing code units after ASCII folding to lower case.
int AsciiCompareIgnoreCase(std::u16string_view a, std::u16string_view b);
int AsciiCompareIgnoreCase(std::string_view a, std::string_view b);

bool AsciiStartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix);
bool AsciiStartsWithIgnoreCase(std::string_view text, std::string_view prefix);

}  // namespace norlo::platform
