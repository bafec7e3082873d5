// The component the main window places: the zip component with its settings
// published.
#pragma once

#include "archive/TCustomZipArchive19.h"

namespace norlo::archive {

class TZipArchive19 : public TCustomZipArchive19 {
 public:
  using TCustomZipArchive19::TCustomZipArchive19;
};

}  // namespace norlo::archive
