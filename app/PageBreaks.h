#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace norlo {

// Where a document laid out at paper width is cut into sheets: the document
// Y of each sheet's top, the first being 0. A sheet holds at most
// `sheetHeight` pixels; it ends early, within its last fifth, where
// `cleanCut(low, high)` finds a row in low..high at which nothing is cut
// through (a gap between lines, rows or pictures), and at its full height
// when there is none. A forced break (the page's page-break-before or -after:
// always) inside a sheet ends it there. At most MaxSheets sheets: a longer
// document is cut off.
struct PageBreaks {
  static constexpr int MaxSheets = 5000;

  static std::vector<int> Choose(
      int documentHeight, int sheetHeight,
      const std::function<std::optional<int>(int low, int high)>& cleanCut,
      std::vector<int> forced = {});
};

}  // namespace norlo
