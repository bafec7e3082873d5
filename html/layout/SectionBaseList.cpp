/*
 * Passes position queries to its items until one answers, and frees them through ReleaseTree.
 */
#include "html/layout/SectionBaseList.h"

namespace norlo {

TSectionBaseList::~TSectionBaseList() {
  ClearItems();
}

void TSectionBaseList::AddToPositionList(TSectionBase*) {}

bool TSectionBaseList::CursorToXY(int Cursor, int& X, int& Y) const {
  for (const auto& item : *this)
    if (item->CursorToXY(Cursor, X, Y)) return true;
  return false;
}

int TSectionBaseList::FindDocPos(int SourcePos, bool Prev) const {
  if (!Prev) {
    for (const auto& item : *this) {
      const int r = item->FindDocPos(SourcePos, false);
      if (r >= 0) return r;
    }
  } else {
    // Searches from the last item back; the test comes before the decrement, so three items give
    // 2, 1, 0 and an empty list none.
    for (size_t i = Count(); i-- > 0;) {
      const int r = (*this)[i]->FindDocPos(SourcePos, true);
      if (r >= 0) return r;
    }
  }
  return -1;
}

}  // namespace norlo
