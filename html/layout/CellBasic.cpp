/*
 * Holds the items of one flow in document order and forwards each request to them. Measuring
 * merges the answers of the items, placing and painting visit them all in order, and the searches
 * stop at the first item that answers. Hit tests first convert Y with the item's QueryY and ask
 * only items whose drawn range contains the result. IMgr must be set before Place or Draw, as both
 * dereference it for each item.
 */
#include "html/layout/CellBasic.h"

#include <algorithm>

#include "html/layout/Block.h"
#include "html/layout/BlockLI.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/flex/FlexFormattingContext.h"
#include "html/layout/grid/GridFormattingContext.h"

namespace norlo {

TCellBasic::TCellBasic(TSectionList* AMasterList, std::u16string AOwnersTag, TBlock* AOwner)
    : MasterList(AMasterList), OwnersTag(std::move(AOwnersTag)), Owner(AOwner) {}

// Takes ownership in every case: an item that isn't kept is destroyed on return. A dropped section
// never reaches the flex and grid counters below.
void TCellBasic::Add(std::unique_ptr<TSectionBase> Item, int TagIndex) {
  if (!Item) return;
  if (auto* section = dynamic_cast<TSection*>(Item.get())) {
    // The text has to be processed before the emptiness test, which reads Len.
    if (section->IsBuilding()) section->ProcessText(TagIndex);
    if (section->Len == 0 && !section->Preformatted && !section->AnchorName &&
        section->ClearAttr == clrNone) {
      section->CheckFree();
      return;  // freed here
    }
  }
  Item->FParentSectionList = MasterList;
  // The count is shared through the master list, not kept per container. With a budget of 100, the
  // 101st flex item makes its container lay out as blocks, and so does each one added later to any
  // flex owner.
  if (Owner && Owner->Flex && MasterList && ++MasterList->FlexItems > MasterList->FlexItemBudget)
    Owner->Flex->LayOutAsBlocks();
  if (Owner && Owner->Grid && MasterList && ++MasterList->GridItems > MasterList->GridItemBudget)
    Owner->Grid->LayOutAsBlocks();
  TFreeList<TSectionBase>::Add(std::move(Item));
}

// Min is the widest minimum of any single item. Max is the larger of the widest item and the
// widest run of floats: floats of 100 and 120 followed by a clearing float of 80 give 100, 220,
// then 80, so Max is 220.
void TCellBasic::MinMaxWidth(int& Min, int& Max) {
  Min = Max = 0;
  // Floats that follow one another stand side by side when there is room: the widest the flow
  // can use is their widths together (a floated list of floated items on one line).
  int64_t sideBySide = 0;
  for (const auto& item : *this) {
    int mn = 0, mx = 0;
    item->MinMaxWidth(mn, mx);
    Min = std::max(Min, mn);
    const TBlock* block = item->AsBlock();
    if (block && block->Floats() && !block->IsDisplayNone()) {
      if (block->ClearAttr != clrNone) sideBySide = 0;
      sideBySide += mx;
      // The run is summed in 64 bits and clamped only here, so many wide floats can't overflow an
      // int.
      Max = std::max(Max, ClampCoord(sideBySide));
      continue;
    }
    // An absolutely positioned block doesn't break a run of floats, though its own width still
    // counts towards Max.
    if (!(block && block->IsAbsolute())) sideBySide = 0;
    Max = std::max(Max, mx);
  }
}

void TCellBasic::Place(int X, int, int XRef, int YRef) {
  for (const auto& item : *this) item->Place(*IMgr, X, XRef, YRef);
}

int TCellBasic::Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int, int X, int Y,
                     int XRef, int YRef) {
  // The last item's result is returned, or Y itself for an empty flow.
  int result = Y;
  for (const auto& item : *this) result = item->Draw1(Canvas, ARect, *IMgr, X, XRef, YRef);
  return result;
}

guResultType TCellBasic::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                const TIDObject*& FormControl, std::u16string& ATitle) {
  FormControl = nullptr;
  UrlTarg = nullptr;
  // The range is half open, so an item's bottom row belongs to what follows it. A zero answer lets
  // the search go on, since drawn ranges may overlap.
  for (const auto& item : *this)
    if (const int y = item->QueryY(Y); item->DrawTop <= y && y < item->DrawBot) {
      const guResultType r = item->GetURL(X, y, UrlTarg, FormControl, ATitle);
      if (r) return r;
    }
  return 0;
}

bool TCellBasic::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const {
  for (const auto& item : *this)
    if (const int y = item->QueryY(Y);
        item->DrawTop <= y && y < item->DrawBot && item->PtInObject(X, y, Obj, IX, IY))
      return true;
  return false;
}

int TCellBasic::FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const {
  for (const auto& item : *this)
    if (const int y = item->QueryY(Y); item->DrawTop <= y && y < item->DrawBot) {
      const int r = item->FindCursor(X, y, XR, YR, CaretHt, Intext);
      // Zero is a valid position, so only a negative result means not found.
      if (r >= 0) return r;
    }
  return -1;
}

int TCellBasic::FindString(int From, std::u16string_view ToFind, bool MatchCase) const {
  for (const auto& item : *this) {
    const int r = item->FindString(From, ToFind, MatchCase);
    if (r >= 0) return r;
  }
  return -1;
}

void TCellBasic::FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
                         std::vector<int>& Out) const {
  for (const auto& item : *this) {
    // Out is shared by the whole search, so matches from earlier items count towards Limit too.
    if (Out.size() >= Limit) return;
    item->FindAll(ToFind, MatchCase, Limit, Out);
  }
}

int TCellBasic::FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const {
  // Walks backwards so that the match nearest the end is found first.
  for (size_t i = Count(); i-- > 0;) {
    const int r = (*this)[i]->FindStringR(From, ToFind, MatchCase);
    if (r >= 0) return r;
  }
  return -1;
}

int TCellBasic::FindSourcePos(int DocPos) const {
  for (const auto& item : *this) {
    const int r = item->FindSourcePos(DocPos);
    if (r >= 0) return r;
  }
  return -1;
}

bool TCellBasic::GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const {
  // The end position itself is let through; the items decide whether a character stands there.
  if (Pos < StartCurs || Pos > StartCurs + Len) return false;
  for (const auto& item : *this)
    if (item->GetChAtPos(Pos, Ch, Obj)) return true;
  return false;
}

void TCellBasic::CopyToClipboard() const {
  if (!MasterList || MasterList->SelB >= MasterList->SelE) return;
  for (const auto& item : *this) {
    // Relies on items being ordered by StartCurs. The selection excludes SelE: for 5 to 10, an
    // item covering 0 to 5 is skipped and one starting at 10 ends the loop.
    if (item->StartCurs >= MasterList->SelE) break;
    if (MasterList->SelB < item->StartCurs + item->Len) item->CopyToClipboard();
  }
}

void TCellBasic::AddSectionsToList() {
  for (const auto& item : *this) item->AddSectionsToList();
}

void TCellBasic::RequestPictures() {
  for (const auto& item : *this) item->RequestPictures();
}

// Only the last item that isn't absolutely positioned decides. A list item passes the question to
// its inner flow before its own BottomAuto is looked at; plain text answers false.
bool TCellBasic::CheckLastBottomMargin() {
  for (size_t i = Count(); i-- > 0;) {
    TSectionBase* item = (*this)[i];
    TBlock* block = item->AsBlock();
    if (block && block->IsAbsolute()) continue;
    if (auto* li = dynamic_cast<TBlockLI*>(item)) return li->MyCell->CheckLastBottomMargin();
    if (block && block->BottomAuto) {
      block->MargArray[PropIndices::MarginBottom] = 0;
      return true;
    }
    return false;
  }
  return false;
}

void TCellBasic::DumpTo(LayoutDump& Dump) const {
  for (const auto& item : *this) item->DumpTo(Dump);
}

}  // namespace norlo
