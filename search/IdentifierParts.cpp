/*
 * Finds identifiers by a word inside them, either by testing a single word directly or through a
 * table of part starts. A table entry stands for the text from a part's start to the end of its
 * name, and the table is sorted by that text. Parts that begin with the same term therefore lie
 * side by side, and a lookup is a binary search followed by a bounded walk.
 */
#include "search/IdentifierParts.h"

#include <algorithm>

namespace norlo::search {

namespace {

// Looked at per word found, parts that continue the word ("vectors" for
// "vector") included: bounds a search among many such parts.
constexpr std::size_t MaxLooked = 4 * IdentifierParts::MaxFound;

}  // namespace

bool EndsAPart(std::string_view Part, std::size_t TermBytes) {
  // The caller has already checked that Part starts with the term, so its length is enough here.
  // After 6 bytes "vector::insert" goes on with "::" and passes, "vectors" with "s" and fails.
  if (TermBytes >= Part.size()) return TermBytes == Part.size();
  const char Next = Part[TermBytes];
  return Next == '_' || Next == '.' ||
         (Next == ':' && TermBytes + 1 < Part.size() && Part[TermBytes + 1] == ':') ||
         (Next == '-' && TermBytes + 1 < Part.size() && Part[TermBytes + 1] == '>');
}

bool WordMatches(std::string_view Word, std::string_view Term, bool Prefix) {
  if (Prefix ? Word.starts_with(Term) : Word == Term) return true;
  bool Found = false;
  ForEachPart(Word, [&](std::size_t At) {
    const std::string_view Part = Word.substr(At);
    // ForEachPart cannot be stopped early, so a match once found is carried through the remaining
    // calls.
    Found = Found || (Part.starts_with(Term) && (Prefix || EndsAPart(Part, Term.size())));
  });
  return Found;
}

namespace {

std::vector<std::string_view> Dictionary(const SearchIndex& Index) {
  std::vector<std::string_view> Terms(Index.TermCount());
  for (std::uint32_t Id = 0; Id < Terms.size(); ++Id) Terms[Id] = Index.Term(Id);
  return Terms;
}

}  // namespace

IdentifierParts::IdentifierParts(const SearchIndex& Index) : IdentifierParts(Dictionary(Index)) {}

IdentifierParts::IdentifierParts(std::vector<std::string_view> Names) : FNames(std::move(Names)) {
  for (std::uint32_t Id = 0; Id < FNames.size(); ++Id) {
    const std::string_view Name = FNames[Id];
    std::size_t Parts = 0;
    ForEachPart(Name, [&](std::size_t) { ++Parts; });
    if (Parts < 2) continue;
    ForEachPart(Name, [&](std::size_t At) {
      FParts.push_back({Id, static_cast<std::uint32_t>(At)});
    });
  }
  std::sort(FParts.begin(), FParts.end(),
            [this](const Part& A, const Part& B) { return Text(A) < Text(B); });
}

std::vector<std::uint32_t> IdentifierParts::Find(std::string_view Term, bool Prefix) const {
  std::vector<std::uint32_t> Found;
  if (Term.empty()) return Found;
  auto At = std::lower_bound(FParts.begin(), FParts.end(), Term,
                             [this](const Part& P, std::string_view T) { return Text(P) < T; });
  for (std::size_t Looked = 0; At != FParts.end() && Looked < MaxLooked && Found.size() < MaxFound;
       ++At, ++Looked) {
    const std::string_view Part = Text(*At);
    if (!Part.starts_with(Term)) break;
    // A part that fails here does not end the walk, since "vector2.x" sorts between "vector.x" and
    // "vector::x".
    if (Prefix || EndsAPart(Part, Term.size())) Found.push_back(At->Name);
  }
  std::sort(Found.begin(), Found.end());
  // A name such as "a::a" is found twice for "a", and both count towards MaxFound above.
  Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
  return Found;
}

}  // namespace norlo::search
