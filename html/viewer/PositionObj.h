#pragma once

#include <optional>

#include "html/viewer/ViewerDocument.h"
#include "html/viewer/ViewerTypes.h"

namespace norlo {

// One entry of the viewer's own history: where the page was scrolled (in the encoding
// of TPageViewer::Position), its kind and the values its forms held.
struct PositionObj {
  int Pos = 0;
  THtmlFileType FileType = HTMLType;
  std::optional<FormValues> FormData;
};

}  // namespace norlo
