#pragma once
// The element tree of a page as a quick scan of its text finds it, for the
// selectors that ask what comes after an element (:last-child, :empty, ...):
// the builder styles an element when it reads its start tag, before the rest
// of its parent is read.
//
// The scan (ScanPageStructure, in the reader) is one pass over the text,
// linear in its length, and keeps a few words per start tag.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "html/styles/ElementRecord.h"

namespace norlo {

class PageStructure {
 public:
  // A start tag at At (its "<" in the page text) whose tag's hash is TagHash.
  // Elements are added in the order of their start tags.
  void Add(std::size_t At, std::uint32_t TagHash, const ElementFacts& Facts);
  ElementFacts& Last() { return FEntries.back().Facts; }
  ElementFacts& At(std::size_t Index) { return FEntries[Index].Facts; }
  std::size_t Count() const { return FEntries.size(); }

  // The facts of the element whose start tag stands at At, when the scan saw
  // one there of the same tag.
  const ElementFacts* Find(std::size_t At, std::u16string_view Tag) const;

  // A hash of a lower-case tag name.
  static std::uint32_t HashTag(std::u16string_view Tag);

 private:
  struct Entry {
    std::uint32_t At;
    std::uint32_t TagHash;
    ElementFacts Facts;
  };
  std::vector<Entry> FEntries;  // by At
};

}  // namespace norlo
