#include "html/styles/THtmlStyleList.h"

#include "html/styles/PropIndices.h"
#include "html/styles/TStyleRoot.h"

namespace norlo {

void THtmlStyleList::AddModifyProp(const std::u16string& Selector, const std::u16string& Prop,
                                   const std::u16string& Value) {
  const auto Index = FindPropByCssName(Prop);
  if (!Index) {
    if (const auto Extra = FindExtraPropByCssName(Prop)) AddExtraProp(Selector, *Extra, Value);
    return;
  }

  TProperties* Entry = Find(Selector);
  std::unique_ptr<TProperties> Created;
  if (!Entry) {
    Created = std::make_unique<TProperties>();
    Entry = Created.get();
  }
  Entry->StoreDeclaration(*Index, Value, false);
  RulesChanged();

  // A colour for unvisited links also colours visited and hovered ones
  // until a rule of their own says otherwise.
  if (*Index == PropIndices::Color && (*Entry)[PropIndices::Color].IsInt()) {
    const platform::Color C = (*Entry)[PropIndices::Color].AsColor();
    if (Selector == u":link") {
      ModifyLinkColor(u"hover", C);
      ModifyLinkColor(u"visited", C);
    } else if (Selector == u":visited") {
      ModifyLinkColor(u"hover", C);
    }
  }

  if (Created) AddObject(Selector, std::move(Created));
  if (Selector.find(u":hover") != std::u16string::npos && MasterList)
    MasterList->SetLinksActive(true);
  if (Selector == u"a") AddModifyProp(u"::link", Prop, Value);
}

void THtmlStyleList::AddExtraProp(const std::u16string& Selector, ExtraProp Prop,
                                  const std::u16string& Value) {
  // Checked first, so that an invalid value leaves no empty rule behind.
  std::optional<PropValue> Parsed = ParseExtraValue(Prop, Value);
  if (!Parsed) return;
  TProperties* Entry = Find(Selector);
  std::unique_ptr<TProperties> Created;
  if (!Entry) {
    Created = std::make_unique<TProperties>();
    Entry = Created.get();
  }
  Entry->Extras.Set(Prop, std::move(*Parsed));
  RulesChanged();
  if (Created) AddObject(Selector, std::move(Created));
}

}  // namespace norlo
