#pragma once
// The paint bands of a flow's items in paint order, arranged so that a paint
// pass finds the items near the rows it paints without visiting the rest: the
// first paint of a long page costs the same as that of a short one.
//
// Items need not be in row order (floats, relative offsets, z-order): the
// running maximum of the bottoms finds where the items that reach the rows
// can begin, the minimum of the tops that follow finds where they end. Short
// lists keep no tables; their items are asked one by one. Items placed while
// painting (absolute positions) are painted always, in their turn.

#include <cstddef>
#include <utility>
#include <vector>

#include "html/layout/PaintSpan.h"
#include "html/layout/SectionBase.h"

namespace norlo {

class TPaintIndex {
 public:
  // Takes the bands of Items (in paint order) as they stand after layout.
  void Build(const std::vector<TSectionBase*>& Items);
  void Clear();

  // All the rows the items can paint into.
  PaintSpan Covered() const { return FCovered; }

  // Calls Paint with each item of Items, the list the index was built from,
  // that can meet rows From..To, in paint order. A list that changed since
  // is painted whole.
  template <typename Fn>
  void ForEachMeeting(const std::vector<TSectionBase*>& Items, long long From, long long To,
                      Fn&& Paint) const {
    if (Items.size() != FCount) {
      for (TSectionBase* item : Items) Paint(item);
    } else if (FSpans.empty()) {
      for (TSectionBase* item : Items)
        if (item->PaintExtent().Meets(From, To)) Paint(item);
    } else {
      const auto [first, last] = Range(From, To);
      auto always = FEverywhere.begin();
      // Items that can paint anywhere take their turn in paint order.
      for (; always != FEverywhere.end() && *always < first; ++always) Paint(Items[*always]);
      for (std::size_t i = first; i < last; ++i) {
        if (always != FEverywhere.end() && *always == i) {
          ++always;
          Paint(Items[i]);
        } else if (FSpans[i].Meets(From, To)) {
          Paint(Items[i]);
        }
      }
      for (; always != FEverywhere.end(); ++always)
        if (*always >= last) Paint(Items[*always]);
    }
  }

 private:
  // Lists shorter than this are cheaper to walk than to index.
  static constexpr std::size_t kIndexedFrom = 16;

  // Indexes [first, last) of the items that can meet rows From..To.
  std::pair<std::size_t, std::size_t> Range(long long From, long long To) const;

  std::size_t FCount = static_cast<std::size_t>(-1);  // nothing built yet: paint everything
  std::vector<PaintSpan> FSpans;         // an item that can paint anywhere has none here
  std::vector<std::size_t> FEverywhere;  // ... but its index here, ascending
  std::vector<int> FMaxBottom;           // largest bottom of items 0..i
  std::vector<int> FMinTop;              // smallest top of items i..end
  PaintSpan FCovered;
};

}  // namespace norlo
