#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/core/TAttributeList.h"

namespace norlo::search {

// The class names and ids that a page's style sheets hide outright
// (".hidden { display: none }", "#search, .toc-hidden { display:none }"),
// so that the search leaves the blocks that carry them out of the page
// text, as it leaves the page's navigation. Only rules at a sheet's top
// level count, and of a rule's selectors only those that are one class or
// one id: the search cannot tell when a rule inside @media or a longer
// selector applies.
// Names are compared as written, as the sheets compare them.
class HiddenSelectors {
 public:
  // Past these, a sheet's further names or characters are not read.
  static constexpr std::size_t MaxNames = 512;
  static constexpr std::size_t MaxSheetChars = 1u << 20;

  void AddSheet(std::u16string_view Sheet);
  void Add(const HiddenSelectors& Other);

  bool Empty() const { return FClasses.empty() && FIds.empty(); }
  // Whether a tag's class or id is one the sheets hide.
  bool Hides(const TAttributeList& Attributes) const;

 private:
  void AddSelectorList(std::u16string_view Selectors);
  void AddName(std::vector<std::u16string>& Names, std::u16string_view Name);
  static bool Holds(const std::vector<std::u16string>& Names, std::u16string_view Name);

  std::vector<std::u16string> FClasses;  // sorted
  std::vector<std::u16string> FIds;      // sorted
};

}  // namespace norlo::search
