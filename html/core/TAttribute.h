#pragma once

#include <string>

#include "html/core/Symb.h"

namespace norlo {

// One attribute of the tag the lexer read last.
struct TAttribute {
  Symb Which = OtherAttribute;  // from the attribute table, or OtherAttribute
  std::u16string WhichName;     // the name as read, upper case
  int Value = 0;                // the numeric reading of the value; 0 when none
  std::u16string Name;          // the value text, references decoded
  int CodePage = 0;             // code page in force when the tag was read
};

}  // namespace norlo
