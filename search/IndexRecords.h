#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace norlo::search {

// The records of an index, as it holds them in memory and as its cache file
// holds them on disk: fixed-size plain numbers, little-endian, so that a
// cache file read into memory is used where it lies. Strings are ranges of one string
// area shared by all pages.

struct StringRef {
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
};

struct PageRecord {
  StringRef Name;  // the member name
  StringRef Title;
  StringRef Text;               // the visible text, blanks collapsed
  std::uint32_t FirstWord = 0;  // into the word list
  std::uint32_t WordCount = 0;
  std::uint32_t FirstHeading = 0;  // into the heading list
  std::uint32_t HeadingCount = 0;
  std::uint32_t FirstAnchor = 0;  // into the anchor list
  std::uint32_t AnchorCount = 0;
  std::uint32_t Truncated = 0;  // 1: a cap stopped the reading early
  std::uint32_t Reserved = 0;
};

struct HeadingRecord {
  std::uint32_t Level = 1;   // 1 to 6
  std::uint32_t Offset = 0;  // byte offset in the page text
  StringRef Text;
  StringRef Anchor;         // empty when the heading has none
  std::uint32_t Flags = 0;  // PageHeading::Flag bits
  StringRef Link;           // empty when the heading is not one link
};

struct AnchorRecord {
  StringRef Name;
  std::uint32_t Offset = 0;  // byte offset in the page text
  std::uint32_t Kind = 0;    // a SymbolKind, from the markup around the anchor
};

// A page that holds a word, and how often.
struct Posting {
  std::uint32_t Page = 0;
  std::uint32_t Count = 0;
};

// Every part of an index, as views of wherever the records lie.
struct IndexSections {
  std::span<const PageRecord> Pages;
  std::span<const HeadingRecord> Headings;  // page by page, each page's in page order
  std::span<const AnchorRecord> Anchors;    // likewise
  std::string_view Strings;
  // The sorted dictionary: word K is TermText[TermStarts[K], TermStarts[K + 1]).
  std::span<const std::uint32_t> TermStarts;
  std::string_view TermText;
  std::span<const std::uint32_t> Words;  // every page's words as word numbers, page after page
  // The pages of word K: Postings[PostingStarts[K], PostingStarts[K + 1]), by page.
  std::span<const std::uint32_t> PostingStarts;
  std::span<const Posting> Postings;
};

}  // namespace norlo::search
