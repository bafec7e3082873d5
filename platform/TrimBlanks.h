#pragma once
// Text without the blanks at its ends: spaces and the control characters
// below them (U+0000 to U+0020), as attribute values, style values, URLs and
// the library's arguments are read.

#include <string_view>

namespace norlo::platform {

constexpr std::u16string_view TrimBlanks(std::u16string_view Text) {
  while (!Text.empty() && Text.front() <= u' ') Text.remove_prefix(1);
  while (!Text.empty() && Text.back() <= u' ') Text.remove_suffix(1);
  return Text;
}

}  // namespace norlo::platform
