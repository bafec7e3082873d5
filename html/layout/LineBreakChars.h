#pragma once
// The character classes line breaking asks about.

#include "html/layout/Section.h"

namespace norlo {

inline bool IsHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
// Wide characters may break between any two of them; the high half of a
// surrogate pair never counts, so a pair is never parted.
inline bool IsWide(char16_t c) {
  return c >= 0x3000 && !IsHighSurrogate(c);
}
inline bool IsPlaceholder(char16_t c) {
  return c == kControlChar || c == kObjectChar || c == kBreakChar;
}

}  // namespace norlo
