#pragma once
// An owning list of element properties, bottom (position 0) to top.

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "html/styles/ElementFontMemo.h"
#include "html/styles/TProperties.h"

namespace norlo {

class TPropStack {
 public:
  TPropStack() = default;
  virtual ~TPropStack();
  TPropStack(const TPropStack&) = delete;
  TPropStack& operator=(const TPropStack&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TProperties& GetProp(int Index) { return *FItems[static_cast<size_t>(Index)]; }
  const TProperties& GetProp(int Index) const { return *FItems[static_cast<size_t>(Index)]; }
  TProperties& Last() { return *FItems.back(); }
  const TProperties& Last() const { return *FItems.back(); }

  // A child of Parent for Add or Insert (see the TProperties constructor),
  // made in the storage of an entry taken off earlier when there is one:
  // every element of a page passes through here, and a style is too large
  // for the allocator's quick path.
  std::unique_ptr<TProperties> MakeChild(std::u16string_view Tag, const TProperties& Parent);
  TProperties& Add(std::unique_ptr<TProperties> Props);
  TProperties& Insert(int Index, std::unique_ptr<TProperties> Props);
  // Takes an entry off without a trace: temporary entries use it.
  void Remove(int Index);
  // Takes off an element that has ended: it becomes the last closed child
  // of the element below it.
  void Close(int Index);
  void Clear() {
    FItems.clear();
    FChildren.clear();
    Fonts.Clear();
  }

  // Fonts made for the elements of this stack, shared by those that decide
  // them alike. Emptied with the stack, so no font outlives its parse.
  ElementFontMemo Fonts;

  struct ElementName {
    std::u16string Tag, Class, ID;
    bool operator==(const ElementName&) const = default;
  };
  // The element that closed last inside the element at Index (an empty tag
  // when none has). Nothing closes inside an element while a child of it is
  // open, so for the open element at Index + 1 this is its previous sibling.
  const ElementName& LastClosedChild(int Index) const;
  // The different names of the children closed so far inside the element at
  // Index: the earlier siblings of the open element at Index + 1. Past
  // MaxClosedNames different names the later ones are not kept.
  const std::vector<ElementName>& ClosedChildren(int Index) const;
  static constexpr size_t MaxClosedNames = 32;

 private:
  struct Children {
    ElementName Last;
    std::vector<ElementName> Names;
  };
  std::unique_ptr<TProperties> TakeOff(int Index);
  // Destroys an entry taken off and keeps its storage for MakeChild.
  void Recycle(std::unique_ptr<TProperties> Item);

  std::vector<std::unique_ptr<TProperties>> FItems;
  std::vector<Children> FChildren;  // one per item
  static constexpr size_t MaxSpare = 16;
  std::vector<void*> FSpare;  // storage of destroyed entries
};

}  // namespace norlo
