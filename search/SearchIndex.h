#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/PageText.h"
#include "search/TermTable.h"

namespace norlo::search {

// The search index of one archive: every indexed page with its text,
// headings and anchors, the dictionary of folded words, each page's words as
// dictionary numbers in page order (for phrases and excerpts), and for every
// word the pages that hold it with their counts (for ranking).
//
// It is built by adding pages and finishing once; afterwards it only answers
// questions. The dictionary is sorted, so the words that start with a given
// prefix have consecutive numbers: a prefix is a range of numbers.
class SearchIndex {
 public:
  struct Page {
    std::string Name;  // the member name, UTF-8
    PageText Text;
    std::size_t FirstWord = 0;  // into Words()
    std::size_t WordCount = 0;
  };
  struct Posting {
    std::uint32_t Page = 0;
    std::uint32_t Count = 0;
  };
  // Word numbers [Begin, End).
  struct TermRange {
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
    bool Empty() const { return Begin >= End; }
  };

  void AddPage(std::string Name, PageText Text);
  void Finish();
  bool Finished() const { return FFinished; }

  std::size_t PageCount() const { return FPages.size(); }
  const Page& PageAt(std::size_t Index) const { return FPages[Index]; }
  std::span<const std::uint32_t> PageWords(std::size_t Index) const;

  std::size_t TermCount() const { return FTerms.size(); }
  const std::string& Term(std::uint32_t Id) const { return FTerms[Id]; }
  TermRange FindTerm(std::string_view Folded) const;
  TermRange FindPrefix(std::string_view FoldedPrefix) const;
  std::span<const Posting> Postings(std::uint32_t Id) const;

  double AverageWordCount() const { return FAverageWordCount; }
  std::size_t TextBytes() const { return FTextBytes; }
  // Heap bytes the index holds, roughly (for the memory figures).
  std::size_t MemoryBytes() const;

  // The raw parts, for the cache file.
  const std::vector<Page>& Pages() const { return FPages; }
  const std::vector<std::string>& Terms() const { return FTerms; }
  const std::vector<std::uint32_t>& Words() const { return FWords; }
  const std::vector<std::uint32_t>& PostingStarts() const { return FPostingStart; }
  const std::vector<Posting>& AllPostings() const { return FPostings; }
  // Rebuilds a finished index from parts read back from the cache. False
  // when the parts do not fit together (a word number past the dictionary,
  // page ranges that overlap or leave the word list, postings out of order
  // or naming pages that do not exist); the index is then empty.
  bool Restore(std::vector<Page> Pages, std::vector<std::string> Terms, std::vector<std::uint32_t> Words,
               std::vector<std::uint32_t> PostingStarts, std::vector<Posting> Postings);

 private:
  void BuildPostings();
  void UpdateTotals();
  void Clear();

  std::vector<Page> FPages;
  std::vector<std::string> FTerms;
  std::vector<std::uint32_t> FWords;
  std::vector<std::uint32_t> FPostingStart;  // per word number, into FPostings; one more at the end
  std::vector<Posting> FPostings;
  TermTable FBuilding;  // the words while pages are added
  double FAverageWordCount = 0;
  std::size_t FTextBytes = 0;
  bool FFinished = false;
};

}  // namespace norlo::search
