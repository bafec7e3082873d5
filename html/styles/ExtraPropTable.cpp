/*
 * Keeps sorted vectors in one reference-counted block that is copied only on write. Lookups
 * binary-search the block and hand out pointers into it, which a later change to the same table
 * can leave dangling. Changes first compare with what is held, then go through Own for a block no
 * other table shares, and removals end in Tidy. A block is therefore never left empty, and a null
 * pointer is the one form of "holds nothing".
 */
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

// Names order by UTF-16 code unit, so case counts: "--B" sorts before "--a", and the two are
// different properties.
template <typename Vector>
auto CustomPosition(Vector& Customs, std::u16string_view Name) {
  return std::lower_bound(Customs.begin(), Customs.end(), Name,
                          [](const ExtraPropTable::Named& C, std::u16string_view Wanted) {
                            return std::u16string_view(C.Name.Str()) < Wanted;
                          });
}

// One static vector per type, so the accessors can return a reference that outlives the call even
// when there is no block.
template <typename T>
const std::vector<T>& NoneOf() {
  static const std::vector<T> None;
  return None;
}

}  // namespace

const PropValue* ExtraPropTable::Find(ExtraProp P) const {
  // The search gives the first entry not below P, which may be a later property or the end, hence
  // the check afterwards.
  if (!FData) return nullptr;
  const auto It = Position(FData->Entries, P);
  return It != FData->Entries.end() && It->Prop == P ? &It->Value : nullptr;
}

const std::vector<ExtraPropTable::Entry>& ExtraPropTable::Entries() const {
  return FData ? FData->Entries : NoneOf<Entry>();
}

const std::vector<ExtraPropTable::Named>& ExtraPropTable::Customs() const {
  return FData ? FData->Customs : NoneOf<Named>();
}

const std::vector<ExtraPropTable::Named>& ExtraPropTable::Late() const {
  return FData ? FData->Late : NoneOf<Named>();
}

ExtraPropTable::Data& ExtraPropTable::Own() {
  if (!FData)
    FData = std::make_shared<Data>();
  else if (FData.use_count() > 1)
    FData = std::make_shared<Data>(*FData);
  return *FData;
}

void ExtraPropTable::Tidy() {
  if (FData && FData->Empty()) FData.reset();
}

void ExtraPropTable::Set(ExtraProp P, PropValue Value) {
  // Setting an equal value returns before Own, so a child keeps sharing its parent's block.
  if (const PropValue* Old = Find(P); Old && *Old == Value) return;
  std::vector<Entry>& Entries = Own().Entries;
  // Searched only after Own, since copying the block would leave an earlier position pointing into
  // the old one.
  const auto It = Position(Entries, P);
  if (It != Entries.end() && It->Prop == P)
    It->Value = std::move(Value);
  else
    Entries.insert(It, Entry{P, std::move(Value)});
}

void ExtraPropTable::Erase(ExtraProp P) {
  // Besides avoiding a needless copy, this guarantees that the position erased below is P's own
  // entry.
  if (!Find(P)) return;
  std::vector<Entry>& Entries = Own().Entries;
  Entries.erase(Position(Entries, P));
  Tidy();
}

const PropValue* ExtraPropTable::FindCustom(std::u16string_view Name) const {
  if (!FData) return nullptr;
  const auto It = CustomPosition(FData->Customs, Name);
  return It != FData->Customs.end() && It->Name.Str() == Name ? &It->Value : nullptr;
}

void ExtraPropTable::SetCustom(std::u16string_view Name, PropValue Value) {
  if (const PropValue* Old = FindCustom(Name); Old && *Old == Value) return;
  std::vector<Named>& Customs = Own().Customs;
  const auto It = CustomPosition(Customs, Name);
  if (It != Customs.end() && It->Name.Str() == Name)
    It->Value = std::move(Value);
  else
    Customs.insert(It, Named{PropValue(std::u16string(Name)), std::move(Value)});
}

void ExtraPropTable::EraseCustom(std::u16string_view Name) {
  if (!FindCustom(Name)) return;
  std::vector<Named>& Customs = Own().Customs;
  Customs.erase(CustomPosition(Customs, Name));
  Tidy();
}

void ExtraPropTable::AddLate(std::u16string_view Name, std::u16string_view Value) {
  // Appended unsorted and without replacing, so a name declared twice stays twice, in order.
  Own().Late.push_back(Named{PropValue(std::u16string(Name)), PropValue(std::u16string(Value))});
}

ExtraPropTable ExtraPropTable::Inherited() const {
  if (!FData) return {};
  const auto Inherited = [](const Entry& E) { return IsInheritedExtraProp(E.Prop); };
  if (FData->Late.empty() && std::all_of(FData->Entries.begin(), FData->Entries.end(), Inherited))
    return *this;
  ExtraPropTable Child;
  // Appending in the parent's order keeps the child sorted. If nothing qualifies, Own is never
  // called and the child stays null.
  for (const Entry& E : FData->Entries)
    if (Inherited(E)) Child.Own().Entries.push_back(E);
  if (!FData->Customs.empty()) Child.Own().Customs = FData->Customs;
  return Child;
}

bool ExtraPropTable::operator==(const ExtraPropTable& Other) const {
  if (FData == Other.FData) return true;
  // Null against a block is unequal without a look inside, which holds only because no block is
  // left empty.
  if (!FData || !Other.FData) return false;
  return *FData == *Other.FData;
}

}  // namespace norlo
