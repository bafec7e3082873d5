/*
 * Fetches a cell's background picture through the document's host and tiles it over the cell's
 * padding box.
 */
#include "html/tables/CellBackground.h"

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"

namespace norlo {

void TCellBackground::Load(TSectionList& Root) {
  // Returning here leaves FLoaded false, so a later call can still fetch once images are shown.
  if (FLoaded || FName.empty() || !Root.ShowImages || !Root.Host) return;
  bool missing = false;
  FPicture = Root.Host->StillPicture(Root.Host->ExpandName(FName), missing);
  FLoaded = !missing;
}

void TCellBackground::Paint(platform::Canvas& Canvas, const PtPositionRec& Position,
                            const platform::Rect& Padding, const platform::Rect& Band) {
  if (!HasPicture() || Band.IsEmpty() || Padding.IsEmpty()) return;
  FTiles.Paint(Canvas, *FPicture, Position, Padding, Padding.Height(), Band);
}

}  // namespace norlo
