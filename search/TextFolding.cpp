#include "search/TextFolding.h"

#include <array>
#include <string_view>

#include "platform/CodePages.h"

namespace norlo::search {

namespace {

// Latin-1 Supplement and Latin Extended-A (U+00C0 to U+017F) folded to their
// base letters, lower case. Entries of more than one letter are ligatures.
// clang-format off
constexpr std::array<const char*, 0x180 - 0xC0> LatinFolds{
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00D0 (U+00D7 is the multiplication sign, not a letter)
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    // U+00E0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00F0 (U+00F7 is the division sign)
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    // U+0110
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    // U+0120
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    // U+0130
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    // U+0140
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    // U+0150
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    // U+0160
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    // U+0170
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};
// clang-format on

void AppendUtf8(char32_t C, std::string& Out) {
  char16_t Units[2];
  std::size_t Count = 1;
  if (C >= 0x10000) {
    Units[0] = static_cast<char16_t>(0xD800 + ((C - 0x10000) >> 10));
    Units[1] = static_cast<char16_t>(0xDC00 + ((C - 0x10000) & 0x3FF));
    Count = 2;
  } else {
    Units[0] = static_cast<char16_t>(C);
  }
  Out += platform::EncodeUtf8(std::u16string_view(Units, Count));
}

// Lower case outside the Latin table: Greek and Cyrillic capitals, which
// documentation uses for symbols and translated names.
char32_t LowerOutsideLatin(char32_t C) {
  if (C >= 0x391 && C <= 0x3A9 && C != 0x3A2) return C + 0x20;
  if (C >= 0x410 && C <= 0x42F) return C + 0x20;
  if (C >= 0x400 && C <= 0x40F) return C + 0x50;
  return C;
}

}  // namespace

bool IsWordCodePoint(char32_t C) {
  if (C < 0x80)
    return (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
  if (C < 0xC0) return C == 0xAA || C == 0xB5 || C == 0xBA;  // the letters among Latin-1's signs
  if (C == 0xD7 || C == 0xF7) return false;
  if (C >= 0x2000 && C <= 0x2BFF) return false;  // punctuation, symbols, arrows, shapes
  if (C >= 0x3000 && C <= 0x303F) return false;  // CJK punctuation
  if (C >= 0xD800 && C <= 0xDFFF) return false;  // a lone surrogate
  if (C >= 0xE000 && C <= 0xF8FF) return false;  // private use
  if (C >= 0xFE30 && C <= 0xFE4F) return false;  // CJK compatibility forms
  if (C >= 0xFF00 && C <= 0xFF0F) return false;  // full-width punctuation
  if (C >= 0xFFF0 && C <= 0xFFFF) return false;  // specials, U+FFFD among them
  return true;
}

void AppendFolded(char32_t C, std::string& Out) {
  if (C >= u'A' && C <= u'Z') {
    Out += static_cast<char>(C + 0x20);
  } else if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C >= 0xC0 && C < 0x180) {
    Out += LatinFolds[C - 0xC0];
  } else {
    AppendUtf8(LowerOutsideLatin(C), Out);
  }
}

}  // namespace norlo::search
