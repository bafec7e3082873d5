#pragma once

#include <span>
#include <string_view>

#include "html/core/Symb.h"

namespace norlo {

// One row of the tag table: the upper-case element name, its start symbol and,
// for elements that have one, its end symbol. "H" stands for all six heading
// levels; the lexer keeps the digit apart.
struct TagNameEntry {
  std::string_view Name;
  Symb StartSy;
  Symb EndSy;
  bool HasEnd;
};

// The process-wide tag table in its search order (82 rows).
std::span<const TagNameEntry> TagNameTable();

// The row for an upper-case tag name, or nullptr for an unknown element.
// Names hold only ASCII letters, digits and "_"; anything else finds nothing.
const TagNameEntry* FindTagName(std::string_view UpperName);
const TagNameEntry* FindTagName(std::u16string_view UpperName);

// The upper-case element name of a start or end symbol ("TABLE" for TableSy
// and TableEndSy, "H" for HeadingSy); "" when the symbol names no element.
std::string_view TagNameOf(Symb S);

}  // namespace norlo
