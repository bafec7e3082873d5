#pragma once
// A list item: a block that paints a bullet, a number or a picture beside
// the baseline of its first line of text.

#include <memory>

#include "html/core/Symb.h"
#include "html/layout/Block.h"
#include "html/styles/TMyFont.h"

namespace norlo {

enum class ListTypeType { None, Ordered, Unordered, Definition, liAlone };

class TBlockLI : public TBlock {
 public:
  // Sy: the enclosing list's symbol (OLSy, ULSy, DirSy, MenuSy, DLSy, or any
  // other for an item outside a list); AIndexType: the ordered list's type
  // ("1", "a", "A", "i", "I"); ListLevel: nesting depth of unordered lists.
  TBlockLI(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell, Symb Sy, bool APlain,
           char16_t AIndexType, int AListNumb, int ListLevel, const TAttributeList* Attributes);

  ListTypeType FListType = ListTypeType::None;
  int FListNumb = 1;
  ListBulletType FListStyleType = lbBlank;
  SharedFont ListFont;
  std::u16string ImageName;  // list-style-image
  int FirstLineHt = 0;       // document Y of the first line's baseline, 0 when none

  void RequestPictures() override;
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  // On the clipboard a numbered item starts with its number when the selection takes
  // the item from its start.
  void CopyToClipboard() const override;
  std::string_view ClassName() const override { return "TBlockLI"; }

  // The text of a numbered marker ("3.", "c.", "iv."), empty for bullets.
  std::u16string MarkerText() const;

 protected:
  PaintSpan OwnPaintSpan() const override;

 private:
  // The marker painted is a number or letter rather than a bullet or a picture.
  bool ShowsNumber() const;
  std::shared_ptr<const platform::Picture> FImage;
  bool FImageLoaded = false;
};

}  // namespace norlo
