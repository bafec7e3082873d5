/*
 * Answers questions about a style slot from one constant table, whose row number is the slot's
 * enum value. Going from slot to name or inheritance is a plain index into that table. Going from
 * name to slot uses a second index, built from the table at the first lookup and only read
 * afterwards. Both directions therefore depend on the rows standing in the order of PropIndices.
 */
#include "html/styles/PropIndices.h"

#include <array>
#include <utility>
#include <vector>

namespace norlo {

namespace {

struct SlotInfo {
  std::u16string_view CssName;
  bool Inherited;
};

// Rows must follow the enumerators of PropIndices one for one. A surplus row does not compile and
// a missing one leaves an empty name at the end, but two swapped rows go unnoticed and would mix
// up both slots.
constexpr std::array<SlotInfo, PropCount> Slots{{
    {u"font-family", true},
    {u"font-size", true},
    {u"font-style", true},
    {u"font-weight", true},
    {u"text-align", true},
    {u"text-decoration", true},
    {u"letter-spacing", true},
    {u"border-style", false},
    {u"color", true},
    {u"background-color", false},
    {u"border-color", false},
    {u"margin-top", false},
    {u"margin-right", false},
    {u"margin-bottom", false},
    {u"margin-left", false},
    {u"padding-top", false},
    {u"padding-right", false},
    {u"padding-bottom", false},
    {u"padding-left", false},
    {u"border-top-width", false},
    {u"border-right-width", false},
    {u"border-bottom-width", false},
    {u"border-left-width", false},
    {u"border-top-color", false},
    {u"border-right-color", false},
    {u"border-bottom-color", false},
    {u"border-left-color", false},
    {u"border-top-style", false},
    {u"border-right-style", false},
    {u"border-bottom-style", false},
    {u"border-left-style", false},
    {u"width", false},
    {u"height", false},
    {u"top", false},
    {u"bottom", false},
    {u"right", false},
    {u"left", false},
    {u"visibility", true},
    {u"line-height", true},
    {u"background-image", false},
    {u"background-position", false},
    {u"background-repeat", false},
    {u"background-attachment", false},
    {u"vertical-align", true},
    {u"position", false},
    {u"z-index", true},
    {u"list-style-type", true},
    {u"list-style-image", true},
    {u"float", false},
    {u"clear", false},
    {u"text-indent", true},
    {u"page-break-before", false},
    {u"page-break-after", false},
    {u"page-break-inside", false},
    {u"text-transform", true},
    {u"word-wrap", true},
    {u"font-variant", true},
    {u"border-collapse", false},
    {u"overflow", false},
    {u"display", false},
    {u"empty-cells", true},
    {u"white-space", true},
    {u"min-width", false},
    {u"max-width", false},
    {u"min-height", false},
    {u"max-height", false},
}};

// Names grouped by their length, so that a lookup compares a name only with the few
// of its own length; it runs for every declaration of every sheet.
constexpr std::size_t LongestName = 32;
using NamesOfLength = std::vector<std::pair<std::u16string_view, int>>;

// An empty name betrays a row left out of the table; a name over LongestName would index past the
// end of the array in NamesByLength.
constexpr bool EveryNameFits() {
  for (const SlotInfo& S : Slots)
    if (S.CssName.empty() || S.CssName.size() > LongestName) return false;
  return true;
}
static_assert(EveryNameFits());

const std::array<NamesOfLength, LongestName + 1>& NamesByLength() {
  // Initialised once even when several threads make the first call, as the language guarantees for
  // a local static.
  static const auto Names = [] {
    std::array<NamesOfLength, LongestName + 1> ByLength;
    for (int I = 0; I < PropCount; ++I) {
      const std::u16string_view Name = Slots[static_cast<size_t>(I)].CssName;
      ByLength[Name.size()].emplace_back(Name, I);
    }
    return ByLength;
  }();
  return Names;
}

}  // namespace

std::u16string_view PropCssName(PropIndices P) {
  return Slots[static_cast<size_t>(Idx(P))].CssName;
}

std::optional<PropIndices> FindPropByCssName(std::u16string_view Name) {
  if (Name.empty() || Name.size() > LongestName) return std::nullopt;
  // Comparing the end characters first spares most full comparisons but cannot replace them: a
  // search for "clear" meets "color" first, with the same length, first and last letter. The
  // length check above also ensures that front() has a character to read.
  for (const auto& [Candidate, Index] : NamesByLength()[Name.size()])
    if (Candidate.front() == Name.front() && Candidate.back() == Name.back() && Candidate == Name)
      return PropAt(Index);
  return std::nullopt;
}

bool IsInheritedProp(PropIndices P) {
  return Slots[static_cast<size_t>(Idx(P))].Inherited;
}

}  // namespace norlo
