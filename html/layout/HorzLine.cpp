/*
 * Builds, measures and paints a horizontal rule. The constructor reads the attributes first and
 * the style second. DrawLogic then fits the bar between the floats at its top and stores position
 * and width, which Draw1 needs, so layout has to come before painting.
 */
#include "html/layout/HorzLine.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/layout/IndentManager.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextCase.h"
#include "html/layout/TextCollectors.h"
#include "html/styles/ColorParser.h"
#include "html/styles/TProperties.h"
#include "platform/Canvas.h"

namespace norlo {

THorzLine::THorzLine(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop)
    : TSectionSubsBase(AMasterList, Prop.GetDisplay()) {
  if (L) {
    for (int i = 0; i < L->Count(); ++i) {
      const TAttribute& a = (*L)[i];
      std::u16string v = a.Name;
      for (char16_t& c : v) c = TextToLower(c);
      switch (a.Which) {
        case AlignSy:
          if (v == u"left")
            Align = Left;
          else if (v == u"right")
            Align = Right;
          break;
        // A plain number is capped at LengthLimit. A percentage goes on as text and only up to
        // 100, so "150%" leaves Width as it was.
        case WidthSy:
          if (a.Value > 0) {
            if (v.find(u'%') == std::u16string::npos)
              Prop.Assign(PropValue(std::min(a.Value, LengthLimit)), PropIndices::Width);
            else if (a.Value <= 100)
              Prop.Assign(PropValue(v), PropIndices::Width);
          }
          break;
        case SizeSy:
          // Sizes outside 1 to 20 are ignored, not clamped: 30 keeps the default of 2.
          if (a.Value >= 1 && a.Value <= 20) VSize = a.Value;
          break;
        case ColorSy: {
          platform::Color c = 0;
          if (ParseColor(a.Name, false, c)) {
            Color = c;
            Prop.Assign(PropValue::FromColor(c), PropIndices::Color);
          }
          break;
        }
        case NoShadeSy: NoShade = true; break;
        default: break;
      }
    }
  }
  Prop.Assign(PropValue(VSize), PropIndices::Height);
  // Style is read after the attributes, so a colour or alignment taken from here on replaces the
  // one an attribute set.
  if (Prop.Original(PropIndices::Color) && Prop[PropIndices::Color].IsInt())
    Color = Prop[PropIndices::Color].AsColor();
  const PropValue& ta = Prop[PropIndices::TextAlign];
  if (Prop.Original(PropIndices::TextAlign)) {
    if (ta.Is(u"left"))
      Align = Left;
    else if (ta.Is(u"right"))
      Align = Right;
    else if (ta.Is(u"center"))
      Align = Centered;
  }
}

int THorzLine::DrawLogic(int X, int Y, int, int, int AWidth, int, int, TIndentManager& IMgr,
                         int& MaxWidth, int& Curs) {
  YDraw = ContentTop = DrawTop = Y;
  StartCurs = Curs;
  LayoutX = X;
  // The bar starts at the left indent or X, whichever is further right, and ends at the nearer of
  // the right side and X + AWidth. With X 10, AWidth 300, a left indent of 60 and a right side of
  // 400, Indent is 60 and Width 250.
  Indent = std::max(IMgr.LeftIndent(Y), X);
  Width = NonNegative(
      std::min<int64_t>(int64_t{IMgr.RightSide(Y)} - Indent, int64_t{X} + AWidth - Indent));
  MaxWidth = Width;
  SectionHeight = DrawHeight = VSize;
  ContentBot = DrawBot = AddCoord(Y, VSize);
  return VSize;
}

int THorzLine::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager&, int X,
                     int, int) {
  // The result is the rule's bottom in document coordinates, the same whether or not anything is
  // painted.
  const int result = AddCoord(YDraw, SectionHeight);
  const int T = ClampCoord(int64_t{YDraw} - FParentSectionList->YOff);
  if (int64_t{T} + SectionHeight < ARect.top || T >= ARect.bottom || Width <= 0) return result;
  // Indent was measured in the last layout, so taking LayoutX off keeps the shift past a float
  // when painting is given another X.
  X = ClampCoord(int64_t{X} + Indent - LayoutX);
  // R is the bar's last column, so the fill below passes R + 1 to cover the whole Width.
  const int R = X + Width - 1;
  if (Color == platform::kColorNone) {
    const platform::Color bg = platform::ResolveColor(FParentSectionList->BackGround);
    platform::Color light, dark;
    if (NoShade) {
      light = dark = 0;
    } else {
      light = ((bg & 0xFFFFFF) == 0xFFFFFF || FParentSectionList->Printing)
                  ? platform::Rgb(0xC0, 0xC0, 0xC0)
                  : platform::SystemColorValue(platform::SystemColor::Highlight);
      dark = platform::SystemColorValue(platform::SystemColor::ButtonShadow);
    }
    Canvas.SetPen(platform::Pen{light, 1, platform::PenStyle::Solid});
    Canvas.Polyline({{R, T}, {R, T + VSize - 1}, {X, T + VSize - 1}});
    Canvas.SetPen(platform::Pen{dark, 1, platform::PenStyle::Solid});
    Canvas.Polyline({{X, T + VSize - 1}, {X, T}, {R, T}});
  } else {
    Canvas.FillRect(platform::Rect{X, T, R + 1, T + VSize}, Color);
  }
  return result;
}

void THorzLine::CopyToClipboard() const {
  if (FParentSectionList && FParentSectionList->CB) FParentSectionList->CB->AddTextCR({});
}

}  // namespace norlo
