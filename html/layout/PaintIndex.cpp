/*
 * Prepares the tables that let ForEachMeeting narrow a paint pass to a range of items. Build must
 * run again when the items' bands change, since only a change in their number is noticed there.
 */
#include "html/layout/PaintIndex.h"

#include <algorithm>
#include <climits>

namespace norlo {

void TPaintIndex::Clear() {
  FCount = static_cast<std::size_t>(-1);
  FSpans.clear();
  FEverywhere.clear();
  FMaxBottom.clear();
  FMinTop.clear();
  FCovered = PaintSpan{};
}

void TPaintIndex::Build(const std::vector<TSectionBase*>& Items) {
  Clear();
  const std::size_t n = Items.size();
  FCount = n;
  // FSpans stays empty here, which tells ForEachMeeting to ask each item itself.
  if (n < kIndexedFrom) {
    for (const TSectionBase* item : Items) FCovered.Add(item->PaintExtent());
    return;
  }
  FSpans.reserve(n);
  for (const TSectionBase* item : Items) {
    const PaintSpan span = item->PaintExtent();
    FCovered.Add(span);
    if (span.Unbounded()) {
      FEverywhere.push_back(FSpans.size());
      // The empty span keeps indexes aligned with the items and leaves the running maximum and
      // minimum untouched.
      FSpans.push_back(PaintSpan{});
    } else {
      FSpans.push_back(span);
    }
  }
  FMaxBottom.resize(n);
  FMinTop.resize(n);
  int maxBottom = INT_MIN;
  for (std::size_t i = 0; i < n; ++i)
    FMaxBottom[i] = maxBottom = std::max(maxBottom, FSpans[i].Bottom);
  int minTop = INT_MAX;
  for (std::size_t i = n; i-- > 0;) FMinTop[i] = minTop = std::min(minTop, FSpans[i].Top);
}

// Both tables never decrease, so binary search works. Bottoms 50, 20, 90 give maxima 50, 50, 90;
// From 60 starts at index 2.
std::pair<std::size_t, std::size_t> TPaintIndex::Range(long long From, long long To) const {
  const auto first = std::lower_bound(FMaxBottom.begin(), FMaxBottom.end(), From,
                                      [](int bottom, long long from) { return bottom < from; });
  const auto last = std::upper_bound(FMinTop.begin(), FMinTop.end(), To,
                                     [](long long to, int top) { return to < top; });
  const std::size_t a = static_cast<std::size_t>(first - FMaxBottom.begin());
  const std::size_t b = static_cast<std::size_t>(last - FMinTop.begin());
  // Keeps the range from inverting when no item meets the rows.
  return {a, std::max(a, b)};
}

}  // namespace norlo
