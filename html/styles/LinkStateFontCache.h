#pragma once
// The fonts of a link's visited, hover and hover-visited states, kept for the
// links that follow with the same computed style.
//
// Working them out takes three temporary elements, each inherited from the
// link and matched against the rules, for every link of the page; a long
// table or index has thousands of links that all look alike. Without a
// contextual rule for a state (TStyleList::HasContextualStateRules), the states
// follow from the link's own style and the rules alone, so links equal in both
// get equal state fonts. The style list forgets the kept fonts whenever a rule
// changes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "html/styles/ExtraPropTable.h"
#include "html/styles/PropIndices.h"
#include "html/styles/PropValue.h"
#include "html/styles/ThtFontInfo.h"

namespace norlo {

class TProperties;

class LinkStateFontCache {
 public:
  struct StateFonts {
    ThtFontInfo Visited, Hover, HoverVisited;
  };

  // The state fonts remembered for a link styled exactly like Link, or nullptr.
  const StateFonts* Find(const TProperties& Link) const;
  void Remember(const TProperties& Link, const StateFonts& Fonts);
  void Clear() { FEntries.clear(); }

 private:
  // Everything of the link that its states inherit or are matched by.
  struct LinkStyle {
    std::array<PropValue, PropCount> Props;
    std::array<bool, PropCount> Originals{};
    // The states' rules may read them through var().
    std::vector<ExtraPropTable::Named> Customs;
    std::u16string Tag, Class, ID, DefFontname;
    platform::Color FontBG = NoColor;
    uint8_t CharSet = 0;
    int CodePage = 0;
    int EmSize = 0;
    int ExSize = 0;

    bool Matches(const TProperties& Link) const;
  };
  struct Entry {
    LinkStyle Style;
    StateFonts Fonts;
  };

  // A page has few kinds of links; a short list searched from the most
  // recent keeps both the memory and the misses small.
  static constexpr size_t kMaxEntries = 8;
  std::vector<Entry> FEntries;
};

}  // namespace norlo
