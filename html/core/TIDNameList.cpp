/*
 * Maps ids and anchor names to scroll targets in an ordered map whose comparison ignores ASCII
 * case, so "Top" and "TOP" share one entry.
 */
#include "html/core/TIDNameList.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace norlo {

bool TIDNameList::NoCaseLess::operator()(std::u16string_view A, std::u16string_view B) const {
  return std::lexicographical_compare(
      A.begin(), A.end(), B.begin(), B.end(),
      [](char16_t X, char16_t Y) { return platform::AsciiToUpper(X) < platform::AsciiToUpper(Y); });
}

void TIDNameList::AddObject(std::u16string_view S, TIDObject* AObject) {
  const auto It = FEntries.find(S);
  // Erasing the old entry also frees an anchor the list owned under this name, so pointers to it
  // from Find end here.
  if (It != FEntries.end()) FEntries.erase(It);
  Entry& New = FEntries[std::u16string(S)];
  New.Object = AObject;
}

void TIDNameList::AddChPosObject(std::u16string_view S, int Pos) {
  auto Anchor = std::make_unique<TChPosObj>(FOwnerList, Pos);
  TIDObject* Object = Anchor.get();
  AddObject(S, Object);
  // Ownership is handed over last, because AddObject starts a fresh entry.
  FEntries.find(S)->second.Owned = std::move(Anchor);
}

void TIDNameList::Clear() {
  FEntries.clear();
}

TIDObject* TIDNameList::Find(std::u16string_view S) const {
  const auto It = FEntries.find(S);
  return It == FEntries.end() ? nullptr : It->second.Object;
}

}  // namespace norlo
