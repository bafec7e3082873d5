// The operation object with the archive directory: loads it (end records,
// central directory, index, view) and keeps it until the next load.
#pragma once

#include <memory>
#include <string>

#include "archive/TZACenDir.h"
#include "archive/TZACore.h"
#include "archive/TZAZipFile.h"

namespace norlo::archive {

class TZAWAux : public TZACore {
 public:
  explicit TZAWAux(TCustomZipArchive19& owner);
  ~TZAWAux() override;

  // The load step: a fresh archive object for `fileName` (UTF-16), its
  // directory read; failures recorded (11001 quietly) or shown.
  void LoadZip(const std::u16string& fileName);

  const TZACenDir& CentralDir() const { return fCenDir; }
  const TZAZipFile* ZipFile() const { return fZipFile.get(); }
  const std::string& ZipComment() const { return fZipComment; }

 protected:
  zip::TZANameOptions fNameOptions;
  std::unique_ptr<TZAZipFile> fZipFile;
  TZACenDir fCenDir;
  std::string fZipComment;
};

}  // namespace norlo::archive
