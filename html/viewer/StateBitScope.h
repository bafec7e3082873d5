#pragma once

#include "html/viewer/ViewerTypes.h"

namespace norlo {

// Sets a state bit of the viewer for the lifetime of the object and clears it
// afterwards, on every exit.
class StateBitScope {
 public:
  StateBitScope(TPageViewerState& State, TPageViewerStateBit Bit) : FState(State), FBit(Bit) {
    FState |= FBit;
  }
  ~StateBitScope() { FState &= static_cast<TPageViewerState>(~FBit); }
  StateBitScope(const StateBitScope&) = delete;
  StateBitScope& operator=(const StateBitScope&) = delete;

 private:
  TPageViewerState& FState;
  TPageViewerStateBit FBit;
};

}  // namespace norlo
