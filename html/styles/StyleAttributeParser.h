#pragma once

#include <memory>
#include <string>

#include "html/core/TStyleAttributeParser.h"

namespace norlo {

// The style attribute parser that the attribute lists of a parse use: each
// call gives a fresh TProperties holding the attribute's declarations.
class StyleAttributeParser : public TStyleAttributeParser {
 public:
  std::shared_ptr<TProperties> ParseStyleAttribute(const std::u16string& Text) const override;
};

}  // namespace norlo
