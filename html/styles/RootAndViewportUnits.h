#pragma once
// Lengths in units whose size the element alone does not give: rem (the root's font),
// vw, vh, vmin, vmax (the viewer's panel) and ch (the width of a digit). They are turned
// into pixels when an element's style is worked out, never where a sheet is read, so a
// sheet read once serves pages of any root size and viewers of any size.

#include <string>
#include <string_view>

#include "html/styles/PropIndices.h"

namespace norlo {

class TProperties;

struct UnitBases {
  double RootEmPixels = 0;  // the root element's font size
  double EmPixels = 0;      // the element's own font size
  int ViewportWidth = 0;    // the viewer's panel; 0 when unknown
  int ViewportHeight = 0;
};

// The length Text ("1.5rem", "-10vw") in pixels, written as a px length, into Px. False
// when Text is no such length or its base is unknown: then it stays as written.
bool ResolveRootAndViewportUnits(std::u16string_view Text, const UnitBases& Bases,
                                 std::u16string& Px);

// Every length slot of Element that holds such a length gets it in pixels.
void ResolveRootAndViewportUnits(TProperties& Element, const UnitBases& Bases);

}  // namespace norlo
