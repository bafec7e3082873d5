#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

namespace norlo::search {

// Matches a query against the titles and headings of an index. Every part
// of the query must occur in the title or heading. Matches rank in classes:
// the title or heading starts with the query, then every part starts a word
// of it, then a part occurs inside a word; within a class an exact match
// comes first, titles before headings, shorter texts before longer ones,
// higher headings before lower ones, and then page order.
class EntryMatcher {
 public:
  struct Match {
    std::uint32_t Page = 0;
    int Heading = -1;  // -1: the page title
    int Rank = 0;      // 0 exact, 1 starts with the query, 2 word starts, 3 inside words
  };

  explicit EntryMatcher(const SearchIndex& Index);

  std::vector<Match> Find(const SearchQuery& Query, std::size_t MaxMatches) const;

 private:
  struct Entry {
    std::uint32_t Page = 0;
    int Heading = -1;
    int Level = 0;       // 0 for a title
    std::string Folded;  // " word word ... ": blanks around every word
  };

  // A query prepared for matching: each part as the text it must find.
  struct Patterns {
    std::string Whole;               // " t1 t2 ... tn"
    std::vector<std::string> Parts;  // " t1 t2" plus a closing blank unless a prefix
  };

  // The class of the entry for the query, or -1 when a part is missing.
  static int Classify(const Entry& E, const SearchQuery& Query, const Patterns& P);

  std::vector<Entry> FEntries;
};

}  // namespace norlo::search
