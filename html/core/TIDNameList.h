#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "html/core/TChPosObj.h"

namespace norlo {

class TDocumentPositions;
class TIDObject;

// The document's ids and anchor names, compared without regard to the case
// of a to z, each designating the object to scroll to. The last definition
// of a name wins. Anchors made from source positions belong to the list;
// every other object belongs to the document.
class TIDNameList {
 public:
  explicit TIDNameList(const TDocumentPositions* OwnerList = nullptr) : FOwnerList(OwnerList) {}
  TIDNameList(const TIDNameList&) = delete;
  TIDNameList& operator=(const TIDNameList&) = delete;

  void AddObject(std::u16string_view S, TIDObject* AObject);
  void AddChPosObject(std::u16string_view S, int Pos);
  void Clear();

  // The object for a name, or nullptr.
  TIDObject* Find(std::u16string_view S) const;
  int Count() const { return static_cast<int>(FEntries.size()); }
  const TDocumentPositions* OwnerList() const { return FOwnerList; }

 private:
  struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::u16string_view A, std::u16string_view B) const;
  };
  struct Entry {
    TIDObject* Object = nullptr;
    std::unique_ptr<TChPosObj> Owned;
  };

  const TDocumentPositions* FOwnerList;
  std::map<std::u16string, Entry, NoCaseLess> FEntries;
};

}  // namespace norlo
