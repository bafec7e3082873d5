/*
 * Fills the directory view; items keep pointers to the records passed in, so those records must
 * outlive the view.
 */
#include "archive/TZACenDir.h"

namespace norlo::archive {

void TZACenDir::Begin() {
  fItems.clear();
  fDirOnly = 0;
}

void TZACenDir::Add(const zip::TZAIRec& rec, bool useDirOnlyEntries, TZAEntryRepeats repeats) {
  if (rec.IsDirOnly() && !useDirOnlyEntries) {
    ++fDirOnly;
    return;
  }
  fItems.emplace_back(rec, repeats);
}

}  // namespace norlo::archive
