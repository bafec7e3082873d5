// Painting the table: each row that can meet the band being painted paints
// its cells; the rows are found by where they lie, not by visiting them all.
#include <tuple>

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
    // Only the rows that can reach the band are visited; the others would
    // paint nothing. Extents from another layout than this one's are not
    // trusted: then every row is asked, as they are in order.
    std::size_t first = 0, last = Rows.Count();
    int y = YDraw;
    if (FRowExtents.Describes(Rows.Count(), YDraw)) {
      std::tie(first, last) =
          FRowExtents.Range(int64_t{ARect.top} + YOff, int64_t{ARect.bottom} + YOff);
      if (first < last) y = FRowExtents.TopOf(first);
    }
    for (std::size_t r = first; r < last; ++r)
      y = Rows[r]->Draw(Canvas, BorderWidth > 0, CellSpacing, YOff, y, X, Cols.Widths, ARect);
  }
  return AddCoord(YDraw, SectionHeight);
}

}  // namespace norlo
