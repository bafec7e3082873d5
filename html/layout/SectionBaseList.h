#pragma once
// An owning list of laid-out items. Freeing it frees the whole subtree by a
// loop, so a deeply nested page cannot exhaust the stack on the way out.

#include "html/layout/FreeList.h"
#include "html/layout/SectionBase.h"

namespace norlo {

class TSectionBaseList : public TFreeList<TSectionBase> {
 public:
  TSectionBaseList() = default;
  virtual ~TSectionBaseList();

  // Empties the list, freeing every item and what it owns.
  void ClearItems() { ReleaseTree(TakeAll()); }

  virtual void AddToPositionList(TSectionBase* Item);
  virtual bool CursorToXY(int Cursor, int& X, int& Y) const;
  virtual int FindDocPos(int SourcePos, bool Prev) const;
};

}  // namespace norlo
