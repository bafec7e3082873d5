#pragma once
// Keeping a tag's attributes past the lexer's next symbol.

#include <memory>

namespace norlo {

class TAttributeList;
class TProperties;

// A list holding copies of every attribute of Source, in order.
std::unique_ptr<TAttributeList> CopyAttributeList(const TAttributeList& Source);

// The properties of L's style attribute as an object the property stack can
// share with the element it opens (nullptr without a style attribute).
std::shared_ptr<TProperties> StyleAttributeOf(TAttributeList& L);

}  // namespace norlo
