#include "html/styles/StyleBudget.h"

#include "html/styles/ExtraProps.h"
#include "html/styles/PropIndices.h"
#include "html/styles/TProperties.h"
#include "html/styles/VarSubstitution.h"

namespace norlo {

namespace {

// What a text takes beyond its string object: nothing while it fits in the
// string itself, else its characters and the allocation around them.
std::int64_t HeapBytes(std::u16string_view Text) {
  constexpr std::size_t InPlace = 7;
  return Text.size() <= InPlace ? 0 : static_cast<std::int64_t>(Text.size() + 1) * 2 + 16;
}

}  // namespace

std::int64_t StyleBudget::EntryCost(std::u16string_view Key) {
  // The slots, the list's node with the key and the entry's own copy of the
  // key, the shared pointer's count and the allocations' headers.
  constexpr std::int64_t Overhead = 160;
  return static_cast<std::int64_t>(sizeof(TProperties)) + Overhead + 2 * HeapBytes(Key);
}

std::int64_t StyleBudget::DeclarationCost(std::u16string_view Name, std::u16string_view Value) {
  constexpr std::int64_t Unknown = 16;
  // A value is held once in a counted text of its own.
  constexpr std::int64_t Text = 48;
  const bool Stored = FindPropByCssName(Name) || FindExtraPropByCssName(Name) ||
                      IsCustomPropertyName(Name) || HasVarFunction(Value);
  if (!Stored) return Unknown;
  // A value that waits for var() is kept as written, and what follows it in its
  // rule is kept twice: once stored, once in order with it.
  return (HasVarFunction(Value) ? 2 : 1) * (Text + HeapBytes(Value));
}

bool StyleBudget::TakeSubstituted(std::int64_t Characters) {
  if (Characters > FSubstitutedLeft) {
    FSubstitutedLeft = 0;
    return false;
  }
  FSubstitutedLeft -= Characters;
  return true;
}

bool StyleBudget::Take(std::int64_t Cost) {
  if (FRefused || Cost > FLeft) {
    FRefused = true;
    return false;
  }
  FLeft -= Cost;
  return true;
}

}  // namespace norlo
