#pragma once
// The background picture of a table cell (its own, or its row's handed down):
// fetched through the document's host as block backgrounds are, and laid over
// the cell's padding box with the position and repeat the style gave, clipped
// to the cell. Only cells that name a picture carry one, so a long table of
// plain cells pays nothing for it.

#include <memory>
#include <string>

#include "html/layout/TiledBackground.h"
#include "html/styles/PositionRec.h"
#include "platform/Geometry.h"
#include "platform/Picture.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TSectionList;

class TCellBackground {
 public:
  explicit TCellBackground(std::u16string Name) : FName(std::move(Name)) {}

  const std::u16string& Name() const { return FName; }
  // Fetches the picture once; a picture the host delivers later is asked for
  // again at the next layout.
  void Load(TSectionList& Root);
  bool HasPicture() const { return FPicture && !FPicture->IsEmpty(); }
  // Padding: the cell's padding box on the canvas; Band: the part of it being
  // painted.
  void Paint(platform::Canvas& Canvas, const PtPositionRec& Position, const platform::Rect& Padding,
             const platform::Rect& Band);

 private:
  std::u16string FName;
  std::shared_ptr<const platform::Picture> FPicture;
  bool FLoaded = false;
  TTiledBackground FTiles;
};

}  // namespace norlo
