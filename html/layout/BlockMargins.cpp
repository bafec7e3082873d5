// Collapsing of a block's vertical margins: with the block before it, with its
// first and last child when no border or padding lies between, and through a
// block that holds nothing. The margins are fixed while the document is built,
// so layout passes only read them.

#include <algorithm>
#include <vector>

#include "html/layout/Block.h"
#include "html/layout/Section.h"
#include "html/styles/BoxValueConversion.h"

namespace norlo {

using P = PropIndices;

namespace {

// Margins meet across what takes no room in the flow: positioned-out and hidden blocks, and
// text that holds nothing (an empty anchor between two blocks) or only floats.
bool OutOfFlow(const TSectionBase* Item) {
  if (const TSection* s = Item->AsSection())
    return !s->Preformatted && s->ClearAttr == clrNone && (s->Len == 0 || s->HoldsOnlyFloats());
  const TBlock* b = Item->AsBlock();
  return b && (b->IsAbsolute() || b->IsDisplayNone());
}

}  // namespace

bool TBlock::MarginsMeetContent() const {
  // Flex containers and their items lay their content out apart, as floats do.
  return !Floats() && !AtomicInline && !IsAbsolute() && !HideOverflow && !IsTableBlock() &&
         !IsDisplayNone() && !Flex && !IsFlexItem() && !Grid;
}

bool TBlock::TopEdgeOpen() const {
  if (!MarginsMeetContent() || !MarginsMeetFirstChild()) return false;
  TMarginArray box{};
  int autoCount = 0;
  ConvertBoxValues(MargArrayO, 400, 0, box, autoCount, DefaultBorderWidth(), EmSize, ExSize);
  return box[P::PaddingTop] == 0 && box[P::BorderTopWidth] == 0;
}

bool TBlock::BottomEdgeOpen() const {
  if (!MarginsMeetContent()) return false;
  TMarginArray box{};
  int autoCount = 0;
  ConvertBoxValues(MargArrayO, 400, 0, box, autoCount, DefaultBorderWidth(), EmSize, ExSize);
  return box[P::PaddingBottom] == 0 && box[P::BorderBottomWidth] == 0 && box[P::Height] <= 0;
}

int TBlock::TopMarginFrom(const CollapsedMargin& Margins) const {
  const int v = Margins.Value();
  // The first block of the body shares the body's margin instead of adding to it.
  if (FFirstInBody && OwnerCell && OwnerCell->Owner)
    return std::max(0, v - OwnerCell->Owner->MargArray[P::MarginTop]);
  return v;
}

CollapsedMargin TBlock::TopMargins() const {
  if (TopMarginFrom(FTopMargins) == MargArray[P::MarginTop]) return FTopMargins;
  return CollapsedMargin::Of(MargArray[P::MarginTop]);
}

CollapsedMargin TBlock::BottomMargins() const {
  if (FBottomMargins.Value() == MargArray[P::MarginBottom]) return FBottomMargins;
  return CollapsedMargin::Of(MargArray[P::MarginBottom]);
}

void TBlock::SetTopMargins(const CollapsedMargin& Margins) {
  FTopMargins = Margins;
  MargArray[P::MarginTop] = TopMarginFrom(Margins);
}

void TBlock::SetBottomMargins(const CollapsedMargin& Margins) {
  FBottomMargins = Margins;
  MargArray[P::MarginBottom] = Margins.Value();
}

void TBlock::JoinTopOf(TBlock& Holder, CollapsedMargin Margins) {
  Margins.Add(Holder.TopMargins());
  Holder.SetTopMargins(Margins);
  SetTopMargins({});
  FTopHolder = &Holder;
}

void TBlock::CollapseMargins() {
  bool bottomAuto = false;
  ResolveVerticalMargins(MargArrayO, 400, EmSize, ExSize, FTopAuto, bottomAuto, MargArray);
  BottomAuto = bottomAuto;
  FBottomMargins = CollapsedMargin::Of(MargArray[P::MarginBottom]);
  FTopMargins = CollapsedMargin::Of(MargArray[P::MarginTop]);
  if (IsAbsolute()) {
    if (FTopAuto) SetTopMargins({});
    return;
  }
  // The items of a flex or grid container keep their margins: none meets another.
  if (Floats() || !OwnerCell || IsFlexItem() || IsGridItem()) return;
  TSectionBase* prev = nullptr;
  for (size_t i = OwnerCell->Count(); i-- > 0;) {
    TSectionBase* item = (*OwnerCell)[i];
    if (item == this || OutOfFlow(item)) continue;
    prev = item;
    break;
  }
  // Clearance may move the block away from what is above it, so its margin
  // stays its own; tables keep to their own rules.
  const bool mayJoinParent = ClearAttr == clrNone && !IsTableBlock();
  const int T = MargArray[P::MarginTop];
  if (TBlock* pb = prev ? prev->AsBlock() : nullptr) {
    pb->SettleBottomMargin();
    if (pb->IsTableBlock() && pb->Floats()) {
      if (FTopAuto) SetTopMargins({});
      return;
    }
    CollapsedMargin met = pb->BottomMargins();
    pb->SetBottomMargins({});
    met.Add(CollapsedMargin::Of(T));
    // After an empty block whose margins went up to an ancestor's top, this
    // block's margin still touches that top.
    if (pb->FCollapsedThrough && pb->FTopHolder && mayJoinParent) {
      JoinTopOf(*pb->FTopHolder, met);
      return;
    }
    // Likewise after an empty block at the start of the body.
    FFirstInBody = pb->FCollapsedThrough && pb->FFirstInBody;
    SetTopMargins(met);
    return;
  }
  if (prev) {
    if (OwnerCell->OwnersTag == u"li" && FTopAuto &&
        (TagClass.starts_with(u"ul.") || TagClass.starts_with(u"ol.")))
      SetTopMargins({});
    return;
  }
  const bool inBody =
      (OwnerCell->OwnersTag == u"default" || OwnerCell->OwnersTag == u"body") && OwnerCell->Owner;
  TBlock* parent = OwnerCell->Owner;
  const bool joins = parent && !inBody && mayJoinParent && parent->TopEdgeOpen();
  // The automatic paragraph spacing is dropped at the top of a table cell or
  // a list item; through a plain container it passes on like any margin.
  if (FTopAuto && (!joins || OwnerCell->OwnersTag == u"li")) {
    SetTopMargins({});
  } else if (inBody) {
    FFirstInBody = true;
    SetTopMargins(FTopMargins);
  }
  if (joins) JoinTopOf(parent->FTopHolder ? *parent->FTopHolder : *parent, TopMargins());
}

TBlock* TBlock::LastInFlowChild() const {
  for (size_t i = MyCell->Count(); i-- > 0;) {
    TSectionBase* item = (*MyCell)[i];
    if (OutOfFlow(item)) continue;
    return item->AsBlock();
  }
  return nullptr;
}

bool TBlock::EmptyForMargins() const {
  for (const auto& item : *MyCell) {
    if (OutOfFlow(item)) continue;
    const TBlock* b = item->AsBlock();
    if (!b || !b->FCollapsedThrough) return false;
  }
  return true;
}

void TBlock::SettleBottomMargin() {
  // The chain of last children is as deep as the nesting; walked without recursion.
  std::vector<TBlock*> chain;
  for (TBlock* b = this; b && !b->FBottomSettled; b = b->LastInFlowChild()) {
    b->FBottomSettled = true;
    chain.push_back(b);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SettleOwnBottom();
}

void TBlock::SettleOwnBottom() {
  if (!BottomEdgeOpen()) return;
  if (TBlock* last = LastInFlowChild(); last && !last->Floats() && !last->IsTableBlock()) {
    CollapsedMargin met = BottomMargins();
    met.Add(last->BottomMargins());
    last->SetBottomMargins({});
    SetBottomMargins(met);
  }
  if (EmptyForMargins() && TopEdgeOpen()) CollapseThrough();
}

void TBlock::CollapseThrough() {
  CollapsedMargin met = BottomMargins();
  FCollapsedThrough = true;
  if (FTopHolder) {
    // The top already went up to an ancestor; the bottom meets it there.
    JoinTopOf(*FTopHolder, met);
    SetBottomMargins({});
    return;
  }
  met.Add(TopMargins());
  SetTopMargins({});
  SetBottomMargins(met);
}

}  // namespace norlo
