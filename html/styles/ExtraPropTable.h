#pragma once
// The further properties (ExtraProp) of one element or one rule, its custom
// properties ("--name"), and, in a rule, the declarations that wait for var() to be
// substituted: small tables kept sorted, shared between an element and its children
// while neither changes them. An element with none of them holds a null pointer; a
// child whose parent set only inherited ones (custom properties are) shares the
// parent's tables.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "html/styles/ExtraProps.h"
#include "html/styles/PropValue.h"

namespace norlo {

class ExtraPropTable {
 public:
  struct Entry {
    ExtraProp Prop;
    PropValue Value;
    bool operator==(const Entry& Other) const = default;
  };
  // A custom property, or a declaration of a rule as written (name and value).
  struct Named {
    PropValue Name;
    PropValue Value;
    bool operator==(const Named& Other) const = default;
  };

  // The value of P, or null when the element or rule holds none.
  const PropValue* Find(ExtraProp P) const;
  bool Empty() const { return !FData; }
  // The entries in property order; empty when there are none.
  const std::vector<Entry>& Entries() const;

  // Sets or replaces the value of P (unsharing the table first).
  void Set(ExtraProp P, PropValue Value);
  void Erase(ExtraProp P);
  void Clear() { FData.reset(); }

  // --- custom properties --------------------------------------------------------
  // The value of custom property Name ("--main-color"), or null.
  const PropValue* FindCustom(std::u16string_view Name) const;
  // In name order.
  const std::vector<Named>& Customs() const;
  void SetCustom(std::u16string_view Name, PropValue Value);
  void EraseCustom(std::u16string_view Name);

  // --- declarations that use var() ------------------------------------------------
  // A rule's declarations from its first that uses var() on, in the order written,
  // to be applied once the element's custom properties are known. Every later
  // declaration of the rule goes here too (AddLate), so that the order holds.
  const std::vector<Named>& Late() const;
  bool HasLate() const { return !Late().empty(); }
  void AddLate(std::u16string_view Name, std::u16string_view Value);

  // What a child takes: the inherited entries and the custom properties; this
  // table itself when that is all it holds.
  ExtraPropTable Inherited() const;
  // Whether both hold the same values (shared tables compare at once).
  bool operator==(const ExtraPropTable& Other) const;

 private:
  struct Data {
    std::vector<Entry> Entries;
    std::vector<Named> Customs;
    std::vector<Named> Late;
    bool Empty() const { return Entries.empty() && Customs.empty() && Late.empty(); }
    bool operator==(const Data&) const = default;
  };
  Data& Own();
  // Drops the data once nothing is left in it.
  void Tidy();
  // Shared with other tables while use_count() > 1, and then never written.
  std::shared_ptr<Data> FData;
};

// Which further properties an element set itself (as TProperties::Original does
// for the slots).
class ExtraPropMask {
 public:
  void Add(ExtraProp P) { FBits[Word(P)] |= Bit(P); }
  bool Has(ExtraProp P) const { return (FBits[Word(P)] & Bit(P)) != 0; }
  bool Any() const { return FBits[0] != 0 || FBits[1] != 0; }
  bool operator==(const ExtraPropMask&) const = default;

 private:
  static std::size_t Word(ExtraProp P) { return static_cast<std::size_t>(P) / 64; }
  static uint64_t Bit(ExtraProp P) { return uint64_t{1} << (static_cast<unsigned>(P) % 64); }
  static_assert(ExtraPropCount <= 128);
  uint64_t FBits[2] = {0, 0};
};

}  // namespace norlo
