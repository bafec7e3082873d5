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
  while (Scanner.Next()) {
    const auto [At, Added] =
        FBuilding.try_emplace(Scanner.Folded(), static_cast<std::uint32_t>(FBuilding.size()));
    FWords.push_back(At->second);
  }
  Entry.WordCount = FWords.size() - Entry.FirstWord;
  FTextBytes += Text.Text.size();
  Entry.Text = std::move(Text);
  FPages.push_back(std::move(Entry));
}

void SearchIndex::Finish() {
  if (FFinished) return;
  // Number the words in sorted order, so that a prefix is a range.
  std::vector<const std::string*> Sorted(FBuilding.size());
  for (const auto& [Word, Id] : FBuilding) Sorted[Id] = &Word;
  std::vector<std::uint32_t> Order(Sorted.size());
  std::iota(Order.begin(), Order.end(), 0u);
  std::sort(Order.begin(), Order.end(), [&](std::uint32_t A, std::uint32_t B) { return *Sorted[A] < *Sorted[B]; });
  std::vector<std::uint32_t> Renumber(Order.size());
  FTerms.reserve(Order.size());
  for (std::uint32_t New = 0; New < Order.size(); ++New) {
    Renumber[Order[New]] = New;
    FTerms.push_back(*Sorted[Order[New]]);
  }
  for (std::uint32_t& Id : FWords) Id = Renumber[Id];
  FBuilding = {};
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
  FBuilding.clear();
  FAverageWordCount = 0;
  FTextBytes = 0;
}

bool SearchIndex::Restore(std::vector<Page> Pages, std::vector<std::string> Terms, std::vector<std::uint32_t> Words) {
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
  FPages = std::move(Pages);
  FTerms = std::move(Terms);
  FWords = std::move(Words);
  BuildPostings();
  return true;
}

}  // namespace norlo::search
