#include "html/styles/TPropStack.h"

#include <algorithm>
#include <utility>

namespace norlo {

TPropStack::~TPropStack() {
  for (void* Storage : FSpare) ::operator delete(Storage);
}

std::unique_ptr<TProperties> TPropStack::MakeChild(std::u16string_view Tag,
                                                   const TProperties& Parent) {
  if (FSpare.empty()) return std::make_unique<TProperties>(this, Tag, Parent);
  void* Storage = FSpare.back();
  FSpare.pop_back();
  try {
    return std::unique_ptr<TProperties>(new (Storage) TProperties(this, Tag, Parent));
  } catch (...) {
    ::operator delete(Storage);
    throw;
  }
}

void TPropStack::Recycle(std::unique_ptr<TProperties> Item) {
  if (!Item) return;
  if (FSpare.capacity() == 0) FSpare.reserve(MaxSpare);
  if (FSpare.size() >= MaxSpare) return;  // Item is freed as usual
  // Storage that make_unique got from the global operator new.
  TProperties* Raw = Item.release();
  Raw->~TProperties();
  FSpare.push_back(Raw);
}

TProperties& TPropStack::Add(std::unique_ptr<TProperties> Props) {
  FItems.push_back(std::move(Props));
  FChildren.emplace_back();
  return *FItems.back();
}

TProperties& TPropStack::Insert(int Index, std::unique_ptr<TProperties> Props) {
  const int At = std::clamp<int>(Index, 0, Count());
  FChildren.insert(FChildren.begin() + At, Children{});
  return **FItems.insert(FItems.begin() + At, std::move(Props));
}

void TPropStack::Remove(int Index) {
  Recycle(TakeOff(Index));
}

std::unique_ptr<TProperties> TPropStack::TakeOff(int Index) {
  if (Index < 0 || Index >= Count()) return nullptr;
  auto Item = std::move(FItems[static_cast<size_t>(Index)]);
  FItems.erase(FItems.begin() + Index);
  FChildren.erase(FChildren.begin() + Index);
  return Item;
}

void TPropStack::Close(int Index) {
  auto Item = TakeOff(Index);
  if (Item && Index > 0) {
    Children& Parent = FChildren[static_cast<size_t>(Index - 1)];
    Parent.Last = {Item->PropTag, Item->PropClass, Item->PropID};
    if (Parent.Names.size() < MaxClosedNames &&
        std::find(Parent.Names.begin(), Parent.Names.end(), Parent.Last) == Parent.Names.end())
      Parent.Names.push_back(Parent.Last);
  }
  Recycle(std::move(Item));
}

const TPropStack::ElementName& TPropStack::LastClosedChild(int Index) const {
  static const ElementName None;
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].Last : None;
}

const std::vector<TPropStack::ElementName>& TPropStack::ClosedChildren(int Index) const {
  static const std::vector<ElementName> None;
  return Index >= 0 && Index < Count() ? FChildren[static_cast<size_t>(Index)].Names : None;
}

}  // namespace norlo
