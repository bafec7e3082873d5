#include "html/styles/THtmlStyleList.h"

#include "html/styles/PropIndices.h"
#include "html/styles/TStyleRoot.h"
#include "html/styles/VarSubstitution.h"

namespace norlo {

void THtmlStyleList::AddModifyProp(const std::u16string& Selector, const std::u16string& Prop,
                                   const std::u16string& Value) {
  if (!FindPropByCssName(Prop) && !FindExtraPropByCssName(Prop) && !IsCustomPropertyName(Prop) &&
      !HasVarFunction(Value))
    return;
  TProperties* Entry = Find(Selector);
  std::unique_ptr<TProperties> Created;
  if (!Entry) {
    Created = std::make_unique<TProperties>();
    Entry = Created.get();
  }
  // An invalid value of a further property leaves no empty rule behind.
  if (StoreRuleDeclaration(*Entry, Selector, Prop, Value) && Created)
    AddObject(Selector, std::move(Created));
}

bool THtmlStyleList::AddRule(const SheetRule& Rule) {
  if (!TStyleList::AddRule(Rule)) return false;
  if (!MasterList) return true;
  for (const auto& Parts : Rule.SelectorParts()) {
    if (!Parts) continue;
    for (const PseudoClass& P : Parts->Compounds.front().Pseudos)
      if (P.Test == PseudoClass::Kind::State && P.State == u"hover")
        MasterList->SetLinksActive(true);
  }
  return true;
}

bool THtmlStyleList::StoreRuleDeclaration(TProperties& Entry, const std::u16string& Selector,
                                          const std::u16string& Prop, const std::u16string& Value) {
  // Kept as written when it names a custom property or waits for var(); a plain
  // value after one that waits is kept in order with it too, and stored as usual.
  if (Entry.StoreVarDeclaration(Prop, Value)) {
    RulesChanged();
    return true;
  }
  const auto Index = FindPropByCssName(Prop);
  if (!Index) {
    // A further property (ExtraProps.h), checked first.
    const auto Extra = FindExtraPropByCssName(Prop);
    if (!Extra) return false;
    std::optional<PropValue> Parsed = ParseExtraValue(*Extra, Value);
    if (!Parsed) return false;
    Entry.Extras.Set(*Extra, std::move(*Parsed));
    RulesChanged();
    return true;
  }
  Entry.StoreDeclaration(*Index, Value, false);
  RulesChanged();

  // A colour for unvisited links also colours visited and hovered ones
  // until a rule of their own says otherwise.
  if (*Index == PropIndices::Color && Entry[PropIndices::Color].IsInt()) {
    const platform::Color C = Entry[PropIndices::Color].AsColor();
    if (Selector == u":link") {
      ModifyLinkColor(u"hover", C);
      ModifyLinkColor(u"visited", C);
    } else if (Selector == u":visited") {
      ModifyLinkColor(u"hover", C);
    }
  }

  if (Selector.find(u":hover") != std::u16string::npos && MasterList)
    MasterList->SetLinksActive(true);
  if (Selector == u"a") AddModifyProp(u"::link", Prop, Value);
  return true;
}

}  // namespace norlo
