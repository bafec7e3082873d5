/*
 * Measures text by walking its characters in detail::ForEachCharacter and summing their pixel
 * widths in 64 bits, saturating only when an int is stored. These versions take any Font and share
 * their templates with the final font classes.
 */
#include "platform/TextMeasure.h"

#include <cstdint>

#include "platform/Arithmetic.h"

namespace norlo::platform {

int TextSpacing::JustificationFor(int index) const {
  if (justifySpaces <= 0 || index < 0 || index >= justifySpaces) return 0;
  std::int64_t quotient = std::int64_t(justifyExtra) / justifySpaces;
  std::int64_t remainder = std::int64_t(justifyExtra) % justifySpaces;
  // Division truncates toward zero: -5 over 3 gives quotient -1, remainder -2. Adjusted to -2 and
  // 1, the shares are -1, -2, -2, which add up to -5.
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
  return detail::Extent(font, text, spacing);
}

TextFit FitText(const Font& font, std::u16string_view text, int maxWidth,
                const TextSpacing& spacing) {
  return detail::Fit(font, text, maxWidth, spacing);
}

std::vector<int> PartialExtents(const Font& font, std::u16string_view text,
                                const TextSpacing& spacing) {
  std::vector<int> extents(text.size(), 0);
  std::int64_t total = 0;
  detail::ForEachCharacter(
      font, text, spacing,
      [&](std::size_t start, std::size_t units, std::int64_t width, std::int64_t) {
        // Added before storing, for right edges: widths 7 and 6 give 7, 13.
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
  detail::ForEachCharacter(
      font, text, spacing,
      [&](std::size_t start, std::size_t units, std::int64_t width, std::int64_t) {
        // Stored before adding, for left edges: the same widths give 0, 7.
        for (std::size_t k = 0; k < units; ++k) offsets[start + k] = SaturateToInt(total);
        total += width;
        return true;
      });
  return offsets;
}

}  // namespace norlo::platform
