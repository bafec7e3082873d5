#include "ziplib/format/ZipNameMatch.h"

namespace norlo::zip {

char16_t FoldNameUnit(char16_t c) {
  if (c == u'/') return u'\\';
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<char16_t>(c - 0x20);
  switch (c) {
    case 0xFF:
      return 0x178;  // y diaeresis
    case 0x161:
      return 0x160;  // s caron
    case 0x153:
      return 0x152;  // oe
    case 0x17E:
      return 0x17D;  // z caron
    default:
      return c;
  }
}

bool NamesEqual(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldNameUnit(a[i]) != FoldNameUnit(b[i])) return false;
  return true;
}

uint32_t NameHash(std::u16string_view name) {
  uint32_t h = 0;
  for (const char16_t c : name) {
    h = (h << 4) + c;
    const uint32_t g = h & 0xF0000000u;
    if (g != 0) h = (h ^ (g >> 24)) & ~0xF0000000u;
  }
  return h;
}

}  // namespace norlo::zip
