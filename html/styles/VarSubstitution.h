#pragma once
// Custom properties ("--name: value") and var(): the text of a custom property is
// kept as written (its case too) and inherited; var(--name, fallback) anywhere in a
// value is replaced by that text, or by the fallback when the element has no such
// property. What cannot be substituted (a missing name without fallback, a cycle of
// custom properties, a malformed var(), nesting deeper than kMaxDepth, a result
// longer than kMaxLength or beyond the page's budget) makes the declaration invalid
// when the element's style is worked out: the property then takes its inherited or
// initial value, and a custom property the guaranteed-invalid one (none).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace norlo {

class ExtraPropTable;
class StyleBudget;

struct VarLimits {
  // Custom properties referring to custom properties, and fallbacks inside fallbacks.
  static constexpr int kMaxDepth = 32;
  // Characters one substituted value may have.
  static constexpr std::size_t kMaxLength = 64 * 1024;
};

// "--x": a custom property's name (two hyphens and at least one more character).
bool IsCustomPropertyName(std::u16string_view Name);
// Whether Text calls var() outside its strings (any letter case).
bool HasVarFunction(std::u16string_view Text);

// The text of a custom property, or nothing when the element has none (or it is
// invalid). Depth counts the references followed so far.
using CustomLookup =
    std::function<std::optional<std::u16string>(std::u16string_view Name, int Depth)>;

// Text with every var() replaced; nothing when one cannot be. Depth is that of Text
// itself (0 for a declaration).
std::optional<std::u16string> SubstituteVars(std::u16string_view Text, const CustomLookup& Lookup,
                                             int Depth);

// Works out the custom properties of Table that use var() (those set on the element
// itself: inherited ones were worked out on the parent), against each other and the
// rest. An invalid one, or one in a cycle, is removed. Each result's length is taken
// from Budget; once that is spent, every further one is invalid.
void ResolveCustomProperties(ExtraPropTable& Table, StyleBudget& Budget);

}  // namespace norlo
