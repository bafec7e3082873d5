/*
 * Records facts about a page's elements by position and finds them again by binary search. Add
 * only appends, so it must be called with ascending positions.
 */
#include "html/styles/PageStructure.h"

#include <algorithm>
#include <limits>

namespace norlo {

void PageStructure::Add(std::size_t At, std::uint32_t TagHash, const ElementFacts& Facts) {
  // A larger position would wrap in the cast and pass for another element's.
  if (At > std::numeric_limits<std::uint32_t>::max()) return;
  FEntries.push_back({static_cast<std::uint32_t>(At), TagHash, Facts});
}

const ElementFacts* PageStructure::Find(std::size_t At, std::u16string_view Tag) const {
  if (At > std::numeric_limits<std::uint32_t>::max()) return nullptr;
  const auto It =
      std::lower_bound(FEntries.begin(), FEntries.end(), static_cast<std::uint32_t>(At),
                       [](const Entry& E, std::uint32_t Position) { return E.At < Position; });
  // The tag must agree as well, by hash only.
  if (It == FEntries.end() || It->At != At || It->TagHash != HashTag(Tag)) return nullptr;
  return &It->Facts;
}

std::uint32_t PageStructure::HashTag(std::u16string_view Tag) {
  std::uint32_t H = 2166136261u;
  for (const char16_t C : Tag) {
    // Folds ASCII capitals, so "DIV" and "div" hash alike.
    const char16_t Lower = C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
    H = (H ^ Lower) * 16777619u;
  }
  return H;
}

}  // namespace norlo
