// The directory's name index: chains of entries by name hash. Names are equal
// without regard to case and with "/" and "\" the same; a name already in the
// index is a duplicate and is not added again. Chain nodes come from blocks
// of 511 and removed nodes are reused.
//
// The chains are keyed on the folded name, so names that compare equal always
// meet on one chain, and the key is seeded per index, so an archive cannot be
// made whose names all fall on one chain and turn loading quadratic.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "ziplib/format/TZAIRec.h"

namespace norlo::archive {

struct THashedDirEntry {
  const zip::TZAIRec* ZRec = nullptr;
  int ZIndex = 0;
  uint64_t Key = 0;
  THashedDirEntry* Next = nullptr;
};

class TZADirHashList {
 public:
  TZADirHashList();

  // Sizes the index for about `count` names (the chain count is a prime from
  // a fixed table, between 61 and 65537); any entries are dropped.
  void SetSize(int64_t count);
  int ChainCount() const { return static_cast<int>(fChains.size()); }

  // Adds `rec` at list position `index`; returns the entry already indexed
  // under an equal name (and adds nothing), else nullptr.
  const zip::TZAIRec* Add(const zip::TZAIRec* rec, int index);
  // Adds every entry of a freshly read directory at its list position, in
  // list order, as one Add after another would (a later duplicate is left
  // out); returns how many were left out, and flags them in `leftOut` (one
  // flag per entry) when given.
  int AddAll(std::span<const std::unique_ptr<zip::TZAIRec>> entries,
             std::vector<bool>* leftOut = nullptr);
  // List position of the name, or -1.
  int Find(std::u16string_view name) const;
  // Unlinks the name's node; false when the name is not indexed.
  bool Remove(std::u16string_view name);
  void Clear();

 private:
  static constexpr int kBlockNodes = 511;
  using THDEBlock = std::unique_ptr<THashedDirEntry[]>;

  THashedDirEntry* NewNode();
  uint64_t KeyOf(std::u16string_view name) const;
  const zip::TZAIRec* AddKeyed(const zip::TZAIRec* rec, int index, uint64_t key);
  THashedDirEntry** ChainOf(uint64_t key);

  std::vector<THashedDirEntry*> fChains;
  std::vector<THDEBlock> fBlocks;
  int fUsedInLastBlock = kBlockNodes;
  THashedDirEntry* fFree = nullptr;
  uint64_t fSeed;
};

}  // namespace norlo::archive
