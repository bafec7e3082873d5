// Painting a block: background colour, background picture, content in paint
// order, border.
#include <algorithm>
#include <utility>

#include "html/layout/Block.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/NestingGuard.h"
#include "html/layout/SectionList.h"
#include "platform/Canvas.h"

namespace norlo {

using P = PropIndices;

// Chooses the origin that DrawBlock paints from: the flow position for a static block, that
// position moved by LeftP and TopP for a relative one, and XRef and YRef plus the offsets for an
// absolute one. A hidden block paints nothing but still returns its bottom row.
int TBlock::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X, int XRef,
                  int YRef) {
  if (IsDisplayNone()) return 0;
  const int result = AddCoord(YDraw, SectionHeight);
  if (!FLaidOut || Visibility == viHidden) return result;
  // Counts nested paint calls on the root; when the guard refuses, this block and its content are
  // skipped.
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return result;
  if (IsFixed()) {
    // Laid out at the top of the page, painted at its place in the view
    // whatever the scroll position: the page's offset is replaced by the
    // box's own for the time it paints.
    const int pageOffset = std::exchange(FParentSectionList->YOff, -FixedTopInView());
    // With FixedTopInView() at 20, YOff is -20 and document row 5 lands on view row 25.
    DrawBlock(Canvas, ARect, IMgr, LeftP, TopP, 0, 0);
    // Put back before returning, so that whatever is painted next scrolls with the page again.
    FParentSectionList->YOff = pageOffset;
    return result;
  }
  int Y = YDraw;
  if (Positioning == posRelative) {
    Y = AddCoord(YDraw, TopP);
    X = AddCoord(X, LeftP);
  } else if (IsAbsolute()) {
    Y = AddCoord(YRef, TopP);
    X = AddCoord(XRef, LeftP);
  }
  DrawBlock(Canvas, ARect, IMgr, X, Y, XRef, YRef);
  return result;
}

// Turns the layout's document rows into border and padding boxes on the canvas, then paints
// background, content and border in that order. The border comes last, after the overflow clip is
// lifted, so that clip cannot cut it.
void TBlock::DrawBlock(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr, int X, int Y,
                       int XRef, int YRef) {
  const int YOff = FParentSectionList->YOff;
  const int lbox = LBox();
  // A float's Indent leads to its content, so the left margin, border and padding in lbox are
  // taken off to get back to the margin edge.
  const int MX = Floats() ? ClampCoord(int64_t{X} + Indent - lbox) : X;
  int64_t bottomDoc;
  if (Positioning == posRelative)
    bottomDoc = int64_t{ContentBot} + TopP;
  else if (!Floats())
    bottomDoc = ContentBot;
  else
    bottomDoc = int64_t{DrawBot} + M(P::MarginBottom);
  // The bottom margin is taken off in every case, so a float had it added above: DrawBot 200 with
  // margin 10 gives 210, and the border ends at 200 again.
  const platform::Rect border{
      AddCoord(MX, M(P::MarginLeft)), ClampCoord(int64_t{Y} + ClearAddon + M(P::MarginTop) - YOff),
      ClampCoord(int64_t{MX} + lbox + NewWidth + M(P::PaddingRight) + M(P::BorderRightWidth)),
      ClampCoord(bottomDoc - YOff - M(P::MarginBottom))};
  const platform::Rect padding{border.left + M(P::BorderLeftWidth), border.top + M(P::BorderTopWidth),
                               border.right - M(P::BorderRightWidth), border.bottom - M(P::BorderBottomWidth)};
  MyRect = border;
  if (border.bottom >= ARect.top && border.top < ARect.bottom) PaintBackground(Canvas, ARect, padding);
  if (ClipOverflow) {
    Canvas.SaveClip();
    // Clips to the content box, inside the padding; the saved clip is restored once the content is
    // painted.
    Canvas.IntersectClip(platform::Rect{padding.left + M(P::PaddingLeft), padding.top + M(P::PaddingTop),
                                        padding.right - M(P::PaddingRight), padding.bottom - M(P::PaddingBottom)});
  }
  TIndentManager& flowMgr = *MyCell->IMgr;
  const TSectionBase* saveID = flowMgr.CurrentID;
  flowMgr.CurrentID = this;
  int xRef = XRef, yRef = YRef;
  // These become the origin for absolute descendants, so a static block passes on what it was
  // given. yRef is a document row: padding.top already had YOff taken off, hence it is added back.
  if (Positioning == posRelative) {
    xRef = ClampCoord(int64_t{MX} + M(P::MarginLeft) + M(P::BorderLeftWidth) + M(P::PaddingLeft));
    yRef = ClampCoord(int64_t{Y} + M(P::MarginTop) + M(P::BorderTopWidth) + M(P::PaddingTop));
  } else if (IsAbsolute()) {
    xRef = padding.left;
    yRef = ClampCoord(int64_t{padding.top} + YOff);
  }
  (void)IMgr;
  DrawTheList(Canvas, ARect, NewWidth, AddCoord(X, Indent), xRef, yRef);
  flowMgr.CurrentID = saveID;
  if (ClipOverflow) Canvas.RestoreClip();
  // The two boxes are equal only when all four border widths are zero, and then there is nothing
  // to paint.
  if (border != padding) PaintBlockBorder(Canvas, border, padding);
}

void TBlock::DrawTheList(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth, int X, int XRef,
                         int YRef) {
  // Moves the block's own indent manager to the left edge of the one it refers to, keeping its own
  // width.
  if (IsAbsolute() && RefIMgr) {
    OwnIMgr->Reset(RefIMgr->LfEdge, AddCoord(RefIMgr->LfEdge, OwnIMgr->Width));
  }
  TIndentManager& mgr = *MyCell->IMgr;
  mgr.ClipWidth = ClipWidth;
  const long long YOff = FParentSectionList->YOff;
  // Paint spans are in document rows and ARect is in view rows, so YOff is added: a band 0 to 600
  // scrolled by 1000 asks for 1000 to 1600, widened by the slack.
  FPaintIndex.ForEachMeeting(DrawList, ARect.top + YOff - kPaintSlack, ARect.bottom + YOff + kPaintSlack,
                             [&](TSectionBase* item) { item->Draw1(Canvas, ARect, mgr, X, XRef, YRef); });
}

PaintSpan TBlock::OwnPaintSpan() const {
  PaintSpan own = PaintSpan::Rows(std::min(DrawTop, YDraw),
                                  std::max({DrawBot, ContentBot, static_cast<int>(AddCoord(YDraw, DrawHeight))}));
  // The box moves with a relative offset; the content was laid out moved.
  if (Positioning == posRelative) own.Add(own.Shifted(TopP));
  return own;
}

void TBlock::IndexPaintOrder() {
  FPaintIndex.Build(DrawList);
  if (Positioning != posStatic && Positioning != posRelative) {
    // Placed against the positioned block the paint pass is in, so any row.
    FPaintSpan = PaintSpan::Everywhere();
    return;
  }
  FPaintSpan = OwnPaintSpan();
  // Content can reach outside the box, so its rows are joined in; otherwise a band that meets only
  // an overflowing child would miss this block.
  FPaintSpan.Add(FPaintIndex.Covered());
}

void TBlock::PaintBlockBorder(platform::Canvas& Canvas, const platform::Rect& Outer, const platform::Rect& Inner) {
  if (BorderStyle == bssNone) return;
  const SideColors colors = {static_cast<platform::Color>(M(P::BorderLeftColor)),
                             static_cast<platform::Color>(M(P::BorderTopColor)),
                             static_cast<platform::Color>(M(P::BorderRightColor)),
                             static_cast<platform::Color>(M(P::BorderBottomColor))};
  const SideStyles styles = {static_cast<BorderStyleType>(M(P::BorderLeftStyle)),
                             static_cast<BorderStyleType>(M(P::BorderTopStyle)),
                             static_cast<BorderStyleType>(M(P::BorderRightStyle)),
                             static_cast<BorderStyleType>(M(P::BorderBottomStyle))};
  PaintBoxBorder(Canvas, Outer, Inner, colors, styles, static_cast<platform::Color>(M(P::BackgroundColor)),
                 FParentSectionList->Printing);
}

// The background is composed only for the band being painted: tiles are
// drawn straight onto the canvas, clipped to the band, never into a bitmap
// the size of the block.
void TBlock::PaintBackground(platform::Canvas& Canvas, const platform::Rect& ARect, const platform::Rect& Padding) {
  // The height counts from FT: padding rows 100 to 500 and a band of 200 to 300 give FT 198 and FH
  // 102, so the fill ends at 300.
  const int FT = std::max(ARect.top - 2, Padding.top);
  const int FH = std::min(Padding.bottom - FT, ARect.bottom - FT);
  if (FH <= 0 || Padding.IsEmpty()) return;
  const platform::Rect band{Padding.left, FT, Padding.right, FT + FH};
  const platform::Color bg = static_cast<platform::Color>(M(P::BackgroundColor));
  // On paper the colour is filled only when background printing is switched on.
  if (bg != platform::kColorNone && !(FParentSectionList->Printing && !FParentSectionList->PrintBackground))
    Canvas.FillRect(band, bg);
  if (!NeedDoImageStuff || !FBGPicture || FBGPicture->IsEmpty() || !FParentSectionList->ShowImages) return;
  const int64_t H = int64_t{Floats() ? DrawBot : ClientContentBot} + M(P::PaddingTop) + M(P::PaddingBottom) - ContentTop;
  FBGTiles.Paint(Canvas, *FBGPicture, PRec, Padding, H, band);
}

}  // namespace norlo
