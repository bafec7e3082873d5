#pragma once
// One rule of a style sheet as it is read, before it is stored: its selector
// keys and its declarations, shorthands expanded, in the order written.
//
// A page's rules are stored whole or not at all (StyleBudget), so a rule is
// gathered first and costed. It never holds more than the budget could take:
// once what was read costs more than its limit, the rest is counted but not
// kept, and the rule is too large to store.

#include <cstdint>
#include <string>
#include <vector>

namespace norlo {

class SheetRule {
 public:
  struct Declaration {
    std::u16string Name;
    std::u16string Value;
  };

  // Empties the rule for the next one, which may cost at most Limit bytes.
  void Clear(std::int64_t Limit);
  void AddSelector(std::u16string Key);
  void AddDeclaration(std::u16string Name, std::u16string Value);

  const std::vector<std::u16string>& Selectors() const { return FSelectors; }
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
  std::vector<Declaration> FDeclarations;
};

}  // namespace norlo
