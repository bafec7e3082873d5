#include "app/PageBreaks.h"

#include <algorithm>

namespace norlo {

std::vector<int> PageBreaks::Choose(
    int documentHeight, int sheetHeight,
    const std::function<std::optional<int>(int low, int high)>& cleanCut, std::vector<int> forced) {
  std::vector<int> tops{0};
  if (sheetHeight <= 0) return tops;
  std::sort(forced.begin(), forced.end());
  auto nextForced = forced.begin();
  // A sheet is never shorter than four fifths of its height, so every
  // sheet moves on and the count stays near documentHeight / sheetHeight;
  // only a forced break ends one sooner.
  const int slack = sheetHeight / 5;
  int top = 0;
  while (static_cast<int>(tops.size()) < MaxSheets) {
    while (nextForced != forced.end() && *nextForced <= top) ++nextForced;
    const int full = top + sheetHeight;
    if (nextForced != forced.end() && *nextForced <= full && *nextForced < documentHeight) {
      top = *nextForced;
      tops.push_back(top);
      continue;
    }
    if (documentHeight - top <= sheetHeight) break;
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
