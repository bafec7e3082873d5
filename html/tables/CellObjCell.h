#pragma once
// The content flow of one table cell. Besides its own content it answers
// for the cell as a whole: a cell with an href is a link over its whole area
// and a cell with a title shows it anywhere inside.

#include <string>

#include "html/core/TUrlTarget.h"
#include "html/layout/Cell.h"
#include "platform/Geometry.h"

namespace norlo {

class TCellObjCell : public TCell {
 public:
  using TCell::TCell;

  platform::Rect MyRect;  // the cell's box where it is placed (document coordinates)
  std::u16string Title;
  std::u16string Url;
  std::u16string Target;

  guResultType GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                      std::u16string& ATitle) override;

 private:
  TUrlTarget FCellLink;  // the link answered for the cell's href
};

}  // namespace norlo
