#pragma once
// One rule of a style sheet as it is read, before it is stored: its selector
// keys and its declarations, shorthands expanded, in the order written.
//
// A page's rules are stored whole or not at all (StyleBudget), so a rule is
// gathered first and costed. It never holds more than the budget could take:
// once what was read costs more than its limit, the rest is counted but not
// kept, and the rule is too large to store.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/styles/Selector.h"

namespace norlo {

class SheetRule {
 public:
  struct Declaration {
    std::u16string Name;
    std::u16string Value;
    bool Important = false;  // written with "!important"
  };

  // Empties the rule for the next one, which may cost at most Limit bytes.
  void Clear(std::int64_t Limit);
  // A selector's key; Parts is the selector read into its parts when the
  // key alone cannot express it.
  void AddSelector(std::u16string Key, std::shared_ptr<const ComplexSelector> Parts = nullptr);
  void AddDeclaration(std::u16string Name, std::u16string Value, bool Important = false);
  // The cascade layer the rule stands in ("a.b" for b inside a); empty outside any.
  void SetLayer(std::u16string Name) { FLayer = std::move(Name); }
  const std::u16string& Layer() const { return FLayer; }

  const std::vector<std::u16string>& Selectors() const { return FSelectors; }
  // The parts of each selector, or nullptr, beside Selectors.
  const std::vector<std::shared_ptr<const ComplexSelector>>& SelectorParts() const {
    return FParts;
  }
  const std::vector<Declaration>& Declarations() const { return FDeclarations; }
  // What storing it costs: an entry per selector when some declaration is
  // stored, and each declaration once per selector; more than the limit
  // when it was not kept whole.
  std::int64_t Cost() const;
  // Some of what was read was not kept.
  bool OverLimit() const { return FOverLimit; }
  // Some declaration names a property the style list stores.
  bool StoresSlots() const { return FStoresSlots; }

 private:
  std::int64_t FLimit = 0;
  std::int64_t FSelectorCount = 0;
  std::int64_t FEntryBytes = 0;        // all selectors' entries
  std::int64_t FDeclarationBytes = 0;  // all declarations under one selector
  bool FStoresSlots = false;
  bool FOverLimit = false;
  std::vector<std::u16string> FSelectors;
  std::vector<std::shared_ptr<const ComplexSelector>> FParts;
  std::vector<Declaration> FDeclarations;
  std::u16string FLayer;
};

}  // namespace norlo
