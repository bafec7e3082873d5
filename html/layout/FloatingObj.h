#pragma once
// An object that stands in a text section as one character (#4): a picture or
// an embedded panel, inline on its line or floating left or right. Layout and
// painting of text reach it only through this base; the pictures themselves
// (sizing from the picture cache, drawing, hover) derive from it.

#include <string>

#include "html/core/TIDObject.h"
#include "html/layout/SectionBase.h"
#include "html/styles/StyleEnums.h"

namespace norlo {

namespace platform {
class Canvas;
}

struct TAttribute;
class TFontObj;
class TProperties;
class TSectionList;
class TUrlTarget;
class LayoutDump;

class TFloatingObj : public TIDObject {
 public:
  ~TFloatingObj() override = default;

  int Pos = 0;          // position of its #4 in the section
  int ImageHeight = 0;  // outer size used by layout (picture plus its border)
  int ImageWidth = 0;
  AlignmentType VertAlign = ABottom;
  AlignmentType HorzAlign = ANone;  // ALeft or ARight: floating
  int Indent = 0;                   // X of a float, relative to the flow's left edge
  int HSpaceL = 0, HSpaceR = 0, VSpaceT = 0, VSpaceB = 0;
  int SpecWidth = -1, SpecHeight = -1;
  bool PercentWidth = false, PercentHeight = false;
  std::u16string ImageTitle;
  std::u16string FAltW;
  bool ImageKnown = false;
  // Top-left of the inner area on an unscrolled page, fixed once the page is laid out.
  int DrawYY = 0;
  int DrawXX = 0;
  bool NoBorder = false;
  int BorderSize = 0;

  int GetYPosition() const override { return DrawYY; }
  bool Floats() const { return HorzAlign == ALeft || HorzAlign == ARight; }
  // Panels are windows of their own: the page's hit tests pass them by.
  virtual bool HitTested() const { return true; }

  // Sizing for the available width and height; FO is the font run the object
  // stands in.
  // The picture pass: asks for what the object shows (nothing by default).
  virtual void RequestPictures(TSectionList& Root) { (void)Root; }
  virtual void DrawLogic(TSectionList& Root, const TFontObj* FO, int AvailableWidth,
                         int AvailableHeight) = 0;
  // Once the page is laid out: X is the left of its space on the unscrolled
  // page, TopY the top of its line's text and YBaseline the line's baseline
  // (document coordinates). Fixes DrawXX and DrawYY.
  virtual void PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO);
  // Paints at X (left of its space, window coordinates) and at the document y
  // PlaceAt fixed (the object subtracts the root's YOff); TopY and YBaseline
  // as for PlaceAt.
  virtual void Draw(platform::Canvas& Canvas, int X, int TopY, int YBaseline,
                    const TFontObj* FO) = 0;

  // How much of the box stands above the baseline when it sits on one:
  // pictures stand wholly above it, a box of text sits on its last line's.
  virtual int AscentOnLine() const { return ImageHeight + VSpaceT + VSpaceB; }
  // Its narrowest width, for the narrowest width of its line (ImageWidth
  // holds its widest after a sizing without room).
  virtual int MinimumWidth() const { return ImageWidth; }
  // An object that holds a flow of its own answers for the links and titles
  // inside it (X and Y as for PtInObject); pictures and panels hold none.
  virtual guResultType ContentURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                  const TIDObject*& FormControl, std::u16string& ATitle) {
    (void)X, (void)Y, (void)UrlTarg, (void)FormControl, (void)ATitle;
    return 0;
  }
  virtual void DumpContent(LayoutDump& Dump) const { (void)Dump; }
  // A line it stands on is at least as tall as the line's text would be.
  virtual bool KeepsLineHeight() const { return false; }
  // Floating after text on a line, it still goes beside that line when the
  // line leaves room for it (pictures go below the line).
  virtual bool FloatsBesideItsLine() const { return false; }

 protected:
  // Where a size comes from: a percentage of the space (worked out at every
  // layout), the attributes or style alone, or the object's natural size.
  enum class SizeSource { Percentage, Given, Natural };

  // The attributes that place and size every such object: align, width,
  // height, hspace and vspace. False for any other attribute.
  bool ReadPlacementAttribute(const TAttribute& A);
  // Floats keep a little space beside them unless hspace says otherwise.
  void DefaultFloatSpace();
  // The element's style: vertical alignment, float, margins, border widths,
  // width and height.
  void ProcessBoxStyle(TProperties& Prop);
  // The inner size for a natural size NW x NH in the available space (less
  // Frame, the borders on both sides), by the attributes and style.
  SizeSource ScaleSize(int NW, int NH, int AvailableWidth, int AvailableHeight, int Frame, int& W,
                       int& H) const;
  // The document y of the top of the object's box on a line whose text starts
  // at TopY and whose baseline is YBaseline.
  int TopOnLine(int TopY, int YBaseline, const TFontObj* FO) const;

 private:
  bool FHasHSpace = false;
};

}  // namespace norlo
