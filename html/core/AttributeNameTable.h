#pragma once

#include <span>
#include <string_view>

#include "html/core/Symb.h"

namespace norlo {

// One row of the attribute table: the upper-case attribute name and its symbol.
struct AttributeNameEntry {
  std::string_view Name;
  Symb Sy;
};

// The process-wide attribute table in its search order (83 rows).
std::span<const AttributeNameEntry> AttributeNameTable();

// The symbol of an upper-case attribute name, or OtherAttribute when unknown.
Symb FindAttributeName(std::string_view UpperName);
Symb FindAttributeName(std::u16string_view UpperName);

// The upper-case attribute name of a symbol ("HREF" for HrefSy); "" when the
// symbol is no attribute.
std::string_view AttributeNameOf(Symb S);

}  // namespace norlo
