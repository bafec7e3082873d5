#pragma once
// Upper- and lower-casing of page text for text-transform, small capitals and
// case-insensitive search: ASCII and Latin-1 letters, one unit for one unit,
// so positions and source indexes stay aligned.

namespace norlo {

constexpr char16_t TextToUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

constexpr char16_t TextToLower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

}  // namespace norlo
