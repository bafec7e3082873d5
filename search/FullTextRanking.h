#pragma once

#include <cstdint>
#include <vector>

#include "search/IdentifierParts.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

namespace norlo::search {

// Ranks the pages that hold every part of a query by Okapi BM25 (k1 1.2,
// b 0.75), a phrase counting as one term with its own page frequency. A
// single word also finds the identifiers it is a part of ("insert" in
// "std::vector::insert"); a phrase holds whole words only.
// Work grows with the postings of the query's words and, for phrases, with
// the words of the pages that hold all of the phrase's words.
class FullTextRanking {
 public:
  struct Ranked {
    std::uint32_t Page = 0;
    double Score = 0;
    // Where the page shows the query best, in page words: the occurrence of
    // the rarest part that lies closest to occurrences of all other parts.
    std::uint32_t HitWord = 0;
    std::uint32_t HitLength = 1;  // its length in words
  };

  // Both must outlive the ranking.
  FullTextRanking(const SearchIndex& Index, const IdentifierParts& Parts)
      : FIndex(Index), FParts(Parts) {}

  std::vector<Ranked> Rank(const SearchQuery& Query, std::size_t MaxPages) const;

 private:
  // A part resolved against the dictionary: a word-number range per term.
  struct ResolvedPart {
    std::vector<SearchIndex::TermRange> Ranges;
    // A single word's identifiers outside its range, sorted.
    std::vector<std::uint32_t> Identifiers;
    std::vector<std::uint32_t> Pages;   // sorted
    std::vector<std::uint32_t> Counts;  // per entry of Pages
  };

  bool Resolve(const QueryPart& Part, ResolvedPart& Out) const;
  void CollectPages(SearchIndex::TermRange Range, const std::vector<std::uint32_t>& Identifiers,
                    std::vector<std::uint32_t>& Pages, std::vector<std::uint32_t>& Counts) const;
  void CountPhrase(ResolvedPart& Part) const;
  // Where the part matches in the page's words, in order (at most MaxPositions).
  std::vector<std::uint32_t> Positions(const ResolvedPart& Part, std::uint32_t Page) const;
  void PlaceHit(const std::vector<ResolvedPart>& Parts, std::size_t Rarest, Ranked& R) const;

  const SearchIndex& FIndex;
  const IdentifierParts& FParts;
};

}  // namespace norlo::search
