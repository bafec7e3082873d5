#pragma once

#include "html/viewer/ViewerTypes.h"

namespace norlo {

// One entry of the viewer's own history: where the page was scrolled (in the encoding
// of TPageViewer::Position) and its kind. Form values join it with the forms issue.
struct PositionObj {
  int Pos = 0;
  THtmlFileType FileType = HTMLType;
};

}  // namespace norlo
