/*
 * Equality folds case and slashes but the hash does not, so names that compare equal can hash
 * differently.
 */
#include "ziplib/format/ZipNameMatch.h"

namespace norlo::zip {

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
    // Keeps h below 2^28, so the next shift by four drops no bits.
    if (g != 0) h = (h ^ (g >> 24)) & ~0xF0000000u;
  }
  return h;
}

}  // namespace norlo::zip
