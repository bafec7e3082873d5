#pragma once
// The style list of one document: the default sheet and the page's rules.

#include "html/styles/TStyleList.h"

namespace norlo {

class TStyleRoot;

class THtmlStyleList : public TStyleList {
 public:
  explicit THtmlStyleList(TStyleRoot* AMasterList = nullptr) : MasterList(AMasterList) {}

  TStyleRoot* MasterList;  // the document root that owns the list

  void AddModifyProp(const std::u16string& Selector, const std::u16string& Prop,
                     const std::u16string& Value) override;
  // Also tells the document root when a selector in parts is for hovered links.
  bool AddRule(const SheetRule& Rule) override;
  bool StoreRuleDeclaration(TProperties& Entry, const std::u16string& Selector,
                            const std::u16string& Prop, const std::u16string& Value) override;
};

}  // namespace norlo
