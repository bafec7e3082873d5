#pragma once
// The inline elements with a border (spans, links) recorded while building,
// by source position; converted to cursor positions after each layout.

#include <vector>

#include "html/styles/BoxValueArrays.h"

namespace norlo {

class TSectionList;
class TProperties;

struct InlineRec {
  int StartB = 0, EndB = 0;        // cursor positions
  int IDB = 0;                     // ID of the element's properties
  int StartBDoc = 0, EndBDoc = 0;  // source positions
  TMarginArray MargArray;
};

class TInlineList {
 public:
  explicit TInlineList(TSectionList* AOwner) : Owner(AOwner) {}

  bool NeedsConverting = true;
  TSectionList* Owner;

  // Start (Start true) or end of an element at source position SIndex.
  void Process(int SIndex, TProperties& Prop, bool Start);
  int GetStartB(int I);
  int GetEndB(int I);
  int Count() const { return static_cast<int>(items_.size()); }
  // Calls Visit(I) for every record that covers a position of From..To-1,
  // without asking the records that start after To or end before From when
  // the records stand in document order (as the builder makes them).
  template <typename Visit>
  void ForEachOverlapping(int From, int To, Visit&& Visit_) {
    Convert();
    size_t past = items_.size();
    if (FOrdered) {
      size_t lo = 0;
      while (lo < past) {
        const size_t mid = (lo + past) / 2;
        if (items_[mid].StartB < To)
          lo = mid + 1;
        else
          past = mid;
      }
    }
    for (size_t i = past; i-- > 0;) {
      if (FOrdered && FReach[i] <= From) break;
      const InlineRec& r = items_[i];
      if (From < r.EndB && r.StartB < To) Visit_(static_cast<int>(i));
    }
  }
  const InlineRec& operator[](int I) {
    Convert();
    return items_[static_cast<size_t>(I)];
  }
  void Clear() { items_.clear(); }

 private:
  void Convert();
  std::vector<InlineRec> items_;
  // After a conversion: whether the starts never go down, and the furthest end
  // of every record up to each one.
  bool FOrdered = false;
  std::vector<int> FReach;
};

}  // namespace norlo
