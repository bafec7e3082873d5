// The directory view the component exposes: the archive's entries in file
// order, without directory-only entries unless the component asks for them.
#pragma once

#include <memory>
#include <vector>

#include "archive/TZACentralEntry.h"

namespace norlo::archive {

class TZACenDir {
 public:
  void Begin();
  void Add(const zip::TZAIRec& rec, bool useDirOnlyEntries, TZAEntryRepeats repeats = {});
  void End() {}

  int Count() const { return static_cast<int>(fItems.size()); }
  const TZACentralEntry& operator[](int index) const { return fItems[static_cast<size_t>(index)]; }
  // Directory-only entries that were left out.
  int DirOnlyCount() const { return fDirOnly; }
  void Reserve(size_t count) { fItems.reserve(count); }

 private:
  std::vector<TZACentralEntry> fItems;
  int fDirOnly = 0;
};

}  // namespace norlo::archive
