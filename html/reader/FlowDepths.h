#pragma once
// How many blocks hold each flow the builder writes into, counted the way
// layout walks them: the body's flow is in one block, a block's own flow in
// one more than the flow that holds the block.
//
// Layout walks no deeper than kMaxBlockNesting blocks and leaves what lies
// below unlaid and unpainted, so the builder makes no block deeper than that:
// an element that would make one is read as if its tag were absent, and its
// content flows on in the deepest block there is.

#include <unordered_map>

#include "html/core/PageBudget.h"
#include "html/reader/TBuildTarget.h"

namespace norlo {

class FlowDepths {
 public:
  void Clear() { FDepths.clear(); }
  void Note(FlowId Flow, int Blocks) { FDepths[static_cast<int>(Flow)] = Blocks; }
  // A flow never noted counts as full, so that no block is made in it.
  int Of(FlowId Flow) const {
    const auto It = FDepths.find(static_cast<int>(Flow));
    return It == FDepths.end() ? kMaxBlockNesting : It->second;
  }
  // Whether Blocks more nested blocks made in Flow are still walked by layout.
  bool Room(FlowId Flow, int Blocks = 1) const { return Of(Flow) + Blocks <= kMaxBlockNesting; }

 private:
  std::unordered_map<int, int> FDepths;
};

}  // namespace norlo
