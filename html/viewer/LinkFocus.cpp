#include "html/viewer/LinkFocus.h"

#include "html/viewer/ViewerDocument.h"

namespace norlo {

void LinkFocus::LinkAround(const ViewerDocument& Doc, int Index, int& First, int& End) {
  const int Count = Doc.LinkRunCount();
  const int ID = Doc.LinkRunID(Index);
  First = Index;
  while (First > 0 && Doc.LinkRunID(First - 1) == ID) --First;
  End = Index + 1;
  while (End < Count && Doc.LinkRunID(End) == ID) ++End;
}

void LinkFocus::Mark(ViewerDocument& Doc, bool On) {
  if (FFirst < 0 || FFirst >= Doc.LinkRunCount()) return;
  int First = 0, End = 0;
  LinkAround(Doc, FFirst, First, End);
  for (int I = First; I < End; ++I) Doc.SetLinkRunFocused(I, On);
}

void LinkFocus::Clear(ViewerDocument& Doc) {
  Mark(Doc, false);
  FFirst = -1;
}

bool LinkFocus::Step(ViewerDocument& Doc, bool Backwards) {
  const int Count = Doc.LinkRunCount();
  // A focus left from a document since replaced counts as none.
  if (FFirst >= Count) FFirst = -1;
  int Next = -1;
  if (FFirst < 0) {
    Next = Backwards ? Count - 1 : 0;
  } else {
    int First = 0, End = 0;
    LinkAround(Doc, FFirst, First, End);
    Next = Backwards ? First - 1 : End;
  }
  Clear(Doc);
  // A run whose link ended where it began was given back to plain text: it
  // stays in the list with no link number and is no stop.
  while (Next >= 0 && Next < Count && Doc.LinkRunID(Next) == 0) Next += Backwards ? -1 : 1;
  if (Next < 0 || Next >= Count) return false;
  int First = 0, End = 0;
  LinkAround(Doc, Next, First, End);
  FFirst = First;
  Mark(Doc, true);
  return true;
}

}  // namespace norlo
