/*
 * Lays out, paints and hit-tests the document's body, a block that works in its caller's indent
 * manager instead of its own. The constructor hands background colour and picture to the section
 * list, so Draw1 paints just the content. DrawLogic fixes margins, width and heights; Place then
 * positions the content and builds the paint index, which Draw1 relies on. Each pass sets the
 * manager's state it needs and puts back what it changed.
 */
#include "html/layout/BodyBlock.h"

#include <algorithm>

#include "html/layout/BlockFormattingContext.h"
#include "html/layout/NestingGuard.h"
#include "html/layout/SectionList.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/TProperties.h"

namespace norlo {

using P = PropIndices;

TBodyBlock::TBodyBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
                       const TAttributeList* Attributes)
    : TBlock(Master, Prop, AnOwnerCell, Attributes) {
  Positioning = posStatic;
  ZIndex = 0;
  // The content shares the caller's float bands; DrawLogic points the cell at that manager.
  OwnIMgr.reset();
  // CollapseMargins looks for this tag to let the first block share the body's margin.
  MyCell->OwnersTag = u"body";
  if (!BGImageName.empty() && Master) {
    PtPositionRec pos{};
    Prop.GetBackgroundPos(0, 0, pos);
    Master->SetBackgroundBitmap(BGImageName, pos);
  }
  BGImageName.clear();
  const platform::Color bg = Prop.GetBackgroundColor();
  // The page's own background is opaque: a translucent body colour is seen over the viewer's.
  if (bg != platform::kColorNone && Master)
    Master->SetBackground(platform::IsTranslucent(bg) ? platform::BlendOver(bg, Master->BackGround)
                                                      : bg);
}

void TBodyBlock::RequestPictures() {
  NestingGuard guard(FParentSectionList->WalkDepth);
  MyCell->RequestPictures();
}

int TBodyBlock::DrawLogic(int, int Y, int, int, int AWidth, int AHeight, int, TIndentManager& IMgr,
                          int& MaxWidth, int& Curs) {
  NestingGuard guard(FParentSectionList->WalkDepth);
  YDraw = Y;
  StartCurs = Curs;
  FLaidOut = true;
  SettleBottomMargin();
  int autoCount = 0;
  ResolveBlockMargins(AWidth, AHeight, autoCount);
  // Remembered before the loop turns automatic margins into 0, which the width below needs as
  // plain numbers.
  const bool leftAuto = M(P::MarginLeft) == AutoLength, rightAuto = M(P::MarginRight) == AutoLength;
  for (P side : {P::MarginLeft, P::MarginRight})
    if (M(side) == AutoLength) MargArray[side] = 0;
  NewWidth = NonNegative(int64_t{IMgr.Width} - M(P::MarginLeft) - M(P::PaddingLeft) -
                         M(P::BorderLeftWidth) - M(P::MarginRight) - M(P::PaddingRight) -
                         M(P::BorderRightWidth));
  // A body kept narrower than the window: auto margins share the rest, centring it when both are
  // auto.
  if (const int limited = LimitedWidth(NewWidth, AWidth); limited != NewWidth) {
    // With 800 available and a limit of 600, 200 is spare: two automatic margins put 100 on the
    // left, an automatic left margin alone takes all 200. In any other case the body stays at the
    // left.
    const int spare = NonNegative(int64_t{NewWidth} - limited);
    NewWidth = limited;
    if (leftAuto && rightAuto)
      MargArray[P::MarginLeft] = spare / 2;
    else if (leftAuto)
      MargArray[P::MarginLeft] = spare;
  }
  const int XLeft =
      ClampCoord(int64_t{M(P::MarginLeft)} + M(P::PaddingLeft) + M(P::BorderLeftWidth));
  MargArray[P::Width] = NewWidth;
  ClipOverflow = false;
  Indent = XLeft;
  DrawTop = M(P::MarginTop);
  MyCell->IMgr = &IMgr;
  const TSectionBase* saveID = IMgr.CurrentID;
  IMgr.CurrentID = this;
  // Narrows the caller's bands to the body's content. Both records are freed after the flow is
  // laid out, or they would go on narrowing what follows.
  const int L = IMgr.SetLeftIndent(XLeft, Y);
  const int R = IMgr.SetRightIndent(AddCoord(XLeft, NewWidth), Y);
  ContentTop = AddCoord(Y, int64_t{M(P::MarginTop)} + M(P::PaddingTop) + M(P::BorderTopWidth));
  ContentLeft = XLeft;
  int scroll = 0;
  BlockFormattingContext::LayOutBlockFlow(
      *MyCell, XLeft, ContentTop, 0, 0, NewWidth,
      NonNegative(int64_t{AHeight} - M(P::MarginTop) - M(P::MarginBottom)), 0, scroll, Curs);
  Len = Curs - StartCurs;
  // An empty body must not end above its own start, hence the larger of the two.
  const int CB = LimitedBottom(std::max(MyCell->tcContentBot, ContentTop), ContentTop);
  ClientContentBot = CB;
  ContentBot =
      AddCoord(CB, int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth) + M(P::MarginBottom));
  // What is drawn may reach below the content, so this bottom is kept apart from ContentBot. The
  // margin is left out here and added in SectionHeight.
  DrawBot = AddCoord(std::max(MyCell->tcDrawBot, CB),
                     int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth));
  MyCell->tcDrawTop = 0;
  MyCell->tcContentBot = 999000;
  SectionHeight = ClampCoord(int64_t{DrawBot} + M(P::MarginBottom) - Y);
  IMgr.FreeLeftIndentRec(L);
  IMgr.FreeRightIndentRec(R);
  // Floats and pictures tracked by the manager may hang below the section.
  DrawHeight = std::max<int>(ClampCoord(int64_t{IMgr.ImageBottom()} - Y), SectionHeight);
  IMgr.CurrentID = saveID;
  // Content wider than the body reports its width through scroll: 1000 with side margins of 8
  // gives 1016, even in a manager 800 wide.
  MaxWidth = ClampCoord(std::max<int64_t>(
      IMgr.Width, int64_t{std::max(NewWidth, scroll)} + M(P::MarginLeft) + M(P::MarginRight)));
  // The order is sorted when the list is still empty; later passes keep it.
  if (DrawList.empty()) DrawSort();
  return SectionHeight;
}

int TBodyBlock::Draw1(platform::Canvas& Canvas, const platform::Rect& ARect, TIndentManager& IMgr,
                      int, int, int) {
  const int result = AddCoord(YDraw, SectionHeight);
  if (IsDisplayNone()) return result;
  NestingGuard guard(FParentSectionList->WalkDepth);
  const TSectionBase* saveID = IMgr.CurrentID;
  IMgr.CurrentID = this;
  // Must use the same left edge as Place, or the content would be painted away from its recorded
  // boxes.
  DrawTheList(Canvas, ARect, NewWidth, ContentLeftFrom(IMgr.LfEdge), IMgr.LfEdge, 0);
  IMgr.CurrentID = saveID;
  return result;
}

void TBodyBlock::Place(TIndentManager& IMgr, int, int, int) {
  if (IsDisplayNone()) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  PlaceTheList(ContentLeftFrom(IMgr.LfEdge), IMgr.LfEdge, 0);
  IndexPaintOrder();
}

// The body spans the flow it stands in: its content starts inside its own
// margin, border and padding from that flow's left edge.
int TBodyBlock::ContentLeftFrom(int Edge) const {
  return ClampCoord(int64_t{Edge} + M(P::MarginLeft) + M(P::BorderLeftWidth) + M(P::PaddingLeft));
}

guResultType TBodyBlock::GetURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                const TIDObject*& FormControl, std::u16string& ATitle) {
  guResultType result = 0;
  if (!BlockTitle.empty()) {
    ATitle = BlockTitle;
    result |= guTitle;
  }
  // A separate string keeps the body's own title when the content has none; a title found in the
  // content replaces it.
  std::u16string title;
  const guResultType r = MyCell->GetURL(X, Y, UrlTarg, FormControl, title);
  if (r & guTitle) ATitle = title;
  return result | r;
}

}  // namespace norlo
