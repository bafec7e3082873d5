/*
 * Folds and compares text by ASCII letter case for both 8-bit and 16-bit strings. Two templates do
 * the work: MapCase builds a converted copy, and Compare orders two views unit by unit. The public
 * overloads only choose the character type, so both widths follow the same rules.
 */
#include "platform/AsciiCase.h"

#include <algorithm>

namespace norlo::platform {

namespace {

template <typename Char>
std::basic_string<Char> MapCase(std::basic_string_view<Char> text, Char (*map)(Char)) {
  std::basic_string<Char> out(text);
  for (Char& c : out) c = map(c);
  return out;
}

// Views carry their length, so embedded nulls compare like other units. When one text is a prefix
// of the other, the shorter sorts first: "AB" comes before "abc".
template <typename Char>
int Compare(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Compare as unsigned code units so that the order does not depend on char's sign.
    using Unit = std::make_unsigned_t<Char>;
    const Unit x = static_cast<Unit>(AsciiToLower(a[i]));
    const Unit y = static_cast<Unit>(AsciiToLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// AsciiToLower is overloaded; this wrapper gives MapCase one function with a definite type to
// point to.
char16_t Lower16(char16_t c) {
  return AsciiToLower(c);
}
char16_t Upper16(char16_t c) {
  return AsciiToUpper(c);
}
char Lower8(char c) {
  return AsciiToLower(c);
}
char Upper8(char c) {
  return AsciiToUpper(c);
}

}  // namespace

std::u16string AsciiLowerCase(std::u16string_view text) {
  return MapCase(text, &Lower16);
}
std::u16string AsciiUpperCase(std::u16string_view text) {
  return MapCase(text, &Upper16);
}
std::string AsciiLowerCase(std::string_view text) {
  return MapCase(text, &Lower8);
}
std::string AsciiUpperCase(std::string_view text) {
  return MapCase(text, &Upper8);
}

bool AsciiEqualsIgnoreCase(std::u16string_view a, std::u16string_view b) {
  // Unequal lengths can never match, so the size test avoids the scan.
  return a.size() == b.size() && Compare(a, b) == 0;
}
bool AsciiEqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Compare(a, b) == 0;
}
int AsciiCompareIgnoreCase(std::u16string_view a, std::u16string_view b) {
  return Compare(a, b);
}
int AsciiCompareIgnoreCase(std::string_view a, std::string_view b) {
  return Compare(a, b);
}

bool AsciiStartsWithIgnoreCase(std::u16string_view text, std::u16string_view prefix) {
  // The size test must come first: substr would quietly shorten a text smaller than the prefix.
  return text.size() >= prefix.size() && Compare(text.substr(0, prefix.size()), prefix) == 0;
}
bool AsciiStartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Compare(text.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace norlo::platform
