/*
 * Joins a real style list and a real property stack behind the TStyleRoot interface, so that a
 * test can add rules, push elements and look at the properties that result. Calls the style code
 * makes back into the document are kept in LinksActive and Inlines for the test to read.
 */
#pragma once
// A document root reduced to what the styles ask of it, with a property stack to push
// elements on: the fixture of the style tests.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "html/styles/THtmlPropStack.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "platform/Color.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::styletest {

class Document : public TStyleRoot {
 public:
  Document() : List(this) {
    List.Initialize(u"Times New Roman", u"Courier New", 12, platform::Rgb(0, 0, 0),
                    platform::Rgb(0, 0, 0xEE), platform::Rgb(0x55, 0x1A, 0x8B),
                    platform::Rgb(0xFF, 0, 0xFF), true, platform::charset::kDefault, 8, 10);
    // The stack keeps a pointer to this object, so a copied document would have a stack that still
    // points at the first one.
    Stack.MasterList = this;
    Stack.Reset();
  }

  THtmlStyleList& Styles() override { return List; }
  void SetLinksActive(bool Value) override { LinksActive = Value; }
  void ProcessInlines(int SIndex, TProperties& Prop, bool Start) override {
    Inlines.push_back({SIndex, Prop.PropTag, Start});
  }

  void Rule(const std::u16string& Key, const std::u16string& Prop, const std::u16string& Value) {
    List.AddModifyProp(Key, Prop, Value);
  }

  static std::shared_ptr<TProperties> StyleAttribute(
      std::initializer_list<std::pair<const char16_t*, const char16_t*>> Decls) {
    // The pairs go to AddPropertyByName in the order given, without passing through the parser.
    auto Props = std::make_shared<TProperties>();
    for (const auto& [Name, Value] : Decls) Props->AddPropertyByName(Name, Value);
    return Props;
  }

  TProperties& Push(const std::u16string& Tag, const std::u16string& Class = u"",
                    const std::u16string& ID = u"", const std::u16string& Pseudo = u"",
                    std::shared_ptr<TProperties> Style = nullptr) {
    return Stack.PushNewProp(Tag, Class, ID, Pseudo, u"", std::move(Style));
  }

  struct InlineCall {
    int SIndex;
    std::u16string Tag;
    bool Start;
  };

  // Declared ahead of List and Stack, so it is made before them and destroyed after them.
  platform::headless::HeadlessPlatform Backend;
  THtmlStyleList List;
  THtmlPropStack Stack;
  bool LinksActive = false;
  std::vector<InlineCall> Inlines;
};

}  // namespace norlo::styletest
