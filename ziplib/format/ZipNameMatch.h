// How member names are compared: without regard to case (upper-cased by the
// ANSI page's rules) and with "/" and "\" taken as equal. The directory index
// and the compression library use the same rule, so a name the directory
// finds is a name the library extracts.
#pragma once

#include <cstdint>
#include <string_view>

namespace norlo::zip {

// Upper case of one UTF-16 unit by the Windows-1252 rules (ASCII, Latin-1
// letters, and the few letters of 0x80-0x9F); "/" becomes "\". Inline: the
// directory index folds every unit of every name.
inline char16_t FoldNameUnit(char16_t c) {
  if (c == u'/') return u'\\';
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  switch (c) {
    case 0xFF: return 0x178;   // y diaeresis
    case 0x161: return 0x160;  // s caron
    case 0x153: return 0x152;  // oe
    case 0x17E: return 0x17D;  // z caron
    default: return c;
  }
}

bool NamesEqual(std::u16string_view a, std::u16string_view b);

// ELF hash over UTF-16 code units; case-sensitive.
uint32_t NameHash(std::u16string_view name);

}  // namespace norlo::zip
