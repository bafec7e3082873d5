#pragma once

#include <string>

namespace norlo {

// Japanese pages written in ISO-2022-JP or EUC-JP are turned into Shift_JIS
// codes, one code per 16-bit character, so that the Japanese character set
// can draw them.

// True when the text switches to double-byte JIS (ESC $ @ or ESC $ B) and,
// after the later such switch, back to single-byte (ESC ( J or ESC ( B).
bool LooksLikeJis(const std::u16string& Text);

// ISO-2022-JP to Shift_JIS codes; the escape sequences are removed.
std::u16string ShiftJisFromJis(const std::u16string& Text);

// EUC-JP to Shift_JIS codes, in place; the text keeps its length.
void ShiftJisFromEuc(std::u16string& Text);

}  // namespace norlo
