#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/IndexRecords.h"
#include "search/PageText.h"
#include "search/TermTable.h"

namespace norlo::search {

// A heading or an anchor of a page, as views into the index.
struct HeadingView {
  int Level = 1;
  std::uint32_t Offset = 0;  // byte offset in the page text
  std::string_view Text;
  std::string_view Anchor;  // empty when the heading has none
  std::uint32_t Flags = 0;  // PageHeading::Flag bits
  std::string_view Link;    // the link the whole heading is, or empty
};
struct AnchorView {
  std::string_view Name;
  std::uint32_t Offset = 0;               // byte offset in the page text
  SymbolKind Kind = SymbolKind::Unknown;  // what the markup says the name is
};

// One indexed page, as views into the index (valid while the index lives).
class PageView {
 public:
  PageView(const PageRecord& Record, const IndexSections& Sections);

  std::string_view Name;  // the member name, UTF-8
  std::string_view Title;
  std::string_view Text;  // what a reader sees, blanks collapsed
  bool Truncated = false;
  std::uint32_t FirstWord = 0;  // into the index's words
  std::uint32_t WordCount = 0;

  std::size_t HeadingCount() const { return FHeadings.size(); }
  HeadingView Heading(std::size_t K) const;
  std::size_t AnchorCount() const { return FAnchors.size(); }
  AnchorView Anchor(std::size_t K) const;
  // The last heading or anchor placed at or before byte offset At, or -1.
  std::ptrdiff_t HeadingBefore(std::size_t At) const;
  std::ptrdiff_t AnchorBefore(std::size_t At) const;

 private:
  std::span<const HeadingRecord> FHeadings;
  std::span<const AnchorRecord> FAnchors;
  std::string_view FStrings;
};

// The search index of one archive: every indexed page with its text,
// headings and anchors, the dictionary of folded words, each page's words as
// dictionary numbers in page order (for phrases and excerpts), and for every
// word the pages that hold it with their counts (for ranking).
//
// It is built by adding pages and finishing once, or opened on the sections
// of a cache file where they lie in the program's copy of the file;
// afterwards it only answers questions. The
// dictionary is sorted, so the words that start with a given prefix have
// consecutive numbers: a prefix is a range of numbers.
class SearchIndex {
 public:
  // Word numbers [Begin, End).
  struct TermRange {
    std::uint32_t Begin = 0;
    std::uint32_t End = 0;
    bool Empty() const { return Begin >= End; }
  };
  using Posting = search::Posting;

  // Past these the index takes no more pages (its records count in 32 bits).
  static constexpr std::size_t MaxStringBytes = std::size_t{1} << 31;
  static constexpr std::size_t MaxWords = std::size_t{1} << 30;

  SearchIndex() = default;
  // The index views its own storage; it stays where it is.
  SearchIndex(const SearchIndex&) = delete;
  SearchIndex& operator=(const SearchIndex&) = delete;

  // False when the page would take the index past its caps; it is left out.
  bool AddPage(std::string_view Name, const PageText& Text);
  void Finish();
  bool Finished() const { return FFinished; }
  // A finished index of the pages added so far, leaving this one as it is,
  // so that searching can start while pages are still being added. Costs a
  // copy of the records and a Finish.
  std::unique_ptr<SearchIndex> Snapshot() const;

  // A finished index over sections held by Storage (kept alive with the
  // index), or null when the sections do not fit together: a string or a
  // heading past its area, pages whose words, headings or anchors are not
  // each page's in turn, a word number past the dictionary, a dictionary out
  // of order, postings out of order or naming pages that do not exist.
  static std::unique_ptr<SearchIndex> Open(const IndexSections& Sections,
                                           std::shared_ptr<const void> Storage);

  std::size_t PageCount() const { return FSections.Pages.size(); }
  // Past the pages: an empty page (callers keep to PageCount()).
  PageView PageAt(std::size_t Index) const;
  std::span<const std::uint32_t> PageWords(std::size_t Index) const;

  std::size_t TermCount() const {
    return FSections.TermStarts.empty() ? 0 : FSections.TermStarts.size() - 1;
  }
  std::string_view Term(std::uint32_t Id) const;
  TermRange FindTerm(std::string_view Folded) const;
  TermRange FindPrefix(std::string_view FoldedPrefix) const;
  std::span<const Posting> Postings(std::uint32_t Id) const;

  double AverageWordCount() const { return FAverageWordCount; }
  std::size_t TextBytes() const { return FTextBytes; }
  // Bytes of the index's records, in its own storage or in the copy of the
  // cache file it reads (for the memory figures).
  std::size_t MemoryBytes() const;
  bool FromStorage() const { return FStorage != nullptr; }

  // Every part, for the cache file.
  const IndexSections& Sections() const { return FSections; }

 private:
  void NumberTerms();
  void BuildPostings();
  void UpdateTotals();
  std::uint32_t AddString(std::string_view Text);

  // What a built index holds; an opened one holds nothing here.
  struct OwnStorage {
    std::vector<PageRecord> Pages;
    std::vector<HeadingRecord> Headings;
    std::vector<AnchorRecord> Anchors;
    std::vector<char> Strings;  // not a std::string: its characters must not move with it
    std::vector<std::uint32_t> TermStarts;
    std::vector<char> TermText;
    std::vector<std::uint32_t> Words;
    std::vector<std::uint32_t> PostingStarts;
    std::vector<Posting> Postings;
  };
  OwnStorage FOwn;
  std::shared_ptr<const void> FStorage;
  IndexSections FSections;
  TermTable FBuilding;  // the words while pages are added
  double FAverageWordCount = 0;
  std::size_t FTextBytes = 0;
  bool FFinished = false;
};

}  // namespace norlo::search
