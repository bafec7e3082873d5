/*
 * Turns the number of a character reference into the one or two UTF-16 units that replace it in
 * the text.
 */
#include "html/reader/CharacterReference.h"

#include "platform/CodePages.h"

namespace norlo {

ReferenceChars ReferenceValueToChars(std::int64_t Value) {
  ReferenceChars R;
  R.Count = 1;
  if (Value == 9) {
    R.C[0] = u' ';
  } else if (Value < 32) {
    R.C[0] = u'?';
  } else if (Value >= 128 && Value <= 159) {
    R.C[0] =
        platform::SingleByteToUnicode(platform::kCodePageAnsi, static_cast<unsigned char>(Value));
  } else if (platform::IsSurrogate(static_cast<char32_t>(Value)) || Value > 0x10FFFF) {
    // A value that AddReferenceDigit held at its ceiling, 0x110000, ends here too.
    R.C[0] = u'\uFFFD';
  } else if (Value > 0xFFFF) {
    // For U+1F600, V is 0xF600; its upper bits 0x3D give 0xD83D and its low ten bits 0x200 give
    // 0xDE00.
    const auto V = static_cast<std::uint32_t>(Value - 0x10000);
    R.C[0] = static_cast<char16_t>(0xD800 + (V >> 10));
    R.C[1] = static_cast<char16_t>(0xDC00 + (V & 0x3FF));
    R.Count = 2;
  } else {
    R.C[0] = static_cast<char16_t>(Value);
  }
  return R;
}

}  // namespace norlo
