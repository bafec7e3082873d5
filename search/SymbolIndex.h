#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/IdentifierParts.h"
#include "search/SearchIndex.h"
#include "search/SymbolName.h"

namespace norlo::search {

// The API symbols of an index: the names that pages define in their titles
// (a page about one symbol), their headings and the anchors on definition
// terms, each with its kind where the page tells it and its place (page,
// anchor, offset in the page text). It is made from the index's records,
// so a cached index has its symbols too.
//
// A name is found exactly, by a prefix, by a part of a qualified name
// ("insert" and "vector::insert" find std::vector::insert) and, failing
// those, as a subsequence of its letters ("vecins" finds vector::insert),
// in that order of ranks. One name may have several places (the same
// function on several pages): it is found once, with all of them.
class SymbolIndex {
 public:
  struct Place {
    std::uint32_t Page = 0;
    std::string_view Anchor;   // into the index; empty for the page's top
    std::uint32_t Offset = 0;  // in the page text
    SymbolKind Kind = SymbolKind::Unknown;
    std::string Name;  // as this place writes it
  };
  enum class Rank { Exact, Prefix, Part, PartPrefix, Subsequence };
  struct Match {
    std::uint32_t Name = 0;  // see Places()
    Rank Found = Rank::Exact;
  };

  // Names past this are left out, so that a hostile archive's symbols stay bounded.
  static constexpr std::size_t MaxSymbols = 1u << 21;
  // A subsequence is looked for among at most this many names.
  static constexpr std::size_t MaxSubsequenceScan = 1u << 18;

  // The index must outlive the symbols.
  explicit SymbolIndex(const SearchIndex& Index);

  std::size_t NameCount() const { return FNames.size(); }
  std::size_t PlaceCount() const { return FPlaces.size(); }
  // A name's folded text and its places, in page order.
  std::string_view Name(std::uint32_t Name) const { return FNames[Name].Folded; }
  std::span<const Place> Places(std::uint32_t Name) const;

  // The best names for one folded query word (Prefix: it is still being typed).
  std::vector<Match> Find(std::string_view Folded, bool Prefix, std::size_t MaxNames) const;

 private:
  struct NameEntry {
    std::string Folded;
    std::uint32_t FirstPlace = 0;
    std::uint32_t PlaceCount = 0;
  };
  void Add(std::vector<std::pair<std::string, Place>>& Found, std::uint32_t Page,
           std::string_view Anchor, std::uint32_t Offset, const SymbolName& Symbol) const;

  std::vector<NameEntry> FNames;  // sorted by folded text
  std::vector<Place> FPlaces;     // name after name
  IdentifierParts FParts;
};

}  // namespace norlo::search
