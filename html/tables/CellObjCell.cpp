/*
 * Hit testing asks the cell's content first, and the cell's own title and href fill in only what
 * that left unanswered, within the box last painted.
 */
#include "html/tables/CellObjCell.h"

#include "html/layout/SectionList.h"

namespace norlo {

guResultType TCellObjCell::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                  const TIDObject*& FormControl, std::u16string& ATitle) {
  guResultType result = TCell::GetURL(X, Y, UrlTarg, FormControl, ATitle);
  const int yOff = MasterList ? MasterList->YOff : 0;
  if (!MyRect.Contains(platform::Point{X, Y - yOff})) return result;
  if (!(result & guTitle) && !Title.empty()) {
    ATitle = Title;
    result |= guTitle;
  }
  if (!(result & guUrl) && !Url.empty()) {
    FCellLink.URL = Url;
    FCellLink.Target = Target;
    // The pointer leads into this cell, and the next such answer overwrites its target.
    UrlTarg = &FCellLink;
    result |= guUrl;
  }
  return result;
}

}  // namespace norlo
