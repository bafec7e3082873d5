/*
 * Keeps the open elements in three parallel lists: the styles, what has closed inside each
 * element, and the records selectors ask about. Close passes an ended element's names, and its
 * record when KeepsClosedRecords is set, to the entry below, where sibling queries find them;
 * Remove leaves no such trace. Storage of destroyed styles goes from Recycle back to MakeChild.
 * FactsOf adds an element's place in the page from a scan that is put off until first needed.
 */
#include "html/styles/TPropStack.h"

#include <algorithm>
#include <utility>

namespace norlo {

TPropStack::~TPropStack() {
  // The objects here were already destroyed by Recycle, so only raw storage is given back.
  for (void* Storage : FSpare) ::operator delete(Storage);
}

std::unique_ptr<TProperties> TPropStack::MakeChild(std::u16string_view Tag,
                                                   const TProperties& Parent) {
  if (FSpare.empty()) return std::make_unique<TProperties>(this, Tag, Parent);
  void* Storage = FSpare.back();
  FSpare.pop_back();
  // The storage has left FSpare by now, so a throwing constructor would leak it without the catch.
  try {
    return std::unique_ptr<TProperties>(new (Storage) TProperties(this, Tag, Parent));
  } catch (...) {
    ::operator delete(Storage);
    throw;
  }
}

void TPropStack::Recycle(std::unique_ptr<TProperties> Item) {
  if (!Item) return;
  // Reserving the full bound up front means the push_back below cannot reallocate and throw while
  // the raw storage has no owner.
  if (FSpare.capacity() == 0) FSpare.reserve(MaxSpare);
  if (FSpare.size() >= MaxSpare) return;  // Item is freed as usual
  // Storage that make_unique got from the global operator new.
  TProperties* Raw = Item.release();
  Raw->~TProperties();
  FSpare.push_back(Raw);
}

TProperties& TPropStack::Add(std::unique_ptr<TProperties> Props, ElementRecord Record) {
  FItems.push_back(std::move(Props));
  FChildren.emplace_back();
  FRecords.push_back(std::move(Record));
  return *FItems.back();
}

TProperties& TPropStack::Insert(int Index, std::unique_ptr<TProperties> Props,
                                ElementRecord Record) {
  // An index out of range is moved to the nearest end: -1 inserts at the bottom, one past Count()
  // at the top.
  const int At = std::clamp<int>(Index, 0, Count());
  FChildren.insert(FChildren.begin() + At, Children{});
  FRecords.insert(FRecords.begin() + At, std::move(Record));
  return **FItems.insert(FItems.begin() + At, std::move(Props));
}

void TPropStack::Remove(int Index) {
  Recycle(TakeOff(Index));
}

// Erases the same position from all three lists, which must stay equally long. An index out of
// range gives null, which Recycle ignores.
std::unique_ptr<TProperties> TPropStack::TakeOff(int Index) {
  if (Index < 0 || Index >= Count()) return nullptr;
  auto Item = std::move(FItems[static_cast<size_t>(Index)]);
  FItems.erase(FItems.begin() + Index);
  FChildren.erase(FChildren.begin() + Index);
  FRecords.erase(FRecords.begin() + Index);
  return Item;
}

void TPropStack::Close(int Index) {
  // The base entry has no element below it to remember the closing, so it is just taken off.
  if (Index <= 0 || Index >= Count()) {
    Recycle(TakeOff(Index));
    return;
  }
  ElementRecord Record;
  if (KeepsClosedRecords) {
    // Record and names are collected before TakeOff erases the entry and shifts those above it
    // down.
    Record = std::move(FRecords[static_cast<size_t>(Index)]);
    const TProperties& Closing = GetProp(Index);
    Record.Tag = Closing.PropTag;
    Record.Class = Closing.PropClass;
    Record.ID = Closing.PropID;
    Record.Pseudo = Closing.PropPseudo;
  }
  auto Item = TakeOff(Index);
  // Index is at least 1 here, and erasing at Index left the entry below in place.
  Children& Parent = FChildren[static_cast<size_t>(Index - 1)];
  Parent.Last = {Item->PropTag, Item->PropClass, Item->PropID};
  const bool NewName =
      std::find(Parent.Names.begin(), Parent.Names.end(), Parent.Last) == Parent.Names.end();
  if (Parent.Names.size() < MaxClosedNames && NewName) Parent.Names.push_back(Parent.Last);
  // Counts from 1 and goes on even when no record is kept, so ClosedCount covers every child
  // closed here.
  Record.ClosedSeq = ++Parent.Closed;
  if (KeepsClosedRecords) {
    if (Parent.Recent.size() < MaxClosedRecords) {
      Parent.Recent.push_back(std::move(Record));
    } else {
      // The first of a name is kept past the recent ones, so that "h2 ~ p"
      // still finds the heading after many paragraphs.
      ElementRecord& Oldest = Parent.Recent[Parent.RecentStart];
      const bool Kept = std::any_of(Parent.FirstNamed.begin(), Parent.FirstNamed.end(),
                                    [&](const ElementRecord& R) {
                                      return R.Tag == Oldest.Tag && R.Class == Oldest.Class &&
                                             R.ID == Oldest.ID && R.Attributes == Oldest.Attributes;
                                    });
      if (!Kept && Parent.FirstNamed.size() < MaxClosedNames)
        Parent.FirstNamed.push_back(std::move(Oldest));
      Oldest = std::move(Record);
      // The slot just overwritten held the oldest record, so the next one is now the oldest: after
      // the 33rd closing, slot 0 holds number 33 and RecentStart is 1.
      Parent.RecentStart = (Parent.RecentStart + 1) % MaxClosedRecords;
    }
  }
  Recycle(std::move(Item));
}

const ElementRecord* TPropStack::ClosedChild(int Index, int Seq) const {
  if (Index < 0 || Index >= Count() || Seq < 1) return nullptr;
  const Children& C = FChildren[static_cast<size_t>(Index)];
  if (C.Recent.empty()) return nullptr;
  // Finding a record by arithmetic needs consecutive numbers in the ring, so KeepsClosedRecords
  // must not go off and on again while an element is open. With the start at slot 1 and oldest
  // number 2, number 5 is at (1 + 3) % 32 = slot 4.
  const int Oldest = C.Recent[C.RecentStart].ClosedSeq;
  if (Seq < Oldest || Seq >= Oldest + static_cast<int>(C.Recent.size())) return nullptr;
  return &C.Recent[(C.RecentStart + static_cast<size_t>(Seq - Oldest)) % C.Recent.size()];
}

void TPropStack::ForEachClosedChild(int Index, int Seq,
                                    const std::function<bool(const ElementRecord&)>& Visit) const {
  if (Index < 0 || Index >= Count()) return;
  const Children& C = FChildren[static_cast<size_t>(Index)];
  const auto Before = [Seq](const ElementRecord& R) { return Seq == 0 || R.ClosedSeq < Seq; };
  // These have left the ring, but a later child with the same name may still be in it, so Visit
  // can meet a name twice. It ends the walk by returning false.
  for (const ElementRecord& R : C.FirstNamed)
    if (Before(R) && !Visit(R)) return;
  // Nearest first.
  for (size_t K = C.Recent.size(); K-- > 0;) {
    const ElementRecord& R = C.Recent[(C.RecentStart + K) % C.Recent.size()];
    if (Before(R) && !Visit(R)) return;
  }
}

int TPropStack::ClosedCount(int Index) const {
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].Closed : 0;
}

const ElementFacts* TPropStack::FactsOf(const ElementRecord& Record, std::u16string_view Tag) {
  using S = ElementRecord::FactsState;
  if (Record.State == S::NotLooked) {
    // Set before the lookup, so that a failed one is not repeated. An element asked about before a
    // source is set therefore stays unknown.
    Record.State = S::Unknown;
    if (!FStructure && FStructureSource) {
      FStructure = std::make_unique<PageStructure>(FStructureSource());
      // The source is used once; dropping it frees whatever it captured.
      FStructureSource = nullptr;
    }
    if (FStructure && Record.TagAt != static_cast<std::size_t>(-1))
      if (const ElementFacts* Found = FStructure->Find(Record.TagAt, Tag)) {
        Record.Facts = *Found;
        Record.State = S::Known;
      }
  }
  return Record.State == S::Known ? &Record.Facts : nullptr;
}

// The result refers into the stack's own storage, so it must not be held across an Add, Insert or
// Close.
const TPropStack::ElementName& TPropStack::LastClosedChild(int Index) const {
  static const ElementName None;
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].Last : None;
}

const std::vector<TPropStack::ElementName>& TPropStack::ClosedChildren(int Index) const {
  static const std::vector<ElementName> None;
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].Names : None;
}

}  // namespace norlo
