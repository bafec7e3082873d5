/*
 * Adds up what a rule would cost to store while it is being read, and stops keeping its text once
 * that passes the limit. Clear sets the limit and must run before each rule; the two add methods
 * then charge a piece first and keep it only if the total still fits. Once over, the rule stays
 * over until the next Clear.
 */
#include "html/styles/SheetRule.h"

#include <algorithm>
#include <utility>

#include "html/styles/ExtraProps.h"
#include "html/styles/PropIndices.h"
#include "html/styles/ShorthandExpander.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/VarSubstitution.h"

namespace norlo {

namespace {

std::int64_t Sum(std::int64_t A, std::int64_t B) {
  return std::min(A + B, StyleBudget::kTooMuch);
}

std::int64_t Product(std::int64_t Count, std::int64_t Each) {
  // Tested by division, so a product that would pass the cap is never formed.
  return Each != 0 && Count > StyleBudget::kTooMuch / Each ? StyleBudget::kTooMuch : Count * Each;
}

}  // namespace

void SheetRule::Clear(std::int64_t Limit) {
  FLimit = Limit;
  FSelectorCount = 0;
  FEntryBytes = 0;
  FDeclarationBytes = 0;
  FStoresSlots = false;
  FOverLimit = false;
  FSelectors.clear();
  FParts.clear();
  FDeclarations.clear();
  FLayer.clear();
}

std::int64_t SheetRule::Cost() const {
  const std::int64_t Entries = FStoresSlots ? FEntryBytes : 0;
  const std::int64_t Cost = Sum(Entries, Product(FSelectorCount, FDeclarationBytes));
  // Entries count only when something is stored, so the plain sum of a cut rule can be small. It
  // is lifted past the limit: with a limit of 100, to at least 101.
  return FOverLimit ? std::max(Cost, Sum(FLimit, 1)) : Cost;
}

void SheetRule::AddSelector(std::u16string Key, std::shared_ptr<const ComplexSelector> Parts) {
  ++FSelectorCount;
  // Charged as if some declaration will be stored: that is not known yet.
  FEntryBytes = Sum(FEntryBytes, StyleBudget::EntryCost(Key));
  if (FOverLimit || FEntryBytes > FLimit) {
    FOverLimit = true;
    return;
  }
  FSelectors.push_back(std::move(Key));
  FParts.push_back(std::move(Parts));
}

void SheetRule::AddDeclaration(std::u16string Name, std::u16string Value, bool Important) {
  // A shorthand waiting for var() arrives unexpanded and counts as stored too.
  FStoresSlots = FStoresSlots || FindPropByCssName(Name).has_value() ||
                 FindExtraPropByCssName(Name).has_value() || IsCustomPropertyName(Name) ||
                 (HasVarFunction(Value) && ShorthandExpander::Find(Name) >= 0);
  FDeclarationBytes = Sum(FDeclarationBytes, StyleBudget::DeclarationCost(Name, Value));
  if (FOverLimit || Cost() > FLimit) {
    FOverLimit = true;
    return;
  }
  FDeclarations.push_back({std::move(Name), std::move(Value), Important});
}

}  // namespace norlo
