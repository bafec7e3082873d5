#pragma once
// The properties of the open elements during one parse. The parse context
// owns one; position 0 holds the document's base properties and is never
// popped.

#include <memory>
#include <string>
#include <string_view>

#include "html/styles/TPropStack.h"

namespace norlo {

class THtmlStyleList;
class TStyleRoot;

class THtmlPropStack : public TPropStack {
 public:
  THtmlPropStack();
  ~THtmlPropStack() override;

  TStyleRoot* MasterList = nullptr;  // the document root of the parse
  int SIndex = -1;                   // the lexer's source index

  // The document's style list (an empty one while no root is attached).
  THtmlStyleList& Styles();

  // Empties the stack and pushes a copy of the style list's default
  // properties as the base of a new document.
  void Reset();
  // Opens an element: inherits from the top, applies the style list and
  // the style attribute AProps. Record brings what selectors may ask beyond
  // the names (the attributes, where the start tag stands).
  TProperties& PushNewProp(const std::u16string& Tag, const std::u16string& AClass,
                           const std::u16string& AnID, const std::u16string& APseudo,
                           const std::u16string& ATitle, std::shared_ptr<TProperties> AProps,
                           ElementRecord Record = {});
  // Removes the top entry (never the base).
  void PopProp();
  // Removes the nearest open element with this tag and re-derives the
  // elements that were above it.
  void PopAProp(std::u16string_view Tag);

 private:
  std::unique_ptr<THtmlStyleList> FNoStyles;
};

}  // namespace norlo
