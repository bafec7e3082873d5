/*
 * Implements one grid position of a table, which either owns a cell with contents or is a dummy.
 * Construction reads the attributes and then the style. InitializeCell must follow, since it
 * settles the paddings and borders and the sums HzSpace and VrSpace that measuring and layout
 * subtract. LayoutCellContent uses the Wd, Ht and VSize set by the row and table logic and finds
 * YIndent, which PlaceCell and DrawCell then use to position the contents. Dummies have no Cell,
 * so methods test for it before touching contents.
 */
#include "html/tables/CellObj.h"

#include <algorithm>
#include <cstdlib>

#include "html/core/TAttributeList.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/LayoutMath.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/ColorParser.h"
#include "html/styles/TProperties.h"
#include "html/tables/RowHeights.h"
#include "platform/Canvas.h"

namespace norlo {

using P = PropIndices;

namespace {

// Stands in for a border colour the style leaves open.
constexpr platform::Color kSilver = platform::Rgb(0xC0, 0xC0, 0xC0);

bool HasPercent(const std::u16string& Text) {
  return Text.find(u'%') != std::u16string::npos;
}

}  // namespace

// The style is read after the attributes, so where both give a value the style can overwrite it.
TCellObj::TCellObj(TSectionList* Master, AlignmentType AVAlign, const TAttributeList* Attr,
                   TProperties* Prop)
    : VAlign(AVAlign), Cell(std::make_unique<TCellObjCell>(Master, Prop ? Prop->PropTag : u"td")) {
  if (Prop) Cell->Title = Prop->PropTitle;
  if (Attr) TakeAttributes(*Attr);
  if (Prop) TakeStyle(*Prop);
}

// A dummy has no Cell and a ColSpan of 0, so it adds no contents and no width of its own.
std::unique_ptr<TCellObj> TCellObj::Dummy(int ARowSpan) {
  std::unique_ptr<TCellObj> d(new TCellObj());
  d->ColSpan = 0;
  d->RowSpan = ARowSpan;
  return d;
}

void TCellObj::TakeAttributes(const TAttributeList& Attr) {
  for (int i = 0; i < Attr.Count(); ++i) {
    const TAttribute& A = Attr[i];
    switch (A.Which) {
      case HrefSy: Cell->Url = A.Name; break;
      case TargetSy: Cell->Target = A.Name; break;
      case BGColorSy: Cell->BkGnd = ParseColor(A.Name, false, Cell->BkColor); break;
      case BackgroundSy: BGImageName = A.Name; break;
      case ColSpanSy:
        // Zero, one and negative values leave the span as it was.
        if (A.Value > 1) ColSpan = A.Value;
        break;
      case RowSpanSy:
        if (A.Value > 1) RowSpan = A.Value;
        break;
      case WidthSy:
        if (!HasPercent(A.Name)) {
          if (A.Value > 0) WidthAttr = A.Value;
        } else if (A.Value >= 1 && A.Value <= 100) {
          // Percentages are kept in tenths, so 25% is stored as 250, and AsPercent tells them from
          // pixel widths.
          WidthAttr = A.Value * 10;
          AsPercent = true;
        }
        break;
      case HeightSy:
        if (HasPercent(A.Name))
          SpecHtPercent = std::clamp(A.Value, 0, 100);
        else
          SpecHt = std::clamp(A.Value, 0, kMaxCoord);
        break;
      default: break;
    }
  }
}

void TCellObj::TakeStyle(TProperties& Prop) {
  AlignmentType va = ANone;
  // Other alignments are ignored and leave the one passed to the constructor.
  if (Prop.GetVertAlign(va) && (va == ATop || va == AMiddle || va == ABottom)) VAlign = va;
  TVMarginArray MargArrayO;
  Prop.GetVMarginArray(MargArrayO);
  EmSize = Prop.EmSize;
  ExSize = Prop.ExSize;
  int autoCount = 0;
  // With a base width of 100 a percentage comes out as its own number: "40%" gives 40, which is
  // stored below as 400 tenths.
  ConvertBoxValues(MargArrayO, 100, 0, MargArray, autoCount, 0, EmSize, ExSize);
  const int width = MargArray[P::Width];
  if (width > 0 && width != AutoLength) {
    const PropValue& w = MargArrayO[P::Width];
    if (w.IsString() && HasPercent(w.Str())) {
      if (width < 100) {
        AsPercent = true;
        WidthAttr = width * 10;
      }
    } else {
      // A length from the style also cancels a percentage set by the width attribute.
      WidthAttr = width;
      AsPercent = false;
    }
  }
  if (MargArray[P::Height] > 0) SpecHt = MargArray[P::Height];
  const platform::Color bg = Prop.GetBackgroundColor();
  if (bg != platform::kColorNone) {
    Cell->BkGnd = true;
    Cell->BkColor = bg;
  }
  std::u16string image;
  if (Prop.GetBackgroundImage(image) && !image.empty()) BGImageName = image;
  if (!BGImageName.empty()) Prop.GetBackgroundPos(EmSize, ExSize, PRec);
  // A padding that is still negative after this counts as not given, and InitializeCell fills it
  // in.
  ConvertCellPaddings(MargArrayO, EmSize, ExSize, MargArray);
  PadTop = MargArray[P::PaddingTop];
  PadRight = MargArray[P::PaddingRight];
  PadBottom = MargArray[P::PaddingBottom];
  PadLeft = MargArray[P::PaddingLeft];
  bool anySide = false;
  const struct {
    P Style, Width;
    int* Field;
  } sides[] = {{P::BorderTopStyle, P::BorderTopWidth, &BrdTop},
               {P::BorderRightStyle, P::BorderRightWidth, &BrdRight},
               {P::BorderBottomStyle, P::BorderBottomWidth, &BrdBottom},
               {P::BorderLeftStyle, P::BorderLeftWidth, &BrdLeft}};
  for (const auto& side : sides) {
    // A side without a style keeps its border field unchanged, whatever width was given for it.
    if (MargArray[side.Style] == bssNone) continue;
    *side.Field = std::clamp(MargArray[side.Width], 0, 10000);
    anySide = true;
  }
  // One side with a style of its own is enough to make BorderStyle bssNone, which both
  // InitializeCell and DrawCell test.
  BorderStyle = anySide ? bssNone : Prop.GetBorderStyle();
  // DrawCell hands these colours straight to the border painter, so unset ones are replaced here.
  for (P c : {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor})
    if (static_cast<platform::Color>(MargArray[c]) == platform::kColorNone)
      MargArray[c] = static_cast<int32_t>(kSilver);
  Prop.GetPageBreaks(BreakBefore, BreakAfter, KeepIntact);
  ShowEmptyCells = Prop.ShowEmptyCells();
}

void TCellObj::InitializeCell(int Padding, const std::u16string& RowImage, bool TableHasBorder,
                              const PtPositionRec& RowImagePos) {
  // Only negative paddings take the table's value; an explicit 0 stays 0.
  for (int* pad : {&PadTop, &PadRight, &PadBottom, &PadLeft})
    if (*pad < 0) *pad = Padding;
  // In a table with borders no side is thinner than one pixel: 0 becomes 1, and 3 stays 3.
  if (TableHasBorder && BorderStyle == bssNone)
    for (int* brd : {&BrdTop, &BrdRight, &BrdBottom, &BrdLeft}) *brd = std::max(*brd, 1);
  // The sums must come after the two steps above. Paddings of 4 and borders of 1 give 4 + 1 + 1 +
  // 4 = 10. Cell spacing is not included, so users of HzSpace and VrSpace subtract it separately.
  HzSpace = ClampCoord(int64_t{PadLeft} + BrdLeft + BrdRight + PadRight);
  VrSpace = ClampCoord(int64_t{PadTop} + BrdTop + BrdBottom + PadBottom);
  // The row's position comes along only with the row's image; a cell with its own image keeps its
  // own position.
  if (!RowImage.empty() && BGImageName.empty()) {
    BGImageName = RowImage;
    PRec = RowImagePos;
  }
}

void TCellObj::ContentMinMax(int& Min, int& Max) {
  if (!Cell) {
    Min = Max = 0;
    return;
  }
  const int cycle = Cell->MasterList ? Cell->MasterList->CycleNumber : -1;
  // The width range is measured once per layout cycle and reused within it. Without a master list
  // the cycle is -1, which forces a new measurement on each call.
  if (FRangeCycle != cycle || cycle < 0) {
    Cell->MinMaxWidth(FRangeMin, FRangeMax);
    FRangeCycle = cycle;
  }
  Min = FRangeMin;
  Max = FRangeMax;
}

void TCellObj::RequestBackground(const std::u16string& RowImage) {
  const std::u16string& name = BGImageName.empty() ? RowImage : BGImageName;
  if (!Cell || name.empty() || !Cell->MasterList) return;
  // An unchanged name keeps the existing object and with it the picture already fetched.
  if (!FBackground || FBackground->Name() != name)
    FBackground = std::make_unique<TCellBackground>(name);
  FBackground->Load(*Cell->MasterList);
}

void TCellObj::LayoutCellContent(int Y, int& Curs, int CellSpacing) {
  if (!Cell) return;
  // An empty cell takes up no text positions, so Curs passes through unchanged.
  if (Cell->Empty()) {
    Cell->StartCurs = Curs;
    Cell->Len = 0;
    return;
  }
  // The height left over for vertical alignment: Ht 60, VSize 20, spacing 2 and VrSpace 10 leave
  // 28. VSize must therefore come from a measurement at the current width.
  const int room = ClampCoord(int64_t{Ht} - VSize - CellSpacing - VrSpace);
  YIndent = CellYIndent(VAlign, room, YIndent);
  int scroll = 0;
  Cell->DoLogic(ClampCoord(int64_t{Y} + CellSpacing + PadTop + BrdTop + YIndent),
                NonNegative(int64_t{Wd} - CellSpacing - HzSpace),
                NonNegative(int64_t{Ht} - VrSpace - CellSpacing), 0, scroll, Curs);
}

platform::Rect TCellObj::OuterAt(int CellSpacing, int WY, int X) const {
  // The spacing is taken from the left and top inside the cell's own Wd and Ht. With X 10, Wd 100
  // and spacing 2 the box runs from 12 to 110.
  return platform::Rect{AddCoord(X, CellSpacing), AddCoord(WY, CellSpacing), AddCoord(X, Wd),
                        AddCoord(WY, Ht)};
}

int TCellObj::ContentX(int CellSpacing, int X) const {
  return ClampCoord(int64_t{X} + CellSpacing + PadLeft + BrdLeft);
}

int TCellObj::ContentY(int Y) const {
  return ClampCoord(int64_t{Y} + PadTop + BrdTop + YIndent);
}

void TCellObj::PlaceCell(int CellSpacing, int Y, int X) {
  if (!Cell) return;
  // This rectangle is in document coordinates, while DrawCell subtracts the scroll offset from Y
  // first.
  Cell->MyRect = OuterAt(CellSpacing, Y, X);
  // Absolutely placed boxes inside a cell stand against the left of the view.
  if (!Cell->Empty()) Cell->Place(ContentX(CellSpacing, X), ContentY(Y), 0, 0);
  Cell->DrawYY = Y;
}

// Paints from back to front: colour, picture, contents, border. Changing the order would let a
// background cover the contents.
void TCellObj::DrawCell(platform::Canvas& Canvas, const platform::Rect& ARect, bool Border,
                        int CellSpacing, int Y, int X) {
  if (!Cell) return;
  TSectionList& root = *Cell->MasterList;
  const int WY = ClampCoord(int64_t{Y} - root.YOff);
  const platform::Rect outer = OuterAt(CellSpacing, WY, X);
  const platform::Rect padding{AddCoord(outer.left, BrdLeft), AddCoord(outer.top, BrdTop),
                               AddCoord(outer.right, -BrdRight),
                               AddCoord(outer.bottom, -BrdBottom)};
  if (outer.top > ARect.bottom) return;
  // Limits the fill to the part being painted, starting at most 2 above it. For an ARect from 100
  // to 300 and a padding box from 0 to 1000, FT is 98 and FH is 202, so the band ends at 300. FH
  // is zero or negative when nothing is exposed.
  const int FT = std::max(ARect.top - 2, padding.top);
  const int FH = std::min(padding.bottom - FT, ARect.bottom - FT);
  if (Cell->BkGnd && FH > 0 && !(root.Printing && !root.PrintBackground)) {
    platform::Rect band{padding.left, FT, padding.right, FT + FH};
    if (BorderStyle == bssNone) {
      // The colour reaches under a one-pixel border the style asked for.
      if (MargArray[P::BorderLeftWidth] > 0) --band.left;
      if (MargArray[P::BorderTopWidth] > 0) --band.top;
      if (MargArray[P::BorderRightWidth] > 0) ++band.right;
      if (MargArray[P::BorderBottomWidth] > 0) ++band.bottom;
    } else if (Border) {
      band = platform::Rect{band.left + 1, band.top + 1, band.right - 1, band.bottom - 1};
    }
    if (!band.IsEmpty()) Canvas.FillRect(band, Cell->BkColor);
  }
  // The whole padding box is passed beside the exposed band, so the tiles keep their place
  // whichever part is repainted.
  if (FBackground && root.ShowImages && FH > 0 && !(root.Printing && !root.PrintBackground))
    FBackground->Paint(Canvas, PRec, padding,
                       platform::Rect{padding.left, FT, padding.right, FT + FH});
  // Contents and border are also drawn a little outside the view: with ARect.bottom at 600, a cell
  // whose top is at 799 is drawn and one at 800 is not.
  const bool nearView = WY < ARect.bottom + 200 && int64_t{WY} + Ht >= -199;
  if (nearView && !Cell->Empty()) {
    Canvas.SaveClip();
    // Keeps contents larger than the cell from painting over its neighbours. The clip must be
    // restored before the border and the next cell are drawn.
    Canvas.IntersectClip(outer);
    Cell->Draw(Canvas, ARect, ClampCoord(int64_t{Wd} - HzSpace - CellSpacing),
               ContentX(CellSpacing, X), ContentY(Y), ARect.left, 0);
    Canvas.RestoreClip();
  }
  // The two boxes differ only when some side has a border width, so a cell without borders skips
  // this step.
  if (nearView && (!Cell->Empty() || ShowEmptyCells) && outer != padding) {
    // Colours and styles are both listed left, top, right, bottom, unlike the table in TakeStyle,
    // which starts at the top.
    const SideColors colors = {static_cast<platform::Color>(MargArray[P::BorderLeftColor]),
                               static_cast<platform::Color>(MargArray[P::BorderTopColor]),
                               static_cast<platform::Color>(MargArray[P::BorderRightColor]),
                               static_cast<platform::Color>(MargArray[P::BorderBottomColor])};
    const SideStyles styles = {static_cast<BorderStyleType>(MargArray[P::BorderLeftStyle]),
                               static_cast<BorderStyleType>(MargArray[P::BorderTopStyle]),
                               static_cast<BorderStyleType>(MargArray[P::BorderRightStyle]),
                               static_cast<BorderStyleType>(MargArray[P::BorderBottomStyle])};
    PaintBoxBorder(Canvas, outer, padding, colors, styles,
                   static_cast<platform::Color>(MargArray[P::BackgroundColor]), root.Printing);
  }
}

}  // namespace norlo
