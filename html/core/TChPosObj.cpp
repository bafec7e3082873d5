/*
 * Turns the source position into a document position, then into Y; a failed step gives 0.
 */
#include "html/core/TChPosObj.h"

#include "html/core/TDocumentPositions.h"

namespace norlo {

int TChPosObj::GetYPosition() const {
  if (!FList) return 0;
  const int Pos = FList->FindDocPos(FChPos, false);
  int X = 0;
  int Y = 0;
  if (Pos >= 0 && FList->CursorToXY(Pos, X, Y)) return Y;
  return 0;
}

}  // namespace norlo
