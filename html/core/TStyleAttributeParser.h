#pragma once

#include <memory>
#include <string>

namespace norlo {

class TProperties;

// Turns the text of a style attribute into the properties it declares. The
// style sheet parser implements it; the attribute list only holds on to it,
// so the model types stay below the style system.
class TStyleAttributeParser {
 public:
  virtual ~TStyleAttributeParser() = default;
  virtual std::shared_ptr<TProperties> ParseStyleAttribute(const std::u16string& Text) const = 0;
};

}  // namespace norlo
