#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "search/SearchIndex.h"

namespace norlo::search {

// The parts of identifiers, so that a word finds the identifiers it is part
// of: "insert" finds "std::vector::insert", "vector::insert" too, and "busy"
// finds "NORLO_E_BUSY". A part starts at the identifier's start, after each
// joiner and after each run of "_"; it runs to the identifier's end.

// Calls Found(Offset) for the start of every part of a folded word, the
// word's own start first ("std::vector::insert": 0, 5, 13).
template <class OnPart>
void ForEachPart(std::string_view Folded, OnPart Found) {
  Found(std::size_t{0});
  for (std::size_t K = 0; K < Folded.size(); ++K) {
    const char C = Folded[K];
    const bool Joins =
        C == '.' || C == '_' ||
        (K > 0 && ((Folded[K - 1] == ':' && C == ':') || (Folded[K - 1] == '-' && C == '>')));
    if (Joins && K + 1 < Folded.size() && Folded[K + 1] != '_' && Folded[K + 1] != ':')
      Found(K + 1);
  }
}

// Whether a part that starts with Term is Term as a whole part: it ends
// there, or a joiner or "_" follows.
bool EndsAPart(std::string_view Part, std::size_t TermBytes);

// Whether a folded word is Term (Prefix: starts with it), or has a part
// that is (starts with) it.
bool WordMatches(std::string_view Word, std::string_view Term, bool Prefix);

// The parts of a list of folded names (the dictionary's words, the symbols'
// names), sorted, for finding the identifiers that hold a word as a part.
class IdentifierParts {
 public:
  // Past this many identifiers a word finds the first ones only.
  static constexpr std::size_t MaxFound = 4096;

  // The names must outlive the table.
  explicit IdentifierParts(std::vector<std::string_view> Names);
  // Over the index's dictionary: names are word numbers.
  explicit IdentifierParts(const SearchIndex& Index);

  // The numbers of the names with more than one part that have a part that
  // is Term, or with Prefix that starts with Term; sorted.
  std::vector<std::uint32_t> Find(std::string_view Term, bool Prefix) const;

 private:
  struct Part {
    std::uint32_t Name = 0;
    std::uint32_t Offset = 0;
  };
  std::string_view Text(const Part& P) const { return FNames[P.Name].substr(P.Offset); }

  std::vector<std::string_view> FNames;
  std::vector<Part> FParts;  // by their text
};

}  // namespace norlo::search
