#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace norlo::platform {

// Locale-independent number reading that never throws and never overflows: values
// beyond the range saturate to the largest (or smallest) representable value. Only
// ASCII digits, '+', '-', '.', 'e' and 'E' are recognised; nothing skips white space
// unless it says so.

// Reads an integer at the start of text: an optional '+' or '-', then one or more
// digits. Returns the number of code units read (0 when there is no number; value is
// then 0). The value saturates at the int range.
std::size_t ScanInteger(std::u16string_view text, int& value);
std::size_t ScanInteger(std::string_view text, int& value);
std::size_t ScanInteger64(std::u16string_view text, std::int64_t& value);
std::size_t ScanInteger64(std::string_view text, std::int64_t& value);

// Reads a decimal number at the start of text: an optional sign, digits with an
// optional '.' and fraction (at least one digit in all: "5", "5.", ".5"), then an
// optional exponent ('e' or 'E', optional sign, digits) that is read only when a digit
// follows. Returns the code units read (0 when there is no number; value is then 0).
// Overflow saturates to +-DBL_MAX, underflow gives 0.
std::size_t ScanNumber(std::u16string_view text, double& value);
std::size_t ScanNumber(std::string_view text, double& value);

// The whole text, with leading and trailing ASCII white space ignored, as one integer or
// number; nullopt when anything else is present.
std::optional<int> ParseInteger(std::u16string_view text);
std::optional<int> ParseInteger(std::string_view text);
std::optional<double> ParseNumber(std::u16string_view text);
std::optional<double> ParseNumber(std::string_view text);

// ASCII white space as the engine understands it: space, tab, LF, VT, FF, CR.
constexpr bool IsAsciiSpace(char32_t c) {
  return c == ' ' || (c >= 9 && c <= 13);
}
constexpr bool IsAsciiDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

}  // namespace norlo::platform
