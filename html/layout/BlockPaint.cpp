// Painting a block: background colour, background picture, content in paint
// order, border.
#include <algorithm>
#include <utility>

#include "html/layout/Block.h"
#include "html/layout/BorderPainter.h"
#include "html/layout/NestingGuard.h"
#include "html/layout/SectionList.h"
#include "html/layout/flex/FlexFormattingContext.h"
#include "html/layout/grid/GridFormattingContext.h"
#include "platform/Canvas.h"

namespace norlo {

using P = PropIndices;

// Gives the block's start and the reference point for positioned descendants, with Y in document
// rows. Draw1 and Place both start from it, so the painted box and the recorded one agree. A block
// in normal flow takes X from its caller and Y from the last layout.
TBlock::PaintOrigin TBlock::OriginFrom(int X, int XRef, int YRef) const {
  // Laid out at the top of the page, a fixed box paints at its place in the view.
  if (IsFixed()) return {LeftP, TopP, 0, 0};
  if (Positioning == posRelative) return {AddCoord(X, LeftP), AddCoord(YDraw, TopP), XRef, YRef};
  if (IsAbsolute()) return {AddCoord(XRef, LeftP), AddCoord(YRef, TopP), XRef, YRef};
  return {X, YDraw, XRef, YRef};
}

// Works out the border and padding rectangles from the layout's results. YOff is taken off the
// rows: DrawBlock passes the current offset to get canvas rows, Place passes 0 to get document
// rows.
TBlock::PaintFrame TBlock::FrameAt(int X, int Y, int XRef, int YRef, int YOff) const {
  const int lbox = LBox();
  // The margin box's left: a float's and a box beside floats stand right of X.
  const int MX = ClampCoord(int64_t{X} + Indent - lbox);
  // The bottom here includes the bottom margin, which is taken off again below. For a float the
  // margin is added first, so the two cancel and its border ends at DrawBot.
  int64_t bottomDoc;
  if (Positioning == posRelative)
    bottomDoc = int64_t{ContentBot} + TopP;
  else if (!Floats())
    bottomDoc = ContentBot;
  else
    bottomDoc = int64_t{DrawBot} + M(P::MarginBottom);
  PaintFrame frame;
  // With MX = 0, a left margin of 10, lbox 30, NewWidth 200, right padding 5 and right border 1,
  // the box runs from 10 to 236. With Y = 500, ClearAddon 20, a top margin of 10 and YOff 400, its
  // top is 130.
  frame.Border = platform::Rect{
      AddCoord(MX, M(P::MarginLeft)), ClampCoord(int64_t{Y} + ClearAddon + M(P::MarginTop) - YOff),
      ClampCoord(int64_t{MX} + lbox + NewWidth + M(P::PaddingRight) + M(P::BorderRightWidth)),
      ClampCoord(bottomDoc - YOff - M(P::MarginBottom))};
  const platform::Rect& border = frame.Border;
  frame.Padding = platform::Rect{
      border.left + M(P::BorderLeftWidth), border.top + M(P::BorderTopWidth),
      border.right - M(P::BorderRightWidth), border.bottom - M(P::BorderBottomWidth)};
  frame.XRef = XRef;
  frame.YRef = YRef;
  // A relative block gives its descendants the corner inside its padding as reference, an absolute
  // one the corner of its padding box. Other blocks pass on the reference they were given.
  if (Positioning == posRelative) {
    frame.XRef =
        ClampCoord(int64_t{MX} + M(P::MarginLeft) + M(P::BorderLeftWidth) + M(P::PaddingLeft));
    frame.YRef = ClampCoord(int64_t{Y} + M(P::MarginTop) + M(P::BorderTopWidth) + M(P::PaddingTop));
  } else if (IsAbsolute()) {
    frame.XRef = frame.Padding.left;
    // The padding rectangle already has YOff taken off, but the reference is a document row, so it
    // is added back: 130 with YOff 400 gives 530.
    frame.YRef = ClampCoord(int64_t{frame.Padding.top} + YOff);
  }
  return frame;
}

int TBlock::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                  int X, int XRef, int YRef) {
  if (IsDisplayNone()) return 0;
  // The bottom is returned even when nothing is painted, as for a hidden block or one nested too
  // deep.
  const int result = AddCoord(YDraw, SectionHeight);
  if (!FLaidOut || Visibility == viHidden) return result;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return result;
  const PaintOrigin at = OriginFrom(X, XRef, YRef);
  if (IsFixed()) {
    // The page's offset is replaced by the box's own for the time it paints.
    const int pageOffset = std::exchange(FParentSectionList->YOff, -FixedTopInView());
    DrawBlock(Canvas, ARect, IMgr, at.X, at.Y, at.XRef, at.YRef);
    FParentSectionList->YOff = pageOffset;
    return result;
  }
  DrawBlock(Canvas, ARect, IMgr, at.X, at.Y, at.XRef, at.YRef);
  return result;
}

// Runs after layout and before painting: it records BorderBox in document rows and builds the
// index that DrawTheList searches.
void TBlock::Place(TIndentManager&, int X, int XRef, int YRef) {
  if (IsDisplayNone() || !FLaidOut) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return;
  // A hidden block paints nothing and answers no hit: its content stays unplaced.
  if (Visibility != viHidden) {
    const PaintOrigin at = OriginFrom(X, XRef, YRef);
    const PaintFrame frame = FrameAt(at.X, at.Y, at.XRef, at.YRef, 0);
    BorderBox = frame.Border;
    PlaceTheList(AddCoord(at.X, Indent), frame.XRef, frame.YRef);
  }
  // The paint index, once the content is placed and indexed itself.
  IndexPaintOrder();
}

void TBlock::DrawBlock(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager&,
                       int X, int Y, int XRef, int YRef) {
  const PaintFrame frame = FrameAt(X, Y, XRef, YRef, FParentSectionList->YOff);
  const platform::Rect& border = frame.Border;
  const platform::Rect& padding = frame.Padding;
  // Just the background is skipped when the box misses the band. The content is still walked,
  // because children may stand outside the box.
  if (border.bottom >= ARect.top && border.top < ARect.bottom)
    PaintBackground(Canvas, ARect, padding);
  if (ClipOverflow) {
    Canvas.SaveClip();
    // The clip is the content box, inside the padding. It is lifted before the border is painted,
    // which would otherwise be cut away.
    Canvas.IntersectClip(
        platform::Rect{padding.left + M(P::PaddingLeft), padding.top + M(P::PaddingTop),
                       padding.right - M(P::PaddingRight), padding.bottom - M(P::PaddingBottom)});
  }
  TIndentManager& flowMgr = *MyCell->IMgr;
  const TSectionBase* saveID = flowMgr.CurrentID;
  flowMgr.CurrentID = this;
  DrawTheList(Canvas, ARect, NewWidth, AddCoord(X, Indent), frame.XRef, frame.YRef);
  flowMgr.CurrentID = saveID;
  if (ClipOverflow) Canvas.RestoreClip();
  // Equal rectangles mean that all four border widths are 0.
  if (border != padding) PaintBlockBorder(Canvas, border, padding);
}

void TBlock::DrawTheList(platform::Canvas& Canvas, const platform::Rect& ARect, int ClipWidth,
                         int X, int XRef, int YRef) {
  // An absolute block's own bands are moved to the left edge of the manager it refers to, keeping
  // their width. PlaceTheList does the same, so both passes use the same edges.
  if (IsAbsolute() && RefIMgr) {
    OwnIMgr->Reset(RefIMgr->LfEdge, AddCoord(RefIMgr->LfEdge, OwnIMgr->Width));
  }
  TIndentManager& mgr = *MyCell->IMgr;
  mgr.ClipWidth = ClipWidth;
  const long long YOff = FParentSectionList->YOff;
  // Asks for the items whose span meets the band, in document rows. A band from 0 to 600 with YOff
  // 1000 asks for 1000 to 1600, plus the slack.
  FPaintIndex.ForEachMeeting(
      DrawList, ARect.top + YOff - kPaintSlack, ARect.bottom + YOff + kPaintSlack,
      [&](TSectionBase* item) {
        // A flex item stands where its line put it, with float bands of its
        // own.
        TIndentManager* own = Flex ? Flex->ManagerOf(*item) : nullptr;
        if (own) own->ClipWidth = ClipWidth;
        item->Draw1(Canvas, ARect, own ? *own : mgr,
                    AddCoord(X, Flex ? Flex->OffsetOf(*item) : item->ContainerX), XRef, YRef);
      });
}

void TBlock::PlaceTheList(int X, int XRef, int YRef) {
  if (IsAbsolute() && RefIMgr) {
    OwnIMgr->Reset(RefIMgr->LfEdge, AddCoord(RefIMgr->LfEdge, OwnIMgr->Width));
  }
  TIndentManager& mgr = *MyCell->IMgr;
  if (Grid) Grid->PlacedAt(X);
  // Visits every item, unlike painting, because the index is built from the spans that the items
  // set here.
  for (TSectionBase* item : DrawList) {
    TIndentManager* own = Flex ? Flex->ManagerOf(*item) : nullptr;
    item->Place(own ? *own : mgr, AddCoord(X, Flex ? Flex->OffsetOf(*item) : item->ContainerX),
                XRef, YRef);
  }
}

PaintSpan TBlock::OwnPaintSpan() const {
  // With DrawTop 90, YDraw 100, DrawBot 300, ContentBot 320 and DrawHeight 250 the rows are 90 to
  // 350. A relative TopP of 40 extends them to 390.
  PaintSpan own = PaintSpan::Rows(
      std::min(DrawTop, YDraw),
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
  // Children that overflow count too; otherwise the parent's index would skip this block when just
  // such a child lies in the band.
  FPaintSpan.Add(FPaintIndex.Covered());
}

void TBlock::PaintBlockBorder(platform::Canvas& Canvas, const platform::Rect& Outer,
                              const platform::Rect& Inner) {
  if (BorderStyle == bssNone) return;
  const SideColors colors = {static_cast<platform::Color>(M(P::BorderLeftColor)),
                             static_cast<platform::Color>(M(P::BorderTopColor)),
                             static_cast<platform::Color>(M(P::BorderRightColor)),
                             static_cast<platform::Color>(M(P::BorderBottomColor))};
  const SideStyles styles = {static_cast<BorderStyleType>(M(P::BorderLeftStyle)),
                             static_cast<BorderStyleType>(M(P::BorderTopStyle)),
                             static_cast<BorderStyleType>(M(P::BorderRightStyle)),
                             static_cast<BorderStyleType>(M(P::BorderBottomStyle))};
  PaintBoxBorder(Canvas, Outer, Inner, colors, styles,
                 static_cast<platform::Color>(M(P::BackgroundColor)), FParentSectionList->Printing);
}

// The background is composed only for the band being painted: tiles are
// drawn straight onto the canvas, clipped to the band, never into a bitmap
// the size of the block.
void TBlock::PaintBackground(platform::Canvas& Canvas, const platform::Rect& ARect,
                             const platform::Rect& Padding) {
  // Starts at most 2 rows above the band. For a band from 0 to 600 and padding rows -300 to 900,
  // FT is -2 and FH is 602. A box wholly outside the band gives FH of 0 or less.
  const int FT = std::max(ARect.top - 2, Padding.top);
  const int FH = std::min(Padding.bottom - FT, ARect.bottom - FT);
  if (FH <= 0 || Padding.IsEmpty()) return;
  const platform::Rect band{Padding.left, FT, Padding.right, FT + FH};
  const platform::Color bg = static_cast<platform::Color>(M(P::BackgroundColor));
  if (bg != platform::kColorNone &&
      !(FParentSectionList->Printing && !FParentSectionList->PrintBackground))
    Canvas.FillRect(band, bg);
  if (!NeedDoImageStuff || !FBGPicture || FBGPicture->IsEmpty() || !FParentSectionList->ShowImages)
    return;
  // The full height comes from layout and not from the band: with ContentTop 110, ClientContentBot
  // 310 and paddings of 5 it is 210.
  const int64_t H = int64_t{Floats() ? DrawBot : ClientContentBot} + M(P::PaddingTop) +
                    M(P::PaddingBottom) - ContentTop;
  FBGTiles.Paint(Canvas, *FBGPicture, PRec, Padding, H, band);
}

}  // namespace norlo
