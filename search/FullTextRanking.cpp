#include "search/FullTextRanking.h"

#include <algorithm>
#include <cmath>

namespace norlo::search {

namespace {

constexpr double K1 = 1.2;
constexpr double B = 0.75;
// Occurrences looked at per part when placing a page's hit.
constexpr std::size_t MaxPositions = 4096;

bool InRange(std::uint32_t Id, SearchIndex::TermRange R) {
  return Id >= R.Begin && Id < R.End;
}

// Whether the phrase's words from its third on follow at At (the first two
// are known to match).
bool RestMatches(std::span<const std::uint32_t> Words, std::size_t At,
                 const std::vector<SearchIndex::TermRange>& Ranges) {
  for (std::size_t K = 2; K < Ranges.size(); ++K)
    if (!InRange(Words[At + K], Ranges[K])) return false;
  return true;
}

// Whether a word is one of a range's: one subtraction and one comparison,
// no branch (a word below the range wraps round to a large number).
struct RangeTest {
  explicit RangeTest(SearchIndex::TermRange R) : Begin(R.Begin), Width(R.End - R.Begin) {}
  std::uint32_t operator()(std::uint32_t Word) const {
    return static_cast<std::uint32_t>(Word - Begin < Width);
  }
  std::uint32_t Begin, Width;
};

// How often the phrase's first two words follow one another in Words. The
// commonest words hold a tenth of all words each, so a branch on every word
// would be mispredicted often; this loop has none, and the compiler turns it
// into vector code.
std::uint32_t CountPairs(std::span<const std::uint32_t> Words, RangeTest First, RangeTest Second) {
  std::uint32_t Count = 0;
  for (std::size_t At = 0; At + 1 < Words.size(); ++At)
    Count += First(Words[At]) & Second(Words[At + 1]);
  return Count;
}

// The places where a phrase of two words or more starts in a page's words,
// each handed to Found until it returns false. Where the first two words
// meet is found without branches, a block at a time; only those places are
// checked for the rest of the phrase.
template <class OnFound>
void ScanPhrase(std::span<const std::uint32_t> Words,
                const std::vector<SearchIndex::TermRange>& Ranges, OnFound Found) {
  const std::size_t Length = Ranges.size();
  if (Length < 2 || Words.size() < Length) return;
  const RangeTest First(Ranges[0]), Second(Ranges[1]);
  const std::size_t Starts = Words.size() - Length + 1;
  constexpr std::size_t Block = 256;
  std::uint32_t Candidates[Block];
  for (std::size_t Start = 0; Start < Starts; Start += Block) {
    const std::size_t End = std::min(Starts, Start + Block);
    std::size_t Count = 0;
    for (std::size_t At = Start; At < End; ++At) {
      Candidates[Count] = static_cast<std::uint32_t>(At);
      Count += First(Words[At]) & Second(Words[At + 1]);
    }
    for (std::size_t K = 0; K < Count; ++K)
      if (RestMatches(Words, Candidates[K], Ranges) && !Found(Candidates[K])) return;
  }
}

// Pages in both sorted lists.
std::vector<std::uint32_t> Intersect(const std::vector<std::uint32_t>& A,
                                     const std::vector<std::uint32_t>& B) {
  std::vector<std::uint32_t> Out;
  std::set_intersection(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(Out));
  return Out;
}

}  // namespace

void FullTextRanking::CollectPages(SearchIndex::TermRange Range,
                                   const std::vector<std::uint32_t>& Identifiers,
                                   std::vector<std::uint32_t>& Pages,
                                   std::vector<std::uint32_t>& Counts) const {
  Pages.clear();
  Counts.clear();
  if (Range.End - Range.Begin == 1 && Identifiers.empty()) {
    for (const SearchIndex::Posting& P : FIndex.Postings(Range.Begin)) {
      Pages.push_back(P.Page);
      Counts.push_back(P.Count);
    }
    return;
  }
  // Several words (a prefix, identifiers): add their counts page by page.
  std::vector<std::uint32_t> Dense(FIndex.PageCount(), 0);
  const auto Add = [&](std::uint32_t Id) {
    for (const SearchIndex::Posting& P : FIndex.Postings(Id)) {
      if (P.Page >= Dense.size()) continue;
      if (Dense[P.Page] == 0) Pages.push_back(P.Page);
      Dense[P.Page] += P.Count;
    }
  };
  for (std::uint32_t Id = Range.Begin; Id < Range.End; ++Id) Add(Id);
  for (const std::uint32_t Id : Identifiers) Add(Id);
  std::sort(Pages.begin(), Pages.end());
  for (const std::uint32_t Page : Pages) Counts.push_back(Dense[Page]);
}

bool FullTextRanking::Resolve(const QueryPart& Part, ResolvedPart& Out) const {
  for (std::size_t T = 0; T < Part.Terms.size(); ++T) {
    const bool Prefix = Part.Prefix && T + 1 == Part.Terms.size();
    const SearchIndex::TermRange Range =
        Prefix ? FIndex.FindPrefix(Part.Terms[T]) : FIndex.FindTerm(Part.Terms[T]);
    if (Part.Terms.size() == 1) {
      Out.Identifiers = FParts.Find(Part.Terms[T], Prefix);
      std::erase_if(Out.Identifiers, [&](std::uint32_t Id) { return InRange(Id, Range); });
    }
    if (Range.Empty() && Out.Identifiers.empty()) return false;
    Out.Ranges.push_back(Range);
  }
  if (Out.Ranges.size() == 1) {
    CollectPages(Out.Ranges.front(), Out.Identifiers, Out.Pages, Out.Counts);
    return !Out.Pages.empty();
  }
  // A phrase: the pages with all of its words, then its occurrences there.
  std::vector<std::uint32_t> Pages, Counts;
  CollectPages(Out.Ranges.front(), {}, Out.Pages, Counts);
  for (std::size_t T = 1; T < Out.Ranges.size() && !Out.Pages.empty(); ++T) {
    CollectPages(Out.Ranges[T], {}, Pages, Counts);
    Out.Pages = Intersect(Out.Pages, Pages);
  }
  CountPhrase(Out);
  return !Out.Pages.empty();
}

void FullTextRanking::CountPhrase(ResolvedPart& Part) const {
  std::vector<std::uint32_t> Pages;
  Part.Counts.clear();
  for (const std::uint32_t Page : Part.Pages) {
    const std::span<const std::uint32_t> Words = FIndex.PageWords(Page);
    std::uint32_t Count = 0;
    if (Part.Ranges.size() == 2) {
      Count = CountPairs(Words, RangeTest(Part.Ranges[0]), RangeTest(Part.Ranges[1]));
    } else {
      ScanPhrase(Words, Part.Ranges, [&Count](std::uint32_t) {
        ++Count;
        return true;
      });
    }
    if (Count > 0) {
      Pages.push_back(Page);
      Part.Counts.push_back(Count);
    }
  }
  Part.Pages = std::move(Pages);
}

std::vector<std::uint32_t> FullTextRanking::Positions(const ResolvedPart& Part,
                                                      std::uint32_t Page) const {
  std::vector<std::uint32_t> Found;
  const std::span<const std::uint32_t> Words = FIndex.PageWords(Page);
  if (Part.Ranges.size() >= 2) {
    ScanPhrase(Words, Part.Ranges, [&Found](std::uint32_t At) {
      Found.push_back(At);
      return Found.size() < MaxPositions;
    });
    return Found;
  }
  const SearchIndex::TermRange Range = Part.Ranges.front();
  const std::vector<std::uint32_t>& Identifiers = Part.Identifiers;
  for (std::size_t I = 0; I < Words.size() && Found.size() < MaxPositions; ++I)
    if (InRange(Words[I], Range) ||
        (!Identifiers.empty() &&
         std::binary_search(Identifiers.begin(), Identifiers.end(), Words[I])))
      Found.push_back(static_cast<std::uint32_t>(I));
  return Found;
}

void FullTextRanking::PlaceHit(const std::vector<ResolvedPart>& Parts, std::size_t Rarest,
                               Ranked& R) const {
  std::vector<std::vector<std::uint32_t>> Where;
  for (const ResolvedPart& Part : Parts) Where.push_back(Positions(Part, R.Page));
  std::uint64_t Best = UINT64_MAX;
  for (const std::uint32_t At : Where[Rarest]) {
    std::uint64_t Cost = 0;
    for (std::size_t P = 0; P < Parts.size(); ++P) {
      if (P == Rarest || Where[P].empty()) continue;
      const auto Next = std::lower_bound(Where[P].begin(), Where[P].end(), At);
      std::uint64_t Nearest = UINT64_MAX;
      if (Next != Where[P].end()) Nearest = *Next - At;
      if (Next != Where[P].begin()) Nearest = std::min<std::uint64_t>(Nearest, At - *(Next - 1));
      Cost += Nearest;
    }
    if (Cost < Best) {
      Best = Cost;
      R.HitWord = At;
    }
  }
  R.HitLength = static_cast<std::uint32_t>(Parts[Rarest].Ranges.size());
}

std::vector<FullTextRanking::Ranked> FullTextRanking::Rank(const SearchQuery& Query,
                                                           std::size_t MaxPages) const {
  std::vector<Ranked> Result;
  if (Query.Empty() || FIndex.PageCount() == 0) return Result;
  std::vector<ResolvedPart> Parts(Query.Parts.size());
  for (std::size_t P = 0; P < Parts.size(); ++P)
    if (!Resolve(Query.Parts[P], Parts[P])) return Result;

  std::vector<std::uint32_t> Pages = Parts.front().Pages;
  for (std::size_t P = 1; P < Parts.size(); ++P) Pages = Intersect(Pages, Parts[P].Pages);
  if (Pages.empty()) return Result;

  const double N = static_cast<double>(FIndex.PageCount());
  const double Average = std::max(1.0, FIndex.AverageWordCount());
  std::vector<double> Idf;
  for (const ResolvedPart& Part : Parts) {
    const double Df = static_cast<double>(Part.Pages.size());
    Idf.push_back(std::log(1.0 + (N - Df + 0.5) / (Df + 0.5)));
  }
  std::vector<std::size_t> Cursor(Parts.size(), 0);
  for (const std::uint32_t Page : Pages) {
    const double Length = static_cast<double>(FIndex.PageAt(Page).WordCount);
    double Score = 0;
    for (std::size_t P = 0; P < Parts.size(); ++P) {
      const ResolvedPart& Part = Parts[P];
      std::size_t& C = Cursor[P];
      while (Part.Pages[C] < Page) ++C;  // both ascend, and Page is in every part's list
      const double Tf = Part.Counts[C];
      Score += Idf[P] * Tf * (K1 + 1) / (Tf + K1 * (1 - B + B * Length / Average));
    }
    Result.push_back({Page, Score, 0, 1});
  }
  const std::size_t Keep = std::min(MaxPages, Result.size());
  std::partial_sort(Result.begin(), Result.begin() + static_cast<std::ptrdiff_t>(Keep),
                    Result.end(), [](const Ranked& A, const Ranked& B) {
                      return A.Score != B.Score ? A.Score > B.Score : A.Page < B.Page;
                    });
  Result.resize(Keep);

  // The hit shown for a page: where its rarest part meets the others.
  std::size_t Rarest = 0;
  for (std::size_t P = 1; P < Parts.size(); ++P)
    if (Parts[P].Pages.size() < Parts[Rarest].Pages.size()) Rarest = P;
  for (Ranked& R : Result) PlaceHit(Parts, Rarest, R);
  return Result;
}

}  // namespace norlo::search
