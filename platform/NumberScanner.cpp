/*
 * Turns the start of a text into a saturated integer or double and reports how many code units it
 * used. Templates do the work once for both character widths, and the public overloads at the end
 * only choose the width. The 32-bit reader clamps the 64-bit one, and the floating-point reader
 * uses the 64-bit one for its exponent. The whole-text parsers trim first, then accept a scan only
 * if it used every remaining unit.
 */
#include "platform/NumberScanner.h"

#include <cfloat>
#include <charconv>
#include <string>
#include <system_error>

namespace norlo::platform {

namespace {

template <typename Char>
std::size_t ScanInt64(std::basic_string_view<Char> text, std::int64_t& value) {
  value = 0;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
    negative = text[i] == Char('-');
    ++i;
  }
  const std::size_t digitsStart = i;
  // Accumulate toward the sign so that INT64_MIN itself is reachable.
  std::int64_t acc = 0;
  bool saturated = false;
  while (i < text.size() && IsAsciiDigit(static_cast<char32_t>(text[i]))) {
    const int digit = static_cast<int>(text[i] - Char('0'));
    if (!saturated) {
      if (negative) {
        // Tests before multiplying, because signed overflow is undefined. Division truncates
        // toward zero: with acc at -922337203685477580, digit 8 passes and gives exactly
        // INT64_MIN, while digit 9 makes the bound -922337203685477579 and saturates.
        if (acc < (INT64_MIN + digit) / 10) {
          saturated = true;
          acc = INT64_MIN;
        } else {
          acc = acc * 10 - digit;
        }
      } else if (acc > (INT64_MAX - digit) / 10) {
        saturated = true;
        acc = INT64_MAX;
      } else {
        acc = acc * 10 + digit;
      }
    }
    // Digits are still consumed after saturation, so the returned length covers the whole number.
    ++i;
  }
  // A lone sign counts as nothing read, not as one unit.
  if (i == digitsStart) return 0;
  value = acc;
  return i;
}

template <typename Char>
std::size_t ScanInt32(std::basic_string_view<Char> text, int& value) {
  std::int64_t wide = 0;
  const std::size_t used = ScanInt64(text, wide);
  // Clamped while still 64 bits wide; narrowing first would lose the high bits.
  value = wide > INT32_MAX ? INT32_MAX : wide < INT32_MIN ? INT32_MIN : static_cast<int>(wide);
  return used;
}

template <typename Char>
std::size_t ScanDouble(std::basic_string_view<Char> text, double& value) {
  value = 0;
  std::size_t i = 0;
  std::string ascii;  // the accepted characters, for from_chars (which knows no locale)
  bool negative = false;
  if (i < text.size() && (text[i] == Char('+') || text[i] == Char('-'))) {
    negative = text[i] == Char('-');
    ++i;
  }
  std::size_t digits = 0;
  // Position of the decimal point relative to the first significant digit, to tell
  // overflow from underflow when from_chars reports the value out of range.
  std::int64_t magnitude = 0;
  bool seenSignificant = false;
  while (i < text.size() && IsAsciiDigit(static_cast<char32_t>(text[i]))) {
    if (text[i] != Char('0')) seenSignificant = true;
    if (seenSignificant) ++magnitude;
    ascii.push_back(static_cast<char>(text[i]));
    ++digits;
    ++i;
  }
  if (i < text.size() && text[i] == Char('.')) {
    std::size_t j = i + 1;
    std::string fraction;
    while (j < text.size() && IsAsciiDigit(static_cast<char32_t>(text[j]))) {
      if (!seenSignificant) {
        if (text[j] != Char('0')) {
          seenSignificant = true;
        } else {
          // Zeros right after the point lower the magnitude: "0.001" ends at -2, as 0.1e-2.
          --magnitude;
        }
      }
      fraction.push_back(static_cast<char>(text[j]));
      ++j;
    }
    // A point needs a digit on either side: "5." uses two units, but "." alone leaves i where it
    // was and the scan returns 0.
    if (digits + fraction.size() > 0) {
      ascii.push_back('.');
      ascii += fraction;
      digits += fraction.size();
      i = j;
    }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == Char('e') || text[i] == Char('E'))) {
    std::int64_t exponent = 0;
    // Gives 0 when no digit follows, so in "2em" the 'e' stays unread and the result is 2 with one
    // unit used.
    const std::size_t used = ScanInt64(text.substr(i + 1), exponent);
    const Char first = i + 1 < text.size() ? text[i + 1] : Char(0);
    if (used > 0 && (IsAsciiDigit(static_cast<char32_t>(first)) || used > 1)) {
      // Clamp: any exponent this large already over- or underflows a double.
      if (exponent > 100000) exponent = 100000;
      if (exponent < -100000) exponent = -100000;
      ascii += 'e';
      ascii += std::to_string(exponent);
      // "1e400" reaches 1 + 400 = 401 and "0.001e-400" reaches -2 - 400 = -402, so the sign tells
      // which end of the range was passed.
      magnitude += exponent;
      i += 1 + used;
    }
  }
  double parsed = 0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves parsed unchanged when out of range, so the result is chosen here.
    parsed = (seenSignificant && magnitude > 0) ? DBL_MAX : 0.0;
  }
  // The sign was kept out of ascii because from_chars rejects a leading '+'; applying it last also
  // turns a saturated value into -DBL_MAX.
  value = negative ? -parsed : parsed;
  return i;
}

template <typename Char>
std::basic_string_view<Char> TrimAscii(std::basic_string_view<Char> text) {
  while (!text.empty() && IsAsciiSpace(static_cast<char32_t>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(static_cast<char32_t>(text.back()))) text.remove_suffix(1);
  return text;
}

template <typename Char>
std::optional<int> ParseWholeInteger(std::basic_string_view<Char> text) {
  text = TrimAscii(text);
  int value = 0;
  // "12px" scans 2 of 4 units and is refused, whereas "3000000000" scans fully and yields
  // INT32_MAX.
  if (text.empty() || ScanInt32(text, value) != text.size()) return std::nullopt;
  return value;
}

template <typename Char>
std::optional<double> ParseWholeNumber(std::basic_string_view<Char> text) {
  text = TrimAscii(text);
  double value = 0;
  if (text.empty() || ScanDouble(text, value) != text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::size_t ScanInteger(std::u16string_view text, int& value) {
  return ScanInt32(text, value);
}
std::size_t ScanInteger(std::string_view text, int& value) {
  return ScanInt32(text, value);
}
std::size_t ScanInteger64(std::u16string_view text, std::int64_t& value) {
  return ScanInt64(text, value);
}
std::size_t ScanInteger64(std::string_view text, std::int64_t& value) {
  return ScanInt64(text, value);
}
std::size_t ScanNumber(std::u16string_view text, double& value) {
  return ScanDouble(text, value);
}
std::size_t ScanNumber(std::string_view text, double& value) {
  return ScanDouble(text, value);
}
std::optional<int> ParseInteger(std::u16string_view text) {
  return ParseWholeInteger(text);
}
std::optional<int> ParseInteger(std::string_view text) {
  return ParseWholeInteger(text);
}
std::optional<double> ParseNumber(std::u16string_view text) {
  return ParseWholeNumber(text);
}
std::optional<double> ParseNumber(std::string_view text) {
  return ParseWholeNumber(text);
}

}  // namespace norlo::platform
