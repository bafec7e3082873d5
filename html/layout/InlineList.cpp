/*
 * Keeps one record per bordered inline element. A start call appends a record with a far-off end,
 * the matching end call fills that in, and the first query afterwards turns source positions into
 * cursor positions.
 */
#include "html/layout/InlineList.h"

#include <algorithm>
#include <cstdint>

#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/TProperties.h"

namespace norlo {

void TInlineList::Process(int SIndex, TProperties& Prop, bool Start) {
  if (Start) {
    InlineRec r;
    r.StartBDoc = SIndex;
    r.EndBDoc = 999999;
    r.EndB = 999999;
    r.IDB = Prop.ID;
    TVMarginArray vm;
    Prop.GetVMarginArray(vm);
    int autoCount = 0;
    ConvertBoxValues(vm, 200, 200, r.MargArray, autoCount, 0, Prop.EmSize, Prop.ExSize);
    items_.push_back(r);
  } else {
    // Searching from the back picks the latest record with this ID; an end without a match changes
    // nothing.
    for (size_t i = items_.size(); i-- > 0;)
      if (items_[i].IDB == Prop.ID) {
        items_[i].EndBDoc = SIndex;
        break;
      }
  }
  NeedsConverting = true;
}

void TInlineList::Convert() {
  // Without an owner the flag stays set, so a later query tries again.
  if (!NeedsConverting || !Owner) return;
  NeedsConverting = false;
  for (InlineRec& r : items_) {
    r.StartB = Owner->FindDocPos(r.StartBDoc, false);
    r.EndB = Owner->FindDocPos(r.EndBDoc, false);
    // An element without characters still covers one position.
    if (r.StartB == r.EndB) r.StartB = r.StartB - 1;
  }
  // Computed after the start adjustment above. Ends 5, 20, 9 give reaches 5, 20, 20, letting
  // ForEachOverlapping stop its backward walk early.
  FOrdered = true;
  FReach.resize(items_.size());
  int reach = INT32_MIN;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i > 0 && items_[i].StartB < items_[i - 1].StartB) FOrdered = false;
    reach = std::max(reach, items_[i].EndB);
    FReach[i] = reach;
  }
}

int TInlineList::GetStartB(int I) {
  if (I < 0 || I >= Count()) return 99999999;
  Convert();
  return items_[static_cast<size_t>(I)].StartB;
}

int TInlineList::GetEndB(int I) {
  if (I < 0 || I >= Count()) return 99999999;
  Convert();
  return items_[static_cast<size_t>(I)].EndB;
}

}  // namespace norlo
