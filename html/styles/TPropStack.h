#pragma once
// An owning list of element properties, bottom (position 0) to top.

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "html/styles/ElementFontMemo.h"
#include "html/styles/ElementRecord.h"
#include "html/styles/PageStructure.h"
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
  TProperties& Add(std::unique_ptr<TProperties> Props, ElementRecord Record = {});
  TProperties& Insert(int Index, std::unique_ptr<TProperties> Props, ElementRecord Record = {});
  // Takes an entry off without a trace: temporary entries use it.
  void Remove(int Index);
  // Takes off an element that has ended: it becomes the last closed child
  // of the element below it.
  void Close(int Index);
  void Clear() {
    FItems.clear();
    FChildren.clear();
    FRecords.clear();
    Fonts.Clear();
    FStructure.reset();
    FStructureSource = nullptr;
  }

  // Fonts made for the elements of this stack, shared by those that decide
  // them alike. Emptied with the stack, so no font outlives its parse.
  ElementFontMemo Fonts;
  // Whether fonts keep their sizes in fractions of a pixel (standards-mode pages)
  // or round them to whole pixels.
  bool FractionalFontSizes = false;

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

  // --- what selectors ask about the elements --------------------------------
  // The record of the open element at Index.
  ElementRecord& RecordAt(int Index) { return FRecords[static_cast<size_t>(Index)]; }
  const ElementRecord& RecordAt(int Index) const { return FRecords[static_cast<size_t>(Index)]; }
  // The child that closed Seq-th inside the open element at Index, when it
  // is among the last MaxClosedRecords closed there.
  const ElementRecord* ClosedChild(int Index, int Seq) const;
  // The children closed inside the element at Index before the Seq-th (all
  // of them for Seq 0) that are still kept: the last MaxClosedRecords, and
  // the first of each of MaxClosedNames different names.
  void ForEachClosedChild(int Index, int Seq,
                          const std::function<bool(const ElementRecord&)>& Visit) const;
  static constexpr size_t MaxClosedRecords = 32;
  // Whether closed children are kept as records: only some rule's selector
  // in parts asks for siblings, and keeping them costs every element.
  bool KeepsClosedRecords = false;
  // How many children have closed inside the element at Index.
  int ClosedCount(int Index) const;

  // Where an element stands in the page, from the page's structure scan,
  // which runs the first time some element is asked about; nullptr when the
  // scan did not see its start tag (or no scan is set).
  const ElementFacts* FactsOf(const ElementRecord& Record, std::u16string_view Tag);
  using StructureSource = std::function<PageStructure()>;
  void SetStructureSource(StructureSource Source) {
    FStructure.reset();
    FStructureSource = std::move(Source);
  }

 private:
  struct Children {
    ElementName Last;
    std::vector<ElementName> Names;
    int Closed = 0;
    // The last MaxClosedRecords, a ring whose oldest stands at RecentStart.
    std::vector<ElementRecord> Recent;
    size_t RecentStart = 0;
    std::vector<ElementRecord> FirstNamed;  // the first of each name, past Recent
  };
  std::unique_ptr<TProperties> TakeOff(int Index);
  // Destroys an entry taken off and keeps its storage for MakeChild.
  void Recycle(std::unique_ptr<TProperties> Item);

  std::vector<std::unique_ptr<TProperties>> FItems;
  std::vector<Children> FChildren;      // one per item
  std::vector<ElementRecord> FRecords;  // one per item
  StructureSource FStructureSource;
  std::unique_ptr<PageStructure> FStructure;
  static constexpr size_t MaxSpare = 16;
  std::vector<void*> FSpare;  // storage of destroyed entries
};

}  // namespace norlo
