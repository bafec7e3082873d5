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
  const InlineRec& operator[](int I) { Convert(); return items_[static_cast<size_t>(I)]; }
  void Clear() { items_.clear(); }

 private:
  void Convert();
  std::vector<InlineRec> items_;
};

}  // namespace norlo
