/*
 * Steps through UTF-8 text one word at a time: Decode reads the code point at FPos, and Next skips
 * separators, then runs on to the following separator while it collects the folded form.
 */
#include "search/WordScanner.h"

#include "search/TextFolding.h"

namespace norlo::search {

char32_t WordScanner::Decode(std::size_t& Length) const {
  const auto Byte = [this](std::size_t At) { return static_cast<unsigned char>(FText[At]); };
  const unsigned char Lead = Byte(FPos);
  Length = 1;
  if (Lead < 0x80) return Lead;
  std::size_t Need = 0;
  char32_t C = 0;
  // 0xC0 and 0xC1 could only begin overlong forms, so they are left out here and two-byte
  // characters need no later check.
  if (Lead >= 0xC2 && Lead <= 0xDF) {
    Need = 1;
    C = Lead & 0x1F;
  } else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Need = 2;
    C = Lead & 0x0F;
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Need = 3;
    C = Lead & 0x07;
  } else {
    return 0xFFFD;
  }
  if (FPos + Need >= FText.size()) return 0xFFFD;
  for (std::size_t K = 1; K <= Need; ++K) {
    const unsigned char Next = Byte(FPos + K);
    if ((Next & 0xC0) != 0x80) return 0xFFFD;
    C = (C << 6) | (Next & 0x3F);
  }
  // Overlong forms and values past U+10FFFF are not characters either.
  if ((Need == 2 && C < 0x800) || (Need == 3 && (C < 0x10000 || C > 0x10FFFF))) return 0xFFFD;
  // Set only on success, so that a malformed sequence is passed one byte at a time.
  Length = Need + 1;
  return C;
}

bool WordScanner::Next(bool Fold) {
  FFolded.clear();
  std::size_t Length = 0;
  while (FPos < FText.size()) {
    if (IsWordCodePoint(Decode(Length))) break;
    FPos += Length;
  }
  if (FPos >= FText.size()) return false;
  FBegin = FPos;
  bool Full = !Fold;
  while (FPos < FText.size()) {
    const char32_t C = Decode(Length);
    if (!IsWordCodePoint(C)) break;
    if (!Full) {
      const std::size_t Before = FFolded.size();
      AppendFolded(C, FFolded);
      // With 63 bytes held, a two-byte letter makes 65 and is taken back. Full then keeps a later
      // one-byte letter from slipping in, while the word's range still runs to its real end.
      if (FFolded.size() > MaxTermBytes) {
        FFolded.resize(Before);  // whole characters only
        Full = true;
      }
    }
    FPos += Length;
  }
  FEnd = FPos;
  return true;
}

std::vector<std::string> FoldedWords(std::string_view Text) {
  std::vector<std::string> Words;
  WordScanner Scanner(Text);
  while (Scanner.Next()) Words.push_back(Scanner.Folded());
  return Words;
}

}  // namespace norlo::search
