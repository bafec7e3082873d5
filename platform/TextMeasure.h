#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Arithmetic.h"
#include "platform/CodePages.h"
#include "platform/Font.h"

namespace norlo::platform {

// Text measurement over a font's advances, shared by every backend so that measuring,
// painting, hit tests and caret placement agree to the pixel.
//
// Units: positions and counts are UTF-16 code units, but a surrogate pair is measured
// as one character (its code point's advance, one character extra, never split by a
// fit). An unpaired surrogate is measured as U+FFFD.
//
// Width of a character = Advance64(code point) + 64 * charExtra, plus 64 times its share
// of the justification when it is a break character (U+0020 or U+00A0), in sixty-fourths
// of a pixel. Widths add up exactly from the start of the text measured, and a
// character's pixel edges are its exact edges rounded: a character ending at 6.5 px ends
// at pixel 7, the next one, ending at 13, at 13. A text's extent is its exact width
// rounded; a fit keeps what fits exactly. So the text of a run measured from the run's
// start gives one placement to measuring, painting and queries alike.
//
// Justification spreads `extra` pixels over `spaces` break characters of a line: each
// gets extra div spaces, and the first extra mod spaces of them one more (for a negative
// extra the quotient rounds down and the remainder is still 0..spaces-1). Break
// characters are numbered through the line from 0; a piece of a line that does not start
// at the line's start passes the number of break characters before it in
// `breakIndex`, so that measuring piece by piece gives the same result as measuring the
// whole line.
struct TextSpacing {
  int charExtra = 0;      // letter spacing after every character
  int justifyExtra = 0;   // pixels to spread
  int justifySpaces = 0;  // break characters of the whole line (0: no justification)
  int breakIndex = 0;     // break characters of the line before this text

  // The justification pixels that break character number `index` (0-based) receives.
  int JustificationFor(int index) const;
};

constexpr bool IsBreakCharacter(char32_t c) {
  return c == 0x20 || c == 0xA0;
}

// A font class nothing derives from: measuring through it calls its Advance directly
// (inlined where it can be) instead of through the virtual call, one per character.
template <typename F>
concept FinalFont = std::derived_from<F, Font> && std::is_final_v<F>;

namespace detail {

// Walks text character by character, calling visit(startUnit, units, width, end64) with
// each character's width in pixels (between its rounded edges; advance, letter spacing
// and justification share) and its exact right edge in sixty-fourths.
template <typename F, typename Visit>
void ForEachCharacter(const F& font, std::u16string_view text, const TextSpacing& spacing,
                      Visit&& visit) {
  int breakIndex = spacing.breakIndex;
  std::int64_t edge64 = 0;
  std::int64_t edge = 0;  // edge64 rounded
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    char32_t cp = text[i];
    if (IsSurrogate(cp)) {
      cp = CodePointAt(text, i, &units);
      if (IsSurrogate(cp)) cp = 0xFFFD;
    }
    std::int64_t pixels = spacing.charExtra;
    // Only a justified line widens its break characters.
    if (spacing.justifySpaces > 0 && IsBreakCharacter(cp))
      pixels += spacing.JustificationFor(breakIndex++);
    const std::int64_t end64 = edge64 + font.Advance64(cp) + pixels * kSubpixels;
    const std::int64_t end = RoundSubpixels(end64);
    if (!visit(i, units, end - edge, end64)) return;
    edge64 = end64;
    edge = end;
    i += units;
  }
}

}  // namespace detail

// Number of break characters in text.
int CountBreakCharacters(std::u16string_view text);

// The result of a fit: `count` code units of the text's start fit into the width, whose
// width is `extent`.
struct TextFit {
  std::size_t count = 0;
  int extent = 0;
};

namespace detail {

template <typename F>
int Extent(const F& font, std::u16string_view text, const TextSpacing& spacing) {
  std::int64_t total = 0;
  ForEachCharacter(font, text, spacing,
                   [&](std::size_t, std::size_t, std::int64_t width, std::int64_t) {
                     total += width;
                     return true;
                   });
  return SaturateToInt(total);
}

template <typename F>
TextFit Fit(const F& font, std::u16string_view text, int maxWidth, const TextSpacing& spacing) {
  TextFit fit;
  if (maxWidth <= 0 || text.empty()) return fit;
  std::int64_t total = 0;
  const std::int64_t max64 = std::int64_t(maxWidth) * kSubpixels;
  ForEachCharacter(
      font, text, spacing,
      [&](std::size_t start, std::size_t units, std::int64_t width, std::int64_t end64) {
        if (end64 > max64) return false;
        total += width;
        fit.count = start + units;
        return true;
      });
  fit.extent = SaturateToInt(total);
  return fit;
}

}  // namespace detail

// Width of the whole text. 64-bit internally, saturated to the int range.
int TextExtent(const Font& font, std::u16string_view text, const TextSpacing& spacing = {});
template <FinalFont F>
int TextExtent(const F& font, std::u16string_view text, const TextSpacing& spacing = {}) {
  return detail::Extent(font, text, spacing);
}

// The width of the whole text rounded up to a whole pixel, not to the nearest: the room
// the text needs to fit, for a box sized by its content (a fit keeps what fits exactly).
template <FinalFont F>
int TextExtentRoundedUp(const F& font, std::u16string_view text, const TextSpacing& spacing = {}) {
  std::int64_t end64 = 0;
  detail::ForEachCharacter(font, text, spacing,
                           [&](std::size_t, std::size_t, std::int64_t, std::int64_t end) {
                             end64 = end;
                             return true;
                           });
  return SaturateToInt((end64 + kSubpixels - 1) >> 6);
}

// The width of the text's first `split` code units and of the whole text, in one walk
// (a line's width without its trailing spaces, and with them).
struct TextExtents {
  int head = 0;
  int total = 0;
};
template <FinalFont F>
TextExtents TextExtentSplit(const F& font, std::u16string_view text, std::size_t split,
                            const TextSpacing& spacing = {}) {
  std::int64_t total = 0, head = 0;
  detail::ForEachCharacter(font, text, spacing,
                           [&](std::size_t start, std::size_t, std::int64_t width, std::int64_t) {
                             if (start < split) head += width;
                             total += width;
                             return true;
                           });
  return TextExtents{SaturateToInt(head), SaturateToInt(total)};
}

// The largest prefix whose exact width is at most maxWidth. A zero or negative width, or an
// empty text, gives {0, 0} at once. A surrogate pair is kept whole.
TextFit FitText(const Font& font, std::u16string_view text, int maxWidth,
                const TextSpacing& spacing = {});
template <FinalFont F>
TextFit FitText(const F& font, std::u16string_view text, int maxWidth,
                const TextSpacing& spacing = {}) {
  return detail::Fit(font, text, maxWidth, spacing);
}

// The width of every prefix: element i is the width of text[0..i] (both units of a
// surrogate pair carry the width up to the end of the pair). Same size as text.
std::vector<int> PartialExtents(const Font& font, std::u16string_view text,
                                const TextSpacing& spacing = {});

// The left edge of every character, as painting places them: element i is the x offset
// of the character that starts at unit i (the low half of a pair repeats its high half's
// offset). Same size as text.
std::vector<int> CharacterOffsets(const Font& font, std::u16string_view text,
                                  const TextSpacing& spacing = {});

}  // namespace norlo::platform
