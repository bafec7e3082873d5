#pragma once
// The owning list of a section's font runs, in Pos order. Runs are found by
// binary search, so a long section with many runs costs little per lookup.

#include "html/layout/FontObj.h"
#include "html/layout/FreeList.h"

namespace norlo {

class TFontList : public TFreeList<TFontObj> {
 public:
  // The run covering the character at Posn (the first run before any).
  TFontObj* GetFontObjAt(int Posn, int& Index) const;
  TFontObj* GetFontObjAt(int Posn) const {
    int i = 0;
    return GetFontObjAt(Posn, i);
  }
  const CachedFont* GetFontAt(int Posn, int& OHang) const;
  // Characters from Posn to the start of the next run (Leng when none).
  int GetFontCountAt(int Posn, int Leng) const;
  // A character before the runs at and after N was removed: they move back.
  // Returns the runs that became empty (same start as the next) after being
  // taken out, so the caller can drop them from the document's link list.
  std::vector<std::unique_ptr<TFontObj>> Decrement(int N);
};

}  // namespace norlo
