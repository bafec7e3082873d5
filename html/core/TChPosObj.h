#pragma once

#include "html/core/TIDObject.h"

namespace norlo {

class TDocumentPositions;

// An anchor that remembers only a source position: named anchors and the ids
// the lexer registers before any object exists for them.
class TChPosObj : public TIDObject {
 public:
  TChPosObj(const TDocumentPositions* List, int ChPos) : FList(List), FChPos(ChPos) {}

  // The top of the line that shows the position, or 0 when it is not shown.
  int GetYPosition() const override;
  int ChPos() const { return FChPos; }

 private:
  const TDocumentPositions* FList;
  int FChPos;
};

}  // namespace norlo
