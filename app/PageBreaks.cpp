#include "app/PageBreaks.h"

#include <algorithm>

namespace norlo {

std::vector<int> PageBreaks::Choose(
    int documentHeight, int sheetHeight,
    const std::function<std::optional<int>(int low, int high)>& cleanCut) {
  std::vector<int> tops{0};
  if (sheetHeight <= 0) return tops;
  // A sheet is never shorter than four fifths of its height, so every
  // sheet moves on and the count stays near documentHeight / sheetHeight.
  const int slack = sheetHeight / 5;
  int top = 0;
  while (documentHeight - top > sheetHeight && static_cast<int>(tops.size()) < MaxSheets) {
    const int full = top + sheetHeight;
    int next = full;
    if (slack > 0 && cleanCut) {
      const std::optional<int> cut = cleanCut(full - slack, full);
      if (cut && *cut > top && *cut <= full) next = *cut;
    }
    top = next;
    tops.push_back(top);
  }
  return tops;
}

}  // namespace norlo
