#include "app/SearchHighlight.h"

namespace norlo {

bool HighlightSearchMatch(ViewerPageView&, const std::u16string&) {
  return false;
}

}  // namespace norlo
