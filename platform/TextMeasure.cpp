#include "platform/TextMeasure.h"

#include <cstdint>

#include "platform/Arithmetic.h"
#include "platform/CodePages.h"

namespace norlo::platform {

namespace {

// Walks text character by character, calling visit(startUnit, units, width) with each
// character's full width (advance, letter spacing and justification share).
template <typename Visit>
void ForEachCharacter(const Font& font, std::u16string_view text, const TextSpacing& spacing,
                      Visit&& visit) {
  int breakIndex = spacing.breakIndex;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    char32_t cp = CodePointAt(text, i, &units);
    if (IsSurrogate(cp)) cp = 0xFFFD;
    std::int64_t width = std::int64_t(font.Advance(cp)) + spacing.charExtra;
    if (IsBreakCharacter(cp)) width += spacing.JustificationFor(breakIndex++);
    if (!visit(i, units, width)) return;
    i += units;
  }
}

}  // namespace

int TextSpacing::JustificationFor(int index) const {
  if (justifySpaces <= 0 || index < 0 || index >= justifySpaces) return 0;
  std::int64_t quotient = std::int64_t(justifyExtra) / justifySpaces;
  std::int64_t remainder = std::int64_t(justifyExtra) % justifySpaces;
  if (remainder < 0) {
    remainder += justifySpaces;
    quotient -= 1;
  }
  return SaturateToInt(quotient + (index < remainder ? 1 : 0));
}

int CountBreakCharacters(std::u16string_view text) {
  int count = 0;
  for (const char16_t c : text) count += IsBreakCharacter(c) ? 1 : 0;
  return count;
}

int TextExtent(const Font& font, std::u16string_view text, const TextSpacing& spacing) {
  std::int64_t total = 0;
  ForEachCharacter(font, text, spacing, [&](std::size_t, std::size_t, std::int64_t width) {
    total += width;
    return true;
  });
  return SaturateToInt(total);
}

TextFit FitText(const Font& font, std::u16string_view text, int maxWidth,
                const TextSpacing& spacing) {
  TextFit fit;
  if (maxWidth <= 0 || text.empty()) return fit;
  std::int64_t total = 0;
  ForEachCharacter(font, text, spacing, [&](std::size_t start, std::size_t units,
                                            std::int64_t width) {
    if (total + width > maxWidth) return false;
    total += width;
    fit.count = start + units;
    return true;
  });
  fit.extent = SaturateToInt(total);
  return fit;
}

std::vector<int> PartialExtents(const Font& font, std::u16string_view text,
                                const TextSpacing& spacing) {
  std::vector<int> extents(text.size(), 0);
  std::int64_t total = 0;
  ForEachCharacter(font, text, spacing, [&](std::size_t start, std::size_t units,
                                            std::int64_t width) {
    total += width;
    for (std::size_t k = 0; k < units; ++k) extents[start + k] = SaturateToInt(total);
    return true;
  });
  return extents;
}

std::vector<int> CharacterOffsets(const Font& font, std::u16string_view text,
                                  const TextSpacing& spacing) {
  std::vector<int> offsets(text.size(), 0);
  std::int64_t total = 0;
  ForEachCharacter(font, text, spacing, [&](std::size_t start, std::size_t units,
                                            std::int64_t width) {
    for (std::size_t k = 0; k < units; ++k) offsets[start + k] = SaturateToInt(total);
    total += width;
    return true;
  });
  return offsets;
}

}  // namespace norlo::platform
