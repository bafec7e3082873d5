#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norlo::search {

// One thing a page must contain: a word, or several words next to each
// other (a phrase). The last word of a part may stand for every word that
// starts with it (Prefix), so that results follow the user's typing.
struct QueryPart {
  std::vector<std::string> Terms;  // folded
  bool Phrase = false;
  bool Prefix = false;
};

// A query as typed: words separated by blanks each must occur; text in
// double quotes must occur as a phrase (an unclosed quote runs to the end);
// an identifier ("MAX_PATH", "file.h", "std::vector") is one word, and a
// word that other punctuation splits ("a/b", "key=value") is a phrase of
// its pieces. The last word is a prefix unless a blank or a closing quote
// follows it. Prefixes shorter than MinPrefixBytes match whole words only,
// so that one typed letter does not match half the dictionary.
struct SearchQuery {
  static constexpr std::size_t MinPrefixBytes = 2;
  // A query longer than this many parts keeps only the first ones.
  static constexpr std::size_t MaxParts = 16;

  std::vector<QueryPart> Parts;

  bool Empty() const { return Parts.empty(); }
  // Every folded term of the query, for marking excerpts.
  std::vector<std::string> AllTerms() const;
};

SearchQuery ParseQuery(std::string_view Utf8Query);

}  // namespace norlo::search
