#include "search/Searcher.h"

#include <algorithm>
#include <set>

#include "search/ArchiveStartPages.h"
#include "search/Excerpt.h"
#include "search/WordScanner.h"

namespace norlo::search {

namespace {

// Flattens the parts for the excerpt maker. Only the last term of a prefix part is marked as a
// prefix; the terms before it were typed whole.
std::vector<MarkedTerm> MarkedTerms(const SearchQuery& Query) {
  std::vector<MarkedTerm> Terms;
  for (const QueryPart& Part : Query.Parts)
    for (std::size_t T = 0; T < Part.Terms.size(); ++T)
      Terms.push_back({Part.Terms[T], Part.Prefix && T + 1 == Part.Terms.size()});
  return Terms;
}

// The first marked word of the excerpt, as the page writes it.
std::u16string FirstMarked(const SearchHit& Hit) {
  if (Hit.Marks.empty()) return {};
  return Hit.Excerpt.substr(Hit.Marks.front().Begin, Hit.Marks.front().Length);
}

}  // namespace

Searcher::Searcher(const SearchIndex& Index)
    : FIndex(Index), FParts(Index), FSymbols(Index), FEntries(Index), FRanking(Index, FParts) {
  for (std::uint32_t P = 0; P < Index.PageCount(); ++P)
    if (const std::string_view Name = Index.PageAt(P).Name; IsArchiveStartPage(Name))
      FLeftOut.insert(ToUtf16(Name));
}

std::vector<SearchHit> Searcher::Search(std::string_view Utf8Query) const {
  return Search(Utf8Query, Limits{});
}

std::vector<SearchHit> Searcher::Search(std::string_view Utf8Query, const Limits& Caps) const {
  std::vector<SearchHit> Hits;
  const SearchQuery Query = ParseQuery(Utf8Query);
  if (Query.Empty()) return Hits;
  // One hit per page, its best: a page whose title and heading both match
  // is listed once. The archive's index and navigation pages count as
  // listed: they name everything.
  std::set<std::u16string> Listed = FLeftOut;
  const auto Add = [&](SearchHit Hit) {
    if (Listed.insert(Hit.Page).second) Hits.push_back(std::move(Hit));
  };
  // A symbol is one identifier: a query of one word. Its pages are listed
  // with it, and a page may hold several symbols. Names that only hold the
  // query's letters in order come after the titles and headings that match:
  // a guess should not push aside a heading that says the word.
  std::vector<SymbolIndex::Match> Symbols;
  if (Query.Parts.size() == 1 && Query.Parts.front().Terms.size() == 1) {
    const QueryPart& Word = Query.Parts.front();
    Symbols = FSymbols.Find(Word.Terms.front(), Word.Prefix, Caps.MaxSymbolHits);
  }
  const auto AddSymbols = [&](bool Guesses) {
    for (const SymbolIndex::Match& M : Symbols) {
      if ((M.Found == SymbolIndex::Rank::Subsequence) != Guesses) continue;
      std::vector<SymbolIndex::Place> Places;
      for (const SymbolIndex::Place& P : FSymbols.Places(M.Name))
        if (!FLeftOut.contains(ToUtf16(FIndex.PageAt(P.Page).Name))) Places.push_back(P);
      if (Places.empty()) continue;
      SearchHit Hit = SymbolHit(Places, Query);
      if (Guesses && Listed.contains(Hit.Page)) continue;
      for (const SymbolIndex::Place& P : Places) Listed.insert(ToUtf16(FIndex.PageAt(P.Page).Name));
      Hits.push_back(std::move(Hit));
    }
  };
  AddSymbols(false);
  for (const EntryMatcher::Match& M : FEntries.Find(Query, Caps.MaxEntryHits))
    Add(EntryHit(M, Query));
  AddSymbols(true);
  for (const FullTextRanking::Ranked& R : FRanking.Rank(Query, Caps.MaxTextHits))
    Add(TextHit(R, Query));
  return Hits;
}

void Searcher::Place(SearchHit& Hit, std::uint32_t Page, std::size_t At) const {
  const PageView P = FIndex.PageAt(Page);
  Hit.Page = ToUtf16(P.Name);
  Hit.PageTitle = ToUtf16(P.Title.empty() ? P.Name : P.Title);
  if (const std::ptrdiff_t Heading = P.HeadingBefore(At); Heading >= 0)
    Hit.Heading = ToUtf16(P.Heading(static_cast<std::size_t>(Heading)).Text);
  if (const std::ptrdiff_t Anchor = P.AnchorBefore(At); Anchor >= 0)
    Hit.Anchor = ToUtf16(P.Anchor(static_cast<std::size_t>(Anchor)).Name);
}

SearchHit Searcher::SymbolHit(const std::vector<SymbolIndex::Place>& Places,
                              const SearchQuery& Query) const {
  SearchHit Hit;
  Hit.Found = SearchHit::Kind::Symbol;
  const SymbolIndex::Place& First = Places.front();
  Hit.Symbol = ToUtf16(First.Name);
  for (const SymbolIndex::Place& P : Places)
    if (P.Kind != SymbolKind::Unknown) {
      Hit.SymbolKind = ToUtf16(SymbolKindName(P.Kind));
      break;
    }
  const auto PlaceOf = [this](SearchHit& Into, const SymbolIndex::Place& P) {
    Place(Into, P.Page, P.Offset);
    Into.Anchor = ToUtf16(P.Anchor);
    if (P.Offset == 0 && P.Anchor.empty()) Into.Heading.clear();
  };
  PlaceOf(Hit, First);
  if (Places.size() > 1)
    for (const SymbolIndex::Place& P : Places) {
      SearchHit Topic;
      PlaceOf(Topic, P);
      Hit.Topics.push_back({Topic.Page, Topic.Anchor, Topic.PageTitle, Topic.Heading});
    }
  Excerpt Line = MakeExcerpt(FIndex.PageAt(First.Page).Text, First.Offset, MarkedTerms(Query), 0);
  Hit.Excerpt = std::move(Line.Text);
  Hit.Marks = std::move(Line.Marks);
  Hit.MatchedText = Hit.Symbol;
  return Hit;
}

SearchHit Searcher::EntryHit(const EntryMatcher::Match& M, const SearchQuery& Query) const {
  SearchHit Hit;
  const PageView Text = FIndex.PageAt(M.Page);
  const std::vector<MarkedTerm> Terms = MarkedTerms(Query);
  // Negated, so that a smaller rank gives a higher score.
  Hit.Score = -M.Rank;
  if (M.Heading < 0) {
    Hit.Found = SearchHit::Kind::Title;
    Place(Hit, M.Page, 0);
    // Place may have found a heading or an anchor at offset 0.
    Hit.Heading.clear();
    Hit.Anchor.clear();  // a title opens the page at its top
    Excerpt Line = MakeExcerpt(Text.Text, 0, Terms);
    Hit.Excerpt = std::move(Line.Text);
    Hit.Marks = std::move(Line.Marks);
    Hit.MatchedText = FirstMarked(Hit);
    return Hit;
  }
  const HeadingView Heading = Text.Heading(static_cast<std::size_t>(M.Heading));
  Hit.Found = SearchHit::Kind::Heading;
  Place(Hit, M.Page, Heading.Offset);
  Hit.Heading = ToUtf16(Heading.Text);
  // The heading's own anchor wins; without one, the nearest anchor that Place found stays.
  if (!Heading.Anchor.empty()) Hit.Anchor = ToUtf16(Heading.Anchor);
  // The line shown is the heading itself, marked, then the text below it.
  Excerpt Line = MakeExcerpt(Text.Text, Heading.Offset, Terms, 0);
  Hit.Excerpt = std::move(Line.Text);
  Hit.Marks = std::move(Line.Marks);
  Hit.MatchedText = FirstMarked(Hit);
  // With nothing marked in the excerpt, the whole heading stands in for the matched text.
  if (Hit.MatchedText.empty()) Hit.MatchedText = Hit.Heading;
  return Hit;
}

SearchHit Searcher::TextHit(const FullTextRanking::Ranked& R, const SearchQuery& Query) const {
  SearchHit Hit;
  Hit.Found = SearchHit::Kind::Text;
  Hit.Score = R.Score;
  const std::string_view Text = FIndex.PageAt(R.Page).Text;
  // Word number to byte offset: walk the words up to the hit.
  WordScanner Scanner(Text);
  std::size_t Begin = 0, End = 0;
  for (std::uint32_t K = 0; K <= R.HitWord + R.HitLength - 1 && Scanner.Next(false); ++K) {
    // Words count from 0: with HitWord 5 and HitLength 2 the loop reads words 0 to 6, takes Begin
    // from word 5 and leaves End at the end of word 6.
    if (K == R.HitWord) Begin = Scanner.Begin();
    End = Scanner.End();
  }
  Place(Hit, R.Page, Begin);
  Excerpt Line = MakeExcerpt(Text, Begin, MarkedTerms(Query));
  Hit.Excerpt = std::move(Line.Text);
  Hit.Marks = std::move(Line.Marks);
  Hit.MatchedText = ToUtf16(Text.substr(Begin, End > Begin ? End - Begin : 0));
  return Hit;
}

}  // namespace norlo::search
