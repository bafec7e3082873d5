#pragma once
// A horizontal rule: a filled bar in its colour, or a sunken groove.

#include "html/layout/JustifyType.h"
#include "html/layout/SectionSubsBase.h"
#include "platform/Color.h"

namespace norlo {

class TAttributeList;
class TProperties;

class THorzLine : public TSectionSubsBase {
 public:
  // Reads the rule's attributes and writes its width and height into Prop,
  // so that the rule block made from Prop afterwards sees them.
  THorzLine(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop);

  int VSize = 2;
  platform::Color Color = platform::kColorNone;
  JustifyType Align = Centered;
  bool NoShade = false;
  bool BkGnd = false;
  int Width = 0;
  int Indent = 0;
  int LayoutX = 0;  // the X given to the last layout

  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  int Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X,
            int XRef, int YRef) override;
  // A rule inside a selection copies as a line break.
  void CopyToClipboard() const override;
  std::string_view ClassName() const override { return "THorzLine"; }
};

}  // namespace norlo
