// Painting the table: each row paints its cells, a row that cannot meet the
// band being painted is skipped.
#include "html/layout/SectionList.h"
#include "html/tables/HtmlTable.h"

namespace norlo {

int THtmlTable::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager&, int X,
                      int, int) {
  TSectionList& root = *FParentSectionList;
  ++root.TableNestLevel;
  struct Restore {
    int& level;
    ~Restore() { --level; }
  } restore{root.TableNestLevel};
  const int YOff = root.YOff;
  const int64_t top = int64_t{YDraw} - YOff;
  if (top + DrawHeight >= ARect.top && top < ARect.bottom) {
    DrawX = X;
    DrawY = YDraw;
    int y = YDraw;
    for (TCellList* row : Rows)
      y = row->Draw(Canvas, BorderWidth > 0, CellSpacing, YOff, y, DrawX, Cols.Widths, ARect);
  }
  return AddCoord(YDraw, SectionHeight);
}

}  // namespace norlo
