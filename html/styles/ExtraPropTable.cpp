#include "html/styles/ExtraPropTable.h"

#include <algorithm>
#include <utility>

namespace norlo {

namespace {

template <typename Vector>
auto Position(Vector& Entries, ExtraProp P) {
  return std::lower_bound(
      Entries.begin(), Entries.end(), P,
      [](const ExtraPropTable::Entry& E, ExtraProp Wanted) { return E.Prop < Wanted; });
}

}  // namespace

const PropValue* ExtraPropTable::Find(ExtraProp P) const {
  if (!FEntries) return nullptr;
  const auto It = Position(*FEntries, P);
  return It != FEntries->end() && It->Prop == P ? &It->Value : nullptr;
}

const std::vector<ExtraPropTable::Entry>& ExtraPropTable::Entries() const {
  static const std::vector<Entry> None;
  return FEntries ? *FEntries : None;
}

std::vector<ExtraPropTable::Entry>& ExtraPropTable::Own() {
  if (!FEntries || FEntries.use_count() > 1)
    FEntries = FEntries ? std::make_shared<std::vector<Entry>>(*FEntries)
                        : std::make_shared<std::vector<Entry>>();
  return *FEntries;
}

void ExtraPropTable::Set(ExtraProp P, PropValue Value) {
  if (const PropValue* Old = Find(P); Old && *Old == Value) return;
  std::vector<Entry>& Entries = Own();
  const auto It = Position(Entries, P);
  if (It != Entries.end() && It->Prop == P)
    It->Value = std::move(Value);
  else
    Entries.insert(It, Entry{P, std::move(Value)});
}

void ExtraPropTable::Erase(ExtraProp P) {
  if (!Find(P)) return;
  std::vector<Entry>& Entries = Own();
  Entries.erase(Position(Entries, P));
  if (Entries.empty()) FEntries.reset();
}

ExtraPropTable ExtraPropTable::Inherited() const {
  if (Empty()) return {};
  const auto Inherited = [](const Entry& E) { return IsInheritedExtraProp(E.Prop); };
  if (std::all_of(FEntries->begin(), FEntries->end(), Inherited)) return *this;
  ExtraPropTable Child;
  for (const Entry& E : *FEntries)
    if (Inherited(E)) Child.Own().push_back(E);
  return Child;
}

bool ExtraPropTable::operator==(const ExtraPropTable& Other) const {
  if (FEntries == Other.FEntries) return true;
  return Entries() == Other.Entries();
}

}  // namespace norlo
