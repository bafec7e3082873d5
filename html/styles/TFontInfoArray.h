#pragma once
// The four font descriptions of a link, one per state.

#include <array>

#include "html/styles/ThtFontInfo.h"

namespace norlo {

enum LinkFontState { lfsNormal = 0, lfsVisited = 1, lfsHover = 2, lfsHoverVisited = 3 };

struct TFontInfoArray {
  std::array<ThtFontInfo, 4> Ar;

  void Assign(const TFontInfoArray& Source) { Ar = Source.Ar; }
};

}  // namespace norlo
