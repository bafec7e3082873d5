/*
 * Splits UTF-8 text into words for the search, one per call of Next, which skips separators, marks
 * where the word begins, and then consumes word characters, underscores and joiners until
 * something else comes. Decisions rest on DecodeAt, which turns malformed bytes into U+FFFD, so
 * bad input splits words instead of stopping the scan. FPos carries the position from one call to
 * the next, while FBegin, FEnd and FFolded describe the last word found and are overwritten by the
 * next one.
 */
#include "search/WordScanner.h"

#include "platform/IdentifierJoiners.h"
#include "search/TextFolding.h"

namespace norlo::search {

char32_t WordScanner::DecodeAt(std::size_t At, std::size_t& Length) const {
  Length = 0;
  if (At >= FText.size()) return 0;
  const auto Byte = [this](std::size_t K) { return static_cast<unsigned char>(FText[K]); };
  const unsigned char Lead = Byte(At);
  Length = 1;
  if (Lead < 0x80) return Lead;
  std::size_t Need = 0;
  char32_t C = 0;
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
  // A sequence cut off by the end of the text is malformed too. Length is still 1 on each of these
  // early returns, so the caller steps one byte and picks up again at the next valid character.
  if (At + Need >= FText.size()) return 0xFFFD;
  for (std::size_t K = 1; K <= Need; ++K) {
    const unsigned char Next = Byte(At + K);
    if ((Next & 0xC0) != 0x80) return 0xFFFD;
    C = (C << 6) | (Next & 0x3F);
  }
  // Overlong forms and values past U+10FFFF are not characters either.
  if ((Need == 2 && C < 0x800) || (Need == 3 && (C < 0x10000 || C > 0x10FFFF))) return 0xFFFD;
  Length = Need + 1;
  return C;
}

bool WordScanner::LeadsWord(std::size_t At) const {
  // The leads are one byte each; their run must reach a word character.
  std::size_t Length = 0;
  while (At < FText.size() && platform::IsIdentifierLead(static_cast<unsigned char>(FText[At])))
    ++At;
  return IsWordCodePoint(DecodeAt(At, Length));
}

// Asking for a word character after the joiner keeps closing punctuation out of the word: a joiner
// at the end of the text gives 0.
std::size_t WordScanner::JoinerAt(std::size_t At) const {
  std::size_t First = 0, Second = 0;
  const char32_t C = DecodeAt(At, First);
  const char32_t Next = DecodeAt(At + First, Second);
  const auto Joiner = static_cast<std::size_t>(platform::JoinerLength(C, Next));
  if (Joiner == 0) return 0;
  std::size_t After = 0;
  return IsWordCodePoint(DecodeAt(At + Joiner, After)) ? Joiner : 0;
}

bool WordScanner::Next(bool Fold) {
  FFolded.clear();
  // FEnd is still 0 before the first word, so the FPos > 0 test keeps a lead at the very start of
  // the text from counting as one inside a word.
  std::size_t Length = 0;
  // Where the last word ended, a lead sits straight after a word character.
  bool AfterWordCharacter = FPos > 0 && FPos == FEnd;
  while (FPos < FText.size()) {
    const char32_t C = DecodeAt(FPos, Length);
    if (IsWordCodePoint(C)) break;
    // A lead straight after a word character ("user@host") leads nothing.
    if (platform::IsIdentifierLead(C) && !AfterWordCharacter && LeadsWord(FPos)) break;
    AfterWordCharacter = false;
    FPos += Length;
  }
  if (FPos >= FText.size()) return false;
  FBegin = FPos;
  bool Full = !Fold;
  const auto Take = [&](char32_t C) {
    if (!Full) {
      const std::size_t Before = FFolded.size();
      AppendFolded(C, FFolded);
      // One character can fold to two bytes: with 63 bytes held, "ß" would make 65, so it is taken
      // back and Full stops later, shorter characters from slipping in. FPos moves on regardless,
      // so End() covers the whole word.
      if (FFolded.size() > MaxTermBytes) {
        FFolded.resize(Before);  // whole characters only
        Full = true;
      }
    }
  };
  while (FPos < FText.size()) {
    const char32_t C = DecodeAt(FPos, Length);
    const bool Leading = FPos == FBegin && platform::IsIdentifierLead(C);
    if (IsWordCodePoint(C) || platform::IsIdentifierUnderscore(C) || Leading) {
      Take(C);
      FPos += Length;
      continue;
    }
    const std::size_t Joiner = JoinerAt(FPos);
    if (Joiner == 0) break;
    for (std::size_t K = 0; K < Joiner; ++K) Take(static_cast<unsigned char>(FText[FPos + K]));
    FPos += Joiner;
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
