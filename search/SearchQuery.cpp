/*
 * Cuts a typed query into parts in one pass from left to right, at blanks and double quotes, and
 * folds the words of each. Text that folds to no words adds no part.
 */
#include "search/SearchQuery.h"

#include "search/WordScanner.h"

namespace norlo::search {

namespace {

// Long enough for any query a person types; the rest is ignored.
constexpr std::size_t MaxQueryBytes = 1024;

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

void AddPart(SearchQuery& Query, std::string_view Text, bool Open) {
  std::vector<std::string> Terms = FoldedWords(Text);
  if (Terms.empty() || Query.Parts.size() >= SearchQuery::MaxParts) return;
  QueryPart Part;
  // Both flags are taken from Terms before the move below empties it.
  Part.Phrase = Terms.size() > 1;
  Part.Prefix = Open && Terms.back().size() >= SearchQuery::MinPrefixBytes;
  Part.Terms = std::move(Terms);
  Query.Parts.push_back(std::move(Part));
}

}  // namespace

std::vector<std::string> SearchQuery::AllTerms() const {
  std::vector<std::string> Terms;
  for (const QueryPart& Part : Parts)
    Terms.insert(Terms.end(), Part.Terms.begin(), Part.Terms.end());
  return Terms;
}

SearchQuery ParseQuery(std::string_view Utf8Query) {
  if (Utf8Query.size() > MaxQueryBytes) Utf8Query = Utf8Query.substr(0, MaxQueryBytes);
  SearchQuery Query;
  std::size_t Pos = 0;
  const std::size_t Size = Utf8Query.size();
  while (Pos < Size) {
    if (IsBlank(Utf8Query[Pos])) {
      ++Pos;
      continue;
    }
    if (Utf8Query[Pos] == '"') {
      const std::size_t Close = Utf8Query.find('"', Pos + 1);
      const std::size_t End = Close == std::string_view::npos ? Size : Close;
      // Still being typed when unclosed: its last word is a prefix.
      AddPart(Query, Utf8Query.substr(Pos + 1, End - Pos - 1), Close == std::string_view::npos);
      Pos = End == Size ? Size : End + 1;
      continue;
    }
    // A quote ends a bare word too: ab"c d" gives ab, not open, then the quoted text c d.
    std::size_t End = Pos;
    while (End < Size && !IsBlank(Utf8Query[End]) && Utf8Query[End] != '"') ++End;
    // In "map ins" the second word ends at 7, the query's size, so ins is open and map is not; a
    // blank typed after it closes it.
    AddPart(Query, Utf8Query.substr(Pos, End - Pos), End == Size);
    // The character at Pos was neither blank nor quote, so End has moved and the loop advances.
    Pos = End;
  }
  return Query;
}

}  // namespace norlo::search
