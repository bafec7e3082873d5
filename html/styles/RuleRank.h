#pragma once
// Where a rule stands in the cascade: its origin and importance, its layer,
// its selector's specificity and its place among the rules, compared in that
// order. Of two declarations of a property the one of the higher rank wins.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "html/styles/Selector.h"

namespace norlo {

struct RuleRank {
  // Origin and importance, lowest first. The style attribute's declarations
  // come after every rule of their tier.
  enum Tier : std::uint8_t {
    DefaultSheet = 0,   // the viewer's own sheet
    PageNormal = 1,     // the page's rules
    PageImportant = 2,  // the page's "!important" declarations
  };
  Tier Level = DefaultSheet;
  // Normal declarations in layers lose to those outside any layer, earlier
  // layers to later ones; important ones the other way round.
  std::uint16_t Layer = 0;
  Specificity Weight;
  std::uint32_t Order = 0;  // of the rule in the page's sheets

  bool operator<(const RuleRank& O) const {
    return std::tie(Level, Layer, Weight.Packed, Order) <
           std::tie(O.Level, O.Layer, O.Weight.Packed, O.Order);
  }

  bool operator==(const RuleRank&) const = default;

  // The layer value of a normal declaration outside any layer.
  static constexpr std::uint16_t Unlayered = 0xFFFF;
};

// The specificity of a selector as the style list keys it ("p.a#x:hover",
// "li 2NNul> div "); the keys of the link states ("::link") have none, so
// that they come before every rule.
Specificity SpecificityOfKey(std::u16string_view Key);

}  // namespace norlo
