#include "search/SearchIndex.h"

#include <algorithm>
#include <numeric>

#include "search/WordScanner.h"

namespace norlo::search {

void SearchIndex::AddPage(std::string Name, PageText Text) {
  if (FFinished) return;
  Page Entry;
  Entry.Name = std::move(Name);
  Entry.FirstWord = FWords.size();
  WordScanner Scanner(Text.Text);
  while (Scanner.Next()) FWords.push_back(FBuilding.Intern(Scanner.Folded()));
  Entry.WordCount = FWords.size() - Entry.FirstWord;
  FTextBytes += Text.Text.size();
  Entry.Text = std::move(Text);
  FPages.push_back(std::move(Entry));
}

void SearchIndex::Finish() {
  if (FFinished) return;
  // Number the words in sorted order, so that a prefix is a range.
  std::vector<std::string> Seen = FBuilding.TakeTerms();
  std::vector<std::uint32_t> Order(Seen.size());
  std::iota(Order.begin(), Order.end(), 0u);
  std::sort(Order.begin(), Order.end(), [&](std::uint32_t A, std::uint32_t B) { return Seen[A] < Seen[B]; });
  std::vector<std::uint32_t> Renumber(Order.size());
  FTerms.reserve(Order.size());
  for (std::uint32_t New = 0; New < Order.size(); ++New) {
    Renumber[Order[New]] = New;
    FTerms.push_back(std::move(Seen[Order[New]]));
  }
  for (std::uint32_t& Id : FWords) Id = Renumber[Id];
  FWords.shrink_to_fit();
  FPages.shrink_to_fit();
  BuildPostings();
  FFinished = true;
}

void SearchIndex::BuildPostings() {
  const std::size_t Terms = FTerms.size();
  // Two passes over the words: count the pages of each word, then fill.
  std::vector<std::uint32_t> LastPage(Terms, UINT32_MAX);
  std::vector<std::uint32_t> PageCounts(Terms, 0);
  for (std::uint32_t P = 0; P < FPages.size(); ++P)
    for (const std::uint32_t Id : PageWords(P))
      if (LastPage[Id] != P) {
        LastPage[Id] = P;
        ++PageCounts[Id];
      }
  FPostingStart.assign(Terms + 1, 0);
  for (std::size_t T = 0; T < Terms; ++T) FPostingStart[T + 1] = FPostingStart[T] + PageCounts[T];
  FPostings.assign(FPostingStart[Terms], Posting{});
  std::vector<std::uint32_t> Next(FPostingStart.begin(), FPostingStart.end() - 1);
  std::fill(LastPage.begin(), LastPage.end(), UINT32_MAX);
  for (std::uint32_t P = 0; P < FPages.size(); ++P)
    for (const std::uint32_t Id : PageWords(P)) {
      if (LastPage[Id] != P) {
        LastPage[Id] = P;
        FPostings[Next[Id]++] = Posting{P, 0};
      }
      ++FPostings[Next[Id] - 1].Count;
    }
  UpdateTotals();
}

void SearchIndex::UpdateTotals() {
  FAverageWordCount = FPages.empty() ? 0.0 : static_cast<double>(FWords.size()) / static_cast<double>(FPages.size());
  FTextBytes = 0;
  for (const Page& P : FPages) FTextBytes += P.Text.Text.size();
}

std::span<const std::uint32_t> SearchIndex::PageWords(std::size_t Index) const {
  const Page& P = FPages[Index];
  return std::span<const std::uint32_t>(FWords).subspan(P.FirstWord, P.WordCount);
}

SearchIndex::TermRange SearchIndex::FindTerm(std::string_view Folded) const {
  const auto At = std::lower_bound(FTerms.begin(), FTerms.end(), Folded);
  if (At == FTerms.end() || *At != Folded) return {};
  const auto Id = static_cast<std::uint32_t>(At - FTerms.begin());
  return {Id, Id + 1};
}

SearchIndex::TermRange SearchIndex::FindPrefix(std::string_view FoldedPrefix) const {
  const auto First = std::lower_bound(FTerms.begin(), FTerms.end(), FoldedPrefix);
  auto Last = First;
  // The words with the prefix follow each other; find where they stop.
  Last = std::partition_point(First, FTerms.end(),
                              [&](const std::string& Term) { return Term.starts_with(FoldedPrefix); });
  return {static_cast<std::uint32_t>(First - FTerms.begin()), static_cast<std::uint32_t>(Last - FTerms.begin())};
}

std::span<const SearchIndex::Posting> SearchIndex::Postings(std::uint32_t Id) const {
  return std::span<const Posting>(FPostings).subspan(FPostingStart[Id], FPostingStart[Id + 1] - FPostingStart[Id]);
}

std::size_t SearchIndex::MemoryBytes() const {
  std::size_t Bytes = FWords.capacity() * sizeof(std::uint32_t) + FPostings.capacity() * sizeof(Posting) +
                      FPostingStart.capacity() * sizeof(std::uint32_t) + FTerms.capacity() * sizeof(std::string) +
                      FPages.capacity() * sizeof(Page);
  for (const std::string& Term : FTerms)
    if (Term.capacity() > 15) Bytes += Term.capacity() + 1;
  for (const Page& P : FPages) {
    Bytes += P.Name.capacity() + P.Text.Title.capacity() + P.Text.Text.capacity();
    Bytes += P.Text.Headings.capacity() * sizeof(PageHeading) + P.Text.Anchors.capacity() * sizeof(PageAnchor);
    for (const PageHeading& H : P.Text.Headings) Bytes += H.Text.capacity() + H.Anchor.capacity();
    for (const PageAnchor& A : P.Text.Anchors) Bytes += A.Name.capacity();
  }
  return Bytes;
}

void SearchIndex::Clear() {
  FPages.clear();
  FTerms.clear();
  FWords.clear();
  FPostingStart.clear();
  FPostings.clear();
  FBuilding = TermTable();
  FAverageWordCount = 0;
  FTextBytes = 0;
}

bool SearchIndex::Restore(std::vector<Page> Pages, std::vector<std::string> Terms, std::vector<std::uint32_t> Words,
                          std::vector<std::uint32_t> PostingStarts, std::vector<Posting> Postings) {
  Clear();
  FFinished = true;
  std::size_t Expected = 0;
  for (const Page& P : Pages) {
    if (P.FirstWord != Expected || P.WordCount > Words.size() - Expected) return false;
    Expected += P.WordCount;
    const std::size_t Size = P.Text.Text.size();
    for (const PageHeading& H : P.Text.Headings)
      if (H.Offset > Size) return false;
    for (const PageAnchor& A : P.Text.Anchors)
      if (A.Offset > Size) return false;
  }
  if (Expected != Words.size()) return false;
  for (const std::uint32_t Id : Words)
    if (Id >= Terms.size()) return false;
  if (!std::is_sorted(Terms.begin(), Terms.end()) ||
      std::adjacent_find(Terms.begin(), Terms.end()) != Terms.end())
    return false;
  if (PostingStarts.size() != Terms.size() + 1 || PostingStarts.front() != 0 ||
      PostingStarts.back() != Postings.size())
    return false;
  for (std::size_t T = 0; T < Terms.size(); ++T) {
    if (PostingStarts[T] >= PostingStarts[T + 1]) return false;  // every word is on some page
    for (std::uint32_t K = PostingStarts[T]; K < PostingStarts[T + 1]; ++K) {
      const Posting& P = Postings[K];
      if (P.Page >= Pages.size() || P.Count == 0 || (K > PostingStarts[T] && P.Page <= Postings[K - 1].Page))
        return false;
    }
  }
  FPages = std::move(Pages);
  FTerms = std::move(Terms);
  FWords = std::move(Words);
  FPostingStart = std::move(PostingStarts);
  FPostings = std::move(Postings);
  UpdateTotals();
  return true;
}

}  // namespace norlo::search
