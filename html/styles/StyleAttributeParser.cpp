/*
 * Gives each style attribute a new property set of its own and leaves reading the text to
 * StyleSheetParser.
 */
#include "html/styles/StyleAttributeParser.h"

#include "html/styles/StyleSheetParser.h"
#include "html/styles/TProperties.h"

namespace norlo {

std::shared_ptr<TProperties> StyleAttributeParser::ParseStyleAttribute(
    const std::u16string& Text) const {
  auto Props = std::make_shared<TProperties>();
  StyleSheetParser::ParseStyleAttribute(Text, *Props);
  return Props;
}

}  // namespace norlo
