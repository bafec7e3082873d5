#include "html/reader/JapaneseText.h"

#include <string_view>

#include "platform/FindCodeUnit.h"

namespace norlo {

namespace {

constexpr char16_t Esc = 0x1B;

// The JIS X 0208 row/cell pair (7-bit each) as a Shift_JIS pair.
void JisPairToShiftJis(char16_t J1, char16_t J2, char16_t& S1, char16_t& S2) {
  S1 = static_cast<char16_t>((J1 + 1) / 2 + (J1 <= 0x5E ? 112 : 176));
  if (J1 % 2 == 0)
    S2 = static_cast<char16_t>(J2 + 126);
  else
    S2 = static_cast<char16_t>(J2 + 31 + (J2 >= 96 ? 1 : 0));
}

constexpr char16_t Low7(char16_t C) {
  return static_cast<char16_t>(C & 0x7F);
}

}  // namespace

bool LooksLikeJis(const std::u16string& Text) {
  const std::u16string_view View(Text);
  // Every sequence looked for starts with ESC, which nearly no page holds.
  if (platform::FindCodeUnit(View, Esc) == std::u16string_view::npos) return false;
  std::size_t Later = std::u16string_view::npos;
  for (std::u16string_view Into : {u"\x1B$@", u"\x1B$B"}) {
    const std::size_t At = View.find(Into);
    if (At != std::u16string_view::npos && (Later == std::u16string_view::npos || At > Later))
      Later = At;
  }
  if (Later == std::u16string_view::npos) return false;
  const std::u16string_view Rest = View.substr(Later + 3);
  return Rest.find(u"\x1B(J") != std::u16string_view::npos ||
         Rest.find(u"\x1B(B") != std::u16string_view::npos;
}

std::u16string ShiftJisFromJis(const std::u16string& Text) {
  std::u16string Out;
  Out.reserve(Text.size());
  bool DoubleByte = false;
  std::size_t I = 0;
  const std::size_t N = Text.size();
  while (I < N) {
    // An escape sequence needs two characters after the ESC.
    if (Text[I] == Esc && I + 2 < N) {
      const char16_t A = Text[I + 1];
      const char16_t B = Text[I + 2];
      if (A == u'(' && (B == u'B' || B == u'J')) {
        DoubleByte = false;
        I += 3;
        continue;
      }
      if (A == u'$' && (B == u'@' || B == u'B')) {
        DoubleByte = true;
        I += 3;
        continue;
      }
    }
    if (DoubleByte && I + 1 < N && Text[I + 1] != Esc) {
      char16_t S1 = 0;
      char16_t S2 = 0;
      JisPairToShiftJis(Low7(Text[I]), Low7(Text[I + 1]), S1, S2);
      Out += S1;
      Out += S2;
      I += 2;
      continue;
    }
    // Single-byte state, or a double-byte character cut short by the end of
    // the text or by the next escape: copied as seven bits.
    Out += Low7(Text[I]);
    ++I;
  }
  return Out;
}

void ShiftJisFromEuc(std::u16string& Text) {
  const std::size_t N = Text.size();
  std::size_t I = 0;
  while (I < N) {
    if (Text[I] > 160 && I + 1 < N && Text[I + 1] > 160) {
      JisPairToShiftJis(Low7(Text[I]), Low7(Text[I + 1]), Text[I], Text[I + 1]);
      I += 2;
    } else {
      // Characters up to 160, and a lead character without its partner,
      // stay as they are.
      ++I;
    }
  }
}

}  // namespace norlo
