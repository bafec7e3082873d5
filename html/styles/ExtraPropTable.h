#pragma once
// The further properties (ExtraProp) of one element or one rule: a small table of
// (property, value) kept sorted by property, shared between an element and its
// children while neither changes it. An element with none of them holds a null
// pointer; a child whose parent set only inherited ones shares the parent's table.

#include <cstdint>
#include <memory>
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

  // The value of P, or null when the element or rule holds none.
  const PropValue* Find(ExtraProp P) const;
  bool Empty() const { return !FEntries || FEntries->empty(); }
  std::size_t Size() const { return FEntries ? FEntries->size() : 0; }
  // The entries in property order; empty when there are none.
  const std::vector<Entry>& Entries() const;

  // Sets or replaces the value of P (unsharing the table first).
  void Set(ExtraProp P, PropValue Value);
  void Erase(ExtraProp P);
  void Clear() { FEntries.reset(); }

  // What a child takes: this table itself when every entry is of an inherited
  // property, else a table of the inherited entries alone.
  ExtraPropTable Inherited() const;
  // Whether both hold the same values (shared tables compare at once).
  bool operator==(const ExtraPropTable& Other) const;

 private:
  std::vector<Entry>& Own();
  // Shared with other tables while use_count() > 1, and then never written.
  std::shared_ptr<std::vector<Entry>> FEntries;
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
