#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace norlo::search {

// Walks the words of UTF-8 text, giving each word's byte range in the text
// and its folded form (see TextFolding.h). Identifiers are one word each,
// joiners and all (see platform/IdentifierJoiners.h): "NORLO_E_BUSY" folds
// to "norlo_e_busy", "std::vector::insert" to itself. The search keeps page text as
// UTF-8, so offsets here are byte offsets. A folded word is cut at
// MaxTermBytes (at a character boundary): a run of letters that long is no
// word anyone types, and the cut keeps the dictionary bounded. Bytes that are
// not UTF-8 separate words.
class WordScanner {
 public:
  static constexpr std::size_t MaxTermBytes = 64;

  explicit WordScanner(std::string_view Text, std::size_t From = 0) : FText(Text), FPos(From) {}

  // Moves to the next word; false at the end of the text. Without Fold only
  // the word's range is found (Folded() is then empty), for walking to a
  // word by its number.
  bool Next(bool Fold = true);

  std::size_t Begin() const { return FBegin; }
  std::size_t End() const { return FEnd; }
  const std::string& Folded() const { return FFolded; }

 private:
  // The code point at At and its length in bytes (1 for a malformed byte,
  // which comes back as U+FFFD, a separator; 0 at the end, as code point 0).
  char32_t DecodeAt(std::size_t At, std::size_t& Length) const;
  // Whether the run of identifier leads at At reaches a word character.
  bool LeadsWord(std::size_t At) const;
  // The bytes of a joiner at At that a word character follows, or 0.
  std::size_t JoinerAt(std::size_t At) const;

  std::string_view FText;
  std::size_t FPos;
  std::size_t FBegin = 0;
  std::size_t FEnd = 0;
  std::string FFolded;
};

// The folded words of a text, in order (for queries and tests).
std::vector<std::string> FoldedWords(std::string_view Text);

}  // namespace norlo::search
