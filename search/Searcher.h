#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "search/EntryMatcher.h"
#include "search/FullTextRanking.h"
#include "search/SearchHit.h"
#include "search/SearchIndex.h"
#include "search/SymbolIndex.h"

namespace norlo::search {

// Answers queries against one finished index: the API symbols a one-word
// query names first, then matching titles and headings, then the pages
// whose text holds every part of the query, best first. A page already
// listed is not listed again, and the archive's own index and navigation
// pages are never listed.
class Searcher {
 public:
  struct Limits {
    std::size_t MaxSymbolHits = 20;
    std::size_t MaxEntryHits = 20;
    std::size_t MaxTextHits = 50;
  };

  // The index must outlive the searcher and stay unchanged.
  explicit Searcher(const SearchIndex& Index);

  std::vector<SearchHit> Search(std::string_view Utf8Query) const;
  std::vector<SearchHit> Search(std::string_view Utf8Query, const Limits& Caps) const;

  const SymbolIndex& Symbols() const { return FSymbols; }

 private:
  // A hit at the first of a symbol's places (not empty), with the others as topics.
  SearchHit SymbolHit(const std::vector<SymbolIndex::Place>& Places,
                      const SearchQuery& Query) const;
  SearchHit EntryHit(const EntryMatcher::Match& M, const SearchQuery& Query) const;
  SearchHit TextHit(const FullTextRanking::Ranked& R, const SearchQuery& Query) const;
  // Title, heading and anchor of the place at byte offset At of a page.
  void Place(SearchHit& Hit, std::uint32_t Page, std::size_t At) const;

  const SearchIndex& FIndex;
  IdentifierParts FParts;
  SymbolIndex FSymbols;
  EntryMatcher FEntries;
  FullTextRanking FRanking;
  std::set<std::u16string> FLeftOut;  // the archive's index and navigation pages
};

}  // namespace norlo::search
