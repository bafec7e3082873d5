#pragma once
// Whether the condition of an @supports block holds for this engine: each declaration
// in parentheses is asked of what the style system stores and what layout draws, and
// the answers combine through "not", "and" and "or" as CSS Conditional Rules has it.

#include <string_view>

namespace norlo {

// Condition is the prelude after "supports", lower-cased. A declaration holds when its
// property is one sheets can set and its value is not empty (for "display", a value
// layout draws). selector(), unknown functions, mixed "and"/"or" without parentheses,
// unbalanced text and nesting deeper than a small bound hold not.
bool SupportsConditionHolds(std::u16string_view Condition);

}  // namespace norlo
