#pragma once
// The address inside a url(...) value.

#include <string>

#include "html/styles/PropValue.h"

namespace norlo {

// The URL inside "url(...)" of a string value, or empty.
std::u16string ExtractUrl(const PropValue& Value);
std::u16string ExtractUrl(std::u16string_view Value);

}  // namespace norlo
