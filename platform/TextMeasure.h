#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/Font.h"

namespace norlo::platform {

// Text measurement over a font's integer advances, shared by every backend so that
// measuring, painting, hit tests and caret placement agree to the pixel.
//
// Units: positions and counts are UTF-16 code units, but a surrogate pair is measured
// as one character (its code point's advance, one character extra, never split by a
// fit). An unpaired surrogate is measured as U+FFFD.
//
// Width of a character = Advance(code point) + charExtra, plus its share of the
// justification when it is a break character (U+0020 or U+00A0).
//
// Justification spreads `extra` pixels over `spaces` break characters of a line: each
// gets extra div spaces, and the first extra mod spaces of them one more (for a negative
// extra the quotient rounds down and the remainder is still 0..spaces-1). Break
// characters are numbered through the line from 0; a piece of a line that does not start
// at the line's start passes the number of break characters before it in
// `breakIndex`, so that measuring piece by piece gives the same result as measuring the
// whole line.
struct TextSpacing {
  int charExtra = 0;       // letter spacing after every character
  int justifyExtra = 0;    // pixels to spread
  int justifySpaces = 0;   // break characters of the whole line (0: no justification)
  int breakIndex = 0;      // break characters of the line before this text

  // The justification pixels that break character number `index` (0-based) receives.
  int JustificationFor(int index) const;
};

constexpr bool IsBreakCharacter(char32_t c) { return c == 0x20 || c == 0xA0; }

// Number of break characters in text.
int CountBreakCharacters(std::u16string_view text);

// Width of the whole text. 64-bit internally, saturated to the int range.
int TextExtent(const Font& font, std::u16string_view text, const TextSpacing& spacing = {});

// The result of a fit: `count` code units of the text's start fit into the width, whose
// width is `extent`.
struct TextFit {
  std::size_t count = 0;
  int extent = 0;
};

// The largest prefix whose width is at most maxWidth. A zero or negative width, or an
// empty text, gives {0, 0} at once. A surrogate pair is kept whole.
TextFit FitText(const Font& font, std::u16string_view text, int maxWidth,
                const TextSpacing& spacing = {});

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
