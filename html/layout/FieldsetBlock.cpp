/*
 * Lays out, places and paints a framed box together with a second flow, the legend, that stands on
 * its top border. The legend is laid out first, because its height decides how far the box's top
 * margin and padding grow. Placing and painting then rely on the margins and YDraw left by that
 * layout, and painting cuts the legend's rectangle out of the frame. The legend is held apart from
 * the box's own content, so measuring, picture requests and the release of children take it in
 * separately.
 */
#include "html/layout/FieldsetBlock.h"

#include <algorithm>

#include "html/layout/BlockFormattingContext.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/Lengths.h"
#include "html/styles/TProperties.h"
#include "platform/Canvas.h"

namespace norlo {

using P = PropIndices;

TFieldsetBlock::TFieldsetBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
                               const TAttributeList* Attributes)
    : TBlock(Master, Prop, AnOwnerCell, Attributes) {
  BorderStyle = bssSolid;
  const platform::Color frame = platform::Rgb(165, 172, 178);
  // Defaults fill only the sides where the style left no set integer, so a page's own border style
  // or colour survives.
  for (P s : {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle, P::BorderLeftStyle})
    if (!MargArrayO[s].IsSetInt()) MargArrayO[s] = PropValue(static_cast<int32_t>(bssSolid));
  for (P s : {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor})
    if (!MargArrayO[s].IsSetInt()) MargArrayO[s] = PropValue::FromColor(frame);
  // Widths and paddings can also be strings, which are kept for later conversion; only unset
  // values and integers that count as not set fall back to 1 and, below, 10.
  for (P s : {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth})
    if (MargArrayO[s].IsUnset() || (MargArrayO[s].IsInt() && !MargArrayO[s].IsSetInt()))
      MargArrayO[s] = PropValue(1);
  for (P s : {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft})
    if (MargArrayO[s].IsUnset() || (MargArrayO[s].IsInt() && !MargArrayO[s].IsSetInt()))
      MargArrayO[s] = PropValue(10);
  FLegend = std::make_unique<TBlockCell>(Master, u"legend", this);
}

void TFieldsetBlock::ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) {
  TBlock::ReleaseChildren(Out);
  for (auto& item : FLegend->TakeAll()) Out.push_back(std::move(item));
}

void TFieldsetBlock::ResolveBlockMargins(int BaseWidth, int BaseHeight, int& AutoCount) {
  TBlock::ResolveBlockMargins(BaseWidth, BaseHeight, AutoCount);
  const PropValue& top = MargArrayO[P::MarginTop];
  int topMargin = 10;
  if (top.IsString())
    topMargin = ConvertLength(top.Str(), false, BaseHeight, EmSize, ExSize, 0);
  else if (top.IsSetInt() && top.Int() != DefaultVMargin)
    topMargin = top.Int();
  // An unset or default top margin counts as 10 here, whatever the base class resolved.
  MargArray[P::MarginTop] = topMargin;
  const int LH = FLegend->CellHeight;
  const int C = LH - topMargin - M(P::BorderTopWidth) - M(P::PaddingTop);
  // A legend taller than margin, border and padding together has the excess split between margin
  // and padding, so the three add up to its height. With a height of 30, margin 10, border 1 and
  // padding 10, C is 9: the margin becomes 15 and the padding 14, and 15 + 1 + 14 is 30.
  if (C > 0) {
    MargArray[P::MarginTop] = LH - M(P::PaddingTop) - M(P::BorderTopWidth) - (C >> 1);
    MargArray[P::PaddingTop] = M(P::PaddingTop) + (C >> 1);
  }
}

void TFieldsetBlock::ContentWidthRange(int& Min, int& Max) {
  int lmin = 0, lmax = 0;
  FLegend->MinMaxWidth(lmin, lmax);
  MyCell->MinMaxWidth(Min, Max);
  Min = std::max(Min, lmin);
  Max = std::max(Max, lmax);
}

// The legend is laid out before the rest of the box.
void TFieldsetBlock::RequestPictures() {
  if (!IsDisplayNone() && FLegend) FLegend->RequestPictures();
  TBlock::RequestPictures();
}

int TFieldsetBlock::DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                              TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  if (IsDisplayNone())
    return TBlock::DrawLogic(X, Y, XRef, YRef, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
  int autoCount = 0;
  // The base version is called by name because the override needs the legend's height, which this
  // pass has yet to find.
  TBlock::ResolveBlockMargins(AWidth, AHeight, autoCount);
  auto val = [](int v) { return v == AutoLength ? 0 : v; };
  // Auto margins count as 0. With no margins, border 1 and padding 10, LI is 11, and an AWidth of
  // 400 leaves the legend 378.
  const int LI =
      ClampCoord(int64_t{val(M(P::MarginLeft))} + M(P::BorderLeftWidth) + M(P::PaddingLeft));
  const int width = NonNegative(int64_t{AWidth} - LI - val(M(P::MarginRight)) -
                                M(P::BorderRightWidth) - M(P::PaddingRight));
  const TSectionBase* saveID = IMgr.CurrentID;
  // The indents that bound the legend belong to this block while it is laid out; they are freed
  // and the former owner restored before the box's own content flows.
  IMgr.CurrentID = this;
  const int L = IMgr.SetLeftIndent(AddCoord(X, LI), Y);
  const int R = IMgr.SetRightIndent(AddCoord(X, int64_t{LI} + width), Y);
  FLegend->IMgr = &IMgr;
  const int height = M(P::Height);
  const int blht = height >= 1 ? height : (AHeight >= 1 ? AHeight : BlHt);
  int scroll = 0;
  // The legend's characters come first in cursor order.
  BlockFormattingContext::LayOutBlockFlow(*FLegend, AddCoord(X, LI), Y, XRef, YRef, width,
                                          std::max(0, height), blht, scroll, Curs);
  IMgr.FreeLeftIndentRec(L);
  IMgr.FreeRightIndentRec(R);
  IMgr.CurrentID = saveID;
  const int legendCurs = Curs;
  const int h = BlockDrawLogic(X, Y, XRef, YRef, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
  // Set after the block's layout so that the box's cursor range covers the legend too. Starting at
  // 100 with 6 legend characters and 40 in the content, StartCurs is 100 and Len is 46.
  StartCurs = legendCurs - FLegend->Len;
  Len = Curs - StartCurs;
  return h;
}

// The legend is a flow of its own on the top border, painted with the box.
PaintSpan TFieldsetBlock::OwnPaintSpan() const {
  PaintSpan span = TBlock::OwnPaintSpan();
  span.Add(PaintSpan::Rows(YDraw, AddCoord(YDraw, FLegend->CellHeight)));
  for (const auto& item : *FLegend) span.Add(item->PaintExtent());
  return span;
}

// The legend's box starts two pixels left of the content, so that the gap in
// the frame reaches past its text.
int TFieldsetBlock::LegendLeftFrom(int X) const {
  return ClampCoord(int64_t{X} + M(P::MarginLeft) + M(P::BorderLeftWidth) + M(P::PaddingLeft) - 2);
}

void TFieldsetBlock::Place(TIndentManager& IMgr, int X, int XRef, int YRef) {
  if (IsDisplayNone()) return;
  // IMgr stays null until DrawLogic has run for the legend. Adding 2 undoes the shift in
  // LegendLeftFrom, so the text lines up with the content edge.
  if (FLegend->IMgr && LaidOut()) FLegend->Place(LegendLeftFrom(X) + 2, YDraw, XRef, YRef);
  TBlock::Place(IMgr, X, XRef, YRef);
}

int TFieldsetBlock::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect,
                          TIndentManager& IMgr, int X, int XRef, int YRef) {
  if (IsDisplayNone()) return 0;
  const int YOff = FParentSectionList->YOff;
  const int L = LegendLeftFrom(X);
  // The extra 4 gives two pixels on each side: text 50 wide starting at 11 makes a gap from 9 to
  // 63.
  const platform::Rect legend{L, ClampCoord(int64_t{YDraw} - YOff),
                              ClampCoord(int64_t{L} + FLegend->TextWidth + 4),
                              ClampCoord(int64_t{YDraw} - YOff + FLegend->CellHeight)};
  // The legend is painted before its rectangle is excluded, otherwise the clip would swallow it
  // too.
  if (FLegend->IMgr && LaidOut()) FLegend->Draw(Canvas, ARect, NewWidth, L + 2, YDraw, XRef, YRef);
  // The legend interrupts the frame; the exclusion ends with the fieldset.
  Canvas.SaveClip();
  if (!FLegend->Empty()) Canvas.ExcludeClip(legend);
  const int result = TBlock::Draw1(Canvas, ARect, IMgr, X, XRef, YRef);
  Canvas.RestoreClip();
  return result;
}

}  // namespace norlo
