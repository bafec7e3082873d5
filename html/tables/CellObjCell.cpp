/*
 * Answers hits over a whole table cell: the content flow replies first, and the cell's own title
 * and href fill in only what it left open.
 */
#include "html/tables/CellObjCell.h"

#include "html/layout/SectionList.h"

namespace norlo {

guResultType TCellObjCell::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                  const TIDObject*& FormControl, std::u16string& ATitle) {
  guResultType result = TCell::GetURL(X, Y, UrlTarg, FormControl, ATitle);
  if (!MyRect.Contains(platform::Point{X, Y})) return result;
  if (!(result & guTitle) && !Title.empty()) {
    ATitle = Title;
    result |= guTitle;
  }
  if (!(result & guUrl) && !Url.empty()) {
    // UrlTarg will point at this member, so the next such hit overwrites it.
    FCellLink.URL = Url;
    FCellLink.Target = Target;
    UrlTarg = &FCellLink;
    result |= guUrl;
  }
  return result;
}

}  // namespace norlo
