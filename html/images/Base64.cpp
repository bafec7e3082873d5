/*
 * Converts between bytes and Base64 text by regrouping bits, three bytes to four sextets. Both
 * directions work on whole groups first and then treat a short last group separately. Decoding
 * gives either the complete result or nullopt, never a part.
 */
#include "html/images/Base64.h"

#include <cstdint>

namespace norlo {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char C) {
  if (C >= 'A' && C <= 'Z') return C - 'A';
  if (C >= 'a' && C <= 'z') return C - 'a' + 26;
  if (C >= '0' && C <= '9') return C - '0' + 52;
  if (C == '+') return 62;
  if (C == '/') return 63;
  return -1;
}

bool IsXmlBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

}  // namespace

std::optional<std::string> DecodeBase64(std::string_view Text) {
  std::string Out;
  Out.reserve(Text.size() / 4 * 3);
  std::uint32_t Bits = 0;
  int Count = 0;  // sextets in Bits
  int Padding = 0;
  for (const char C : Text) {
    if (IsXmlBlank(C)) continue;
    if (C == '=') {
      ++Padding;
      continue;
    }
    const int Sextet = SextetOf(C);
    // Once padding has been seen, only blanks and more padding may follow.
    if (Sextet < 0 || Padding > 0) return std::nullopt;
    Bits = (Bits << 6) | std::uint32_t(Sextet);
    if (++Count == 4) {
      Out.push_back(char((Bits >> 16) & 0xFF));
      Out.push_back(char((Bits >> 8) & 0xFF));
      Out.push_back(char(Bits & 0xFF));
      Bits = 0;
      Count = 0;
    }
  }
  // A last group of two or three sextets holds one or two bytes; padding, when
  // written, fills the group to four.
  if (Count == 1 || Padding > 2 || (Padding > 0 && Count + Padding != 4)) return std::nullopt;
  // Two sextets hold 12 bits, of which the low 4 are dropped: "TQ==" gives 19 and 16, so Bits is
  // 1232, and 1232 >> 4 is 77, "M". A lone sextet was refused above, as 6 bits make no byte.
  if (Count == 2) Out.push_back(char((Bits >> 4) & 0xFF));
  if (Count == 3) {
    Out.push_back(char((Bits >> 10) & 0xFF));
    Out.push_back(char((Bits >> 2) & 0xFF));
  }
  return Out;
}

std::string EncodeBase64(std::string_view Bytes) {
  std::string Out;
  Out.reserve((Bytes.size() + 2) / 3 * 4);
  std::size_t I = 0;
  for (; I + 3 <= Bytes.size(); I += 3) {
    // The cast to uint8_t comes first because a plain char may be negative, and its sign bits
    // would spill over the whole group.
    const std::uint32_t Group = std::uint32_t(std::uint8_t(Bytes[I])) << 16 |
                                std::uint32_t(std::uint8_t(Bytes[I + 1])) << 8 |
                                std::uint8_t(Bytes[I + 2]);
    for (int Shift = 18; Shift >= 0; Shift -= 6) Out.push_back(kAlphabet[(Group >> Shift) & 63]);
  }
  const std::size_t Left = Bytes.size() - I;
  if (Left > 0) {
    std::uint32_t Group = std::uint32_t(std::uint8_t(Bytes[I])) << 16;
    if (Left == 2) Group |= std::uint32_t(std::uint8_t(Bytes[I + 1])) << 8;
    Out.push_back(kAlphabet[(Group >> 18) & 63]);
    Out.push_back(kAlphabet[(Group >> 12) & 63]);
    // One byte left gives two characters and "=="; two bytes give three characters and "=".
    Out.push_back(Left == 2 ? kAlphabet[(Group >> 6) & 63] : '=');
    Out.push_back('=');
  }
  return Out;
}

}  // namespace norlo
