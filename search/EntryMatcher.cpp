/*
 * Finds page titles and headings that match a query and returns the best ones first. The
 * constructor folds each entry once into words with a blank on both sides, so that Find can test
 * whole words and word starts by plain substring search. Find builds matching patterns from the
 * query, has Classify rank each entry, and sorts what is left.
 */
#include "search/EntryMatcher.h"

#include <algorithm>

#include "search/WordScanner.h"

namespace norlo::search {

namespace {

std::string FoldedWithBlanks(std::string_view Text) {
  std::string Out = " ";
  WordScanner Scanner(Text);
  while (Scanner.Next()) {
    Out += Scanner.Folded();
    Out += ' ';
  }
  return Out;
}

// " t1 t2 ... tn", with a closing blank unless the last word is a prefix.
std::string PartPattern(const QueryPart& Part) {
  std::string Pattern;
  for (const std::string& Term : Part.Terms) Pattern += ' ' + Term;
  if (!Part.Prefix) Pattern += ' ';
  return Pattern;
}

}  // namespace

EntryMatcher::EntryMatcher(const SearchIndex& Index) {
  for (std::uint32_t P = 0; P < Index.PageCount(); ++P) {
    const PageView Page = Index.PageAt(P);
    // Heading -1 marks a title, which the sorting in Find relies on.
    if (!Page.Title.empty()) FEntries.push_back({P, -1, 0, FoldedWithBlanks(Page.Title)});
    for (std::size_t H = 0; H < Page.HeadingCount(); ++H) {
      const HeadingView Heading = Page.Heading(H);
      FEntries.push_back({P, static_cast<int>(H), Heading.Level, FoldedWithBlanks(Heading.Text)});
    }
  }
}

// Lower ranks are better and -1 is no match. An entry equal to the query gets 0, one starting with
// it 1, and one holding its parts elsewhere 2. The query "file" gets 2 on " open file ", but 3 on
// " profile ", where it lies inside a word.
int EntryMatcher::Classify(const Entry& E, const SearchQuery& Query, const Patterns& P) {
  if (E.Folded.size() == P.Whole.size() + 1 && E.Folded.starts_with(P.Whole)) return 0;
  int Rank = E.Folded.starts_with(P.Whole) ? 1 : 2;
  for (std::size_t K = 0; K < Query.Parts.size(); ++K) {
    const QueryPart& Part = Query.Parts[K];
    if (E.Folded.find(P.Parts[K]) != std::string::npos) continue;
    // Inside a word: only single words, never phrases.
    if (Part.Phrase || E.Folded.find(Part.Terms.front()) == std::string::npos) return -1;
    Rank = 3;
  }
  return Rank;
}

std::vector<EntryMatcher::Match> EntryMatcher::Find(const SearchQuery& Query,
                                                    std::size_t MaxMatches) const {
  std::vector<Match> Found;
  if (Query.Empty()) return Found;
  // The whole query as the start of an entry: " t1 t2 ... tn" (no closing
  // blank, so a last word still being typed matches the start of a longer one).
  Patterns P;
  for (const QueryPart& Part : Query.Parts) {
    for (const std::string& Term : Part.Terms) P.Whole += ' ' + Term;
    P.Parts.push_back(PartPattern(Part));
  }
  struct Ranked {
    Match M;
    const Entry* E;
  };
  std::vector<Ranked> Matches;
  for (const Entry& E : FEntries) {
    const int Rank = Classify(E, Query, P);
    if (Rank >= 0) Matches.push_back({{E.Page, E.Heading, Rank}, &E});
  }
  // Within a rank, titles precede headings, then shorter entries and lower levels win. Page and
  // heading number settle the remaining ties, so the order is the same on each run.
  const auto Before = [](const Ranked& A, const Ranked& B) {
    if (A.M.Rank != B.M.Rank) return A.M.Rank < B.M.Rank;
    if ((A.E->Heading < 0) != (B.E->Heading < 0)) return A.E->Heading < 0;
    if (A.E->Folded.size() != B.E->Folded.size()) return A.E->Folded.size() < B.E->Folded.size();
    if (A.E->Level != B.E->Level) return A.E->Level < B.E->Level;
    if (A.M.Page != B.M.Page) return A.M.Page < B.M.Page;
    return A.M.Heading < B.M.Heading;
  };
  const std::size_t Keep = std::min(MaxMatches, Matches.size());
  std::partial_sort(Matches.begin(), Matches.begin() + static_cast<std::ptrdiff_t>(Keep),
                    Matches.end(), Before);
  for (std::size_t K = 0; K < Keep; ++K) Found.push_back(Matches[K].M);
  return Found;
}

}  // namespace norlo::search
