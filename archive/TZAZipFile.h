// The archive as the component reads it: the end records, then every
// central directory header into an entry, the name index and the directory
// view. The file is open only while the directory is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/TZADirHashList.h"
#include "ziplib/format/TZAEOC.h"
#include "ziplib/format/TZAIRec.h"

namespace norlo::archive {

class TZACenDir;
class TZACore;

inline constexpr uint32_t kInfoLoading = 0x800;
inline constexpr uint32_t kInfoLoaded = 0x1000;

class TZAZipFile : public zip::TZAEOC {
 public:
  explicit TZAZipFile(const zip::TZANameOptions& options) : fOptions(options) {}

  std::string FileName;  // UTF-8 file-system path

  // Opens the archive and reads its directory into the entries, the index
  // and `view`. Returns 0 or a negated message number; records the warnings
  // 11022 and 10203 through `core` without a box.
  int Open(TZACore& core, TZACenDir& view, bool useDirOnlyEntries);

  int Count() const { return static_cast<int>(fEntries.size()); }
  const zip::TZAIRec& Entry(int index) const { return *fEntries[static_cast<size_t>(index)]; }
  // List position of an entry by name (case and separator style ignored), or -1.
  int Find(std::u16string_view name) const { return fHashList.Find(name); }
  void ClearEntries();

  int fOpenRet = 0;
  uint32_t fInfo = 0;
  int64_t fLastWriteTime = 0;

 private:
  int ReadCentral(TZACore& core, TZACenDir& view, bool useDirOnlyEntries);

  zip::TZANameOptions fOptions;
  std::vector<std::unique_ptr<zip::TZAIRec>> fEntries;
  TZADirHashList fHashList;
};

}  // namespace norlo::archive
