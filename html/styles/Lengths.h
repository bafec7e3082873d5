#pragma once
// Lengths as written in styles and attributes, turned into pixels.

#include <string>
#include <string_view>

#include "html/styles/PropValue.h"

namespace norlo {

// Logical pixels per inch of the screen (from the platform; 96 without one).
int ScreenPixelsPerInch();

// False when Text does not start with a number; otherwise the number and the
// trimmed unit text after it (empty when none).
bool SplitLength(std::u16string_view Text, double& Number, std::u16string& Unit);

// Pixels for a length text; Default when it has no number or an unknown unit.
// calc(), min(), max() and clamp() are worked out here, percentages of Base.
// Results are clamped to +-LengthLimit.
int ConvertLength(std::u16string_view Text, bool Relative, int Base, int EmSize, int ExSize,
                  int Default);

// A string goes through ConvertLength; a number other than UnsetLength is
// taken as is; anything else gives Default.
int ConvertLengthValue(const PropValue& Value, bool Relative, int Base, int Default, int EmSize,
                       int ExSize);

}  // namespace norlo
