#pragma once

#include <optional>
#include <string_view>

namespace norlo {

// The named character references of HTML 4.01 plus "apos" (as U+2019), built
// once for the process. Names are case-sensitive: "Auml" and "auml" differ
// and "AMP" is no reference.
class EntityTable {
 public:
  static constexpr int Count = 253;
  // The longest name the lexer takes after "&".
  static constexpr int MaxNameLength = 11;

  // The code point of a name, or nothing when it is not in the table.
  static std::optional<int> Find(std::u16string_view Name);
};

}  // namespace norlo
