/*
 * Derives all metrics from the requested height by integer arithmetic, so that layouts come out
 * the same on any machine. The constructor fixes the cell height and the character height once;
 * Advance64 later uses only the character height and whether the code point is wide.
 */
#include "platform/headless/HeadlessFont.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace norlo::platform::headless {

namespace {

bool IsSymbolFace(std::u16string_view face) {
  return AsciiEqualsIgnoreCase(face, u"Symbol") || AsciiEqualsIgnoreCase(face, u"Wingdings") ||
         AsciiEqualsIgnoreCase(face, u"Webdings");
}

}  // namespace

HeadlessFont::HeadlessFont(const FontDescription& description, std::u16string face)
    : description_(description) {
  // Heights beyond any screen font are clamped so the formula cannot overflow.
  const int h = std::clamp(description.height, -100000, 100000);
  int cell = 20;
  int em = 16;
  // A negative height gives the character height, a positive one the cell height. For example, -10
  // gives em 10 and cell 12, and 12 gives em 10 and cell 12 as well.
  if (h < 0) {
    em = -h;
    cell = em + em / 4;
  } else if (h > 0) {
    cell = h;
    em = h - h / 5;
  }
  characterHeight_ = em;
  metrics_.height = cell;
  metrics_.internalLeading = cell - em;
  // Adding 5 rounds to the nearest pixel: cell 12 gives 101 / 10 = 10. The descent takes the rest,
  // 2, so the two add up to the cell height.
  metrics_.ascent = (8 * cell + 5) / 10;
  metrics_.descent = cell - metrics_.ascent;
  metrics_.externalLeading = 0;
  // An em of 1 halves to 0, and the lower bound keeps such characters from having no width.
  metrics_.aveCharWidth = std::max(1, em / 2);
  metrics_.maxCharWidth = std::max(1, em);
  metrics_.overhang = 0;
  metrics_.weight = description.weight;
  // The face is tested first, so a symbol face overrides whatever character set was asked for.
  if (IsSymbolFace(face)) {
    metrics_.charset = charset::kSymbol;
  } else if (description.charset == charset::kDefault) {
    metrics_.charset = charset::kAnsi;
  } else {
    metrics_.charset = description.charset;
  }
  metrics_.family = std::move(face);
}

bool HeadlessFont::IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || c > 0xFFFF;
}

std::int32_t HeadlessFont::Advance64(char32_t codePoint) const {
  return kSubpixels * (IsWideCharacter(codePoint) ? std::max(1, characterHeight_)
                                                  : std::max(1, characterHeight_ / 2));
}

}  // namespace norlo::platform::headless
