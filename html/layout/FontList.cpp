/*
 * Finds the font run for a character position and keeps the run starts right when a character is
 * removed. The lookups share one binary search, which relies on ascending Pos values.
 */
#include "html/layout/FontList.h"

#include <algorithm>

namespace norlo {

TFontObj* TFontList::GetFontObjAt(int Posn, int& Index) const {
  if (Empty()) {
    Index = -1;
    return nullptr;
  }
  // Last run whose Pos <= Posn.
  size_t lo = 0, hi = Count();
  // Run lo starts at or before Posn, or is the first; run hi starts after Posn, or is the end.
  while (hi - lo > 1) {
    const size_t mid = (lo + hi) / 2;
    if ((*this)[mid]->Pos <= Posn)
      lo = mid;
    else
      hi = mid;
  }
  Index = static_cast<int>(lo);
  return (*this)[lo];
}

const CachedFont* TFontList::GetFontAt(int Posn, int& OHang) const {
  TFontObj* f = GetFontObjAt(Posn);
  OHang = f ? f->Overhang : 0;
  return f ? &f->Font() : nullptr;
}

int TFontList::GetFontCountAt(int Posn, int Leng) const {
  int i = 0;
  if (!GetFontObjAt(Posn, i)) return Leng;
  for (size_t k = static_cast<size_t>(i) + 1; k < Count(); ++k)
    if ((*this)[k]->Pos > Posn) return (*this)[k]->Pos - Posn;
  return Leng;
}

std::vector<std::unique_ptr<TFontObj>> TFontList::Decrement(int N) {
  std::vector<std::unique_ptr<TFontObj>> dropped;
  for (size_t k = 0; k < Count(); ++k)
    if ((*this)[k]->Pos > N) --(*this)[k]->Pos;
  // With starts 0, 5, 6 and N = 5, the last moves to 5 and the run before it, now empty, is taken
  // out.
  for (size_t k = 0; k + 1 < Count();) {
    if ((*this)[k]->Pos == (*this)[k + 1]->Pos)
      dropped.push_back(Extract(k));
    else
      ++k;
  }
  return dropped;
}

}  // namespace norlo
