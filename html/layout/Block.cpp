#include "html/layout/Block.h"

#include <algorithm>
#include <utility>

#include "html/core/TAttributeList.h"
#include "html/core/TIDNameList.h"
#include "html/layout/BlockFormattingContext.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/NestingGuard.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextCollectors.h"
#include "html/layout/flex/FlexFormattingContext.h"
#include "html/layout/grid/GridFormattingContext.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/Lengths.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"

namespace norlo {

using P = PropIndices;

TBlock::TBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
               const TAttributeList* Attributes)
    : TBlock(Master, Prop, AnOwnerCell, Attributes, true) {}

TBlock::TBlock(TSectionList* Master, TProperties& Prop, TCellBasic* AnOwnerCell,
               const TAttributeList* Attributes, bool CollapseNow)
    : TBlockBase(Master, Prop.GetDisplay()), OwnerCell(AnOwnerCell) {
  MyCell = std::make_unique<TBlockCell>(Master, Prop.PropTag, this);
  Prop.GetVMarginArray(MargArrayO);
  ClearAttrType clr = clrNone;
  if (Prop.GetClear(clr)) ClearAttr = clr;
  AlignmentType fl = ANone;
  FloatLR = Prop.GetFloat(fl) && (fl == ALeft || fl == ARight) ? fl : ANone;
  BorderStyle = Prop.GetBorderStyle();
  FGColor = Prop[P::Color].AsColor();
  // Lengths in em are of the element's own font size, known once its font is made.
  Prop.GetFont();
  EmSize = Prop.EmSize;
  ExSize = Prop.ExSize;
  BlockTitle = Prop.PropTitle;
  std::u16string image;
  if (Prop.GetBackgroundImage(image) && !image.empty()) {
    BGImageName = image;
    Prop.GetBackgroundPos(EmSize, ExSize, PRec);
  }
  Positioning = Prop.GetPosition();
  if ((FDisplay == pdFlex || FDisplay == pdInlineFlex) && Master) {
    Flex = std::make_unique<flex::FlexFormattingContext>();
    if (Master->FlexItems >= Master->FlexItemBudget) Flex->LayOutAsBlocks();
  }
  // An item of a flex container never floats.
  if (IsAbsolute() || (OwnerCell && OwnerCell->Owner && OwnerCell->Owner->Flex)) FloatLR = ANone;
  if (IsFixed() && Master) Master->HasFixedBoxes = true;
  Visibility = Prop.GetVisibility();
  Prop.GetPageBreaks(BreakBefore, BreakAfter, KeepIntact);
  if (Positioning != posStatic) {
    ZIndex = static_cast<int>(
        std::clamp<int64_t>(int64_t{10} * Prop.GetZIndex(), -kMaxCoord, kMaxCoord));
    if (IsAbsolute()) {
      if (ZIndex == 0) ZIndex = 1;
      OwnIMgr = std::make_unique<TIndentManager>();
    }
  }
  if (Floats() && ZIndex == 0) ZIndex = 1;
  TagClass = Prop.PropTag + u"." + Prop.PropClass;
  if (CollapseNow) CollapseMargins();
  if (Attributes && Master)
    if (const TAttribute* id = Attributes->Find(IDSy); id && !id->Name.empty())
      Master->IDNameList.AddObject(id->Name, this);
  HideOverflow = Prop.IsOverflowHidden();
  Justify = JustifyFromProperties(Prop, false);
  MinWidthO = Prop[P::MinWidth];
  MaxWidthO = Prop[P::MaxWidth];
  MinHeightO = Prop[P::MinHeight];
  MaxHeightO = Prop[P::MaxHeight];
  FLayoutStyle = BoxLayoutStyle::From(Prop);
  const PropValue& display = Prop[P::piDisplay];
  const PropValue& overflow = Prop[P::OverFlow];
  FOwnContextByKind = Prop.PropTag == u"caption" || display.Is(u"table") ||
                      (overflow.IsString() && !overflow.Str().empty() && !overflow.Is(u"visible") &&
                       !overflow.Is(u"inherit")) ||
                      display.Is(u"table-cell") || display.Is(u"table-caption") ||
                      display.Is(u"flow-root") || display.Is(u"inline-table");
  if ((FDisplay == pdGrid || FDisplay == pdInlineGrid) && Master) {
    Grid = std::make_unique<grid::GridFormattingContext>(
        grid::ReadGridContainerStyle(LayoutStyleOrInitial()));
    if (Master->GridItems >= Master->GridItemBudget) Grid->LayOutAsBlocks();
  }
  if (FLayoutStyle && IsGridItem())
    GridItem = std::make_unique<grid::GridItemStyle>(grid::ReadGridItemStyle(*FLayoutStyle));
}

bool TBlock::EstablishesOwnContext() const {
  // A grid container and each of its items lay their content out apart too.
  if (IsAbsolute() || Floats() || AtomicInline || HideOverflow || FOwnContextByKind || Grid ||
      IsGridItem())
    return true;
  const BoxLayoutStyle& style = LayoutStyleOrInitial();
  return style.OverflowX != OverflowKind::Visible || style.OverflowY != OverflowKind::Visible;
}

TBlock::~TBlock() = default;

namespace {

// A min or max length in pixels, AutoLength for none; a percentage without a
// base is none too.
int LimitLength(const PropValue& Value, int Base, int EmSize, int ExSize) {
  if (Value.IsString() && Value.Str().find(u'%') != std::u16string::npos && Base <= 0)
    return AutoLength;
  const int Px = ConvertLengthValue(Value, false, Base, AutoLength, EmSize, ExSize);
  return Px < 0 ? AutoLength : Px;
}

}  // namespace

int TBlock::LimitPx(const PropValue& Value, int Base) const {
  return LimitLength(Value, Base, EmSize, ExSize);
}

bool TBlock::IsFlexItem() const {
  return OwnerCell && OwnerCell->Owner && OwnerCell->Owner->Flex && !IsAbsolute();
}

bool TBlock::IsGridItem() const {
  return OwnerCell && OwnerCell->Owner && OwnerCell->Owner->Grid && !IsAbsolute();
}

void TBlock::ImposeContentHeight(int Height) {
  const int64_t Delta = int64_t{AddCoord(ContentTop, Height)} - ClientContentBot;
  ClientContentBot = AddCoord(ClientContentBot, Delta);
  ContentBot = AddCoord(ContentBot, Delta);
  DrawBot = AddCoord(std::max(MyCell->tcDrawBot, ClientContentBot),
                     int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth));
  SectionHeight = AddCoord(SectionHeight, Delta);
  DrawHeight = std::max(DrawHeight, SectionHeight);
  FFixedHeight = SectionHeight;
}

int TBlock::LimitedWidth(int Width, int Base) const {
  if (const int Max = LimitLength(MaxWidthO, Base, EmSize, ExSize);
      Max != AutoLength && Width > Max)
    Width = Max;
  if (const int Min = LimitLength(MinWidthO, Base, EmSize, ExSize);
      Min != AutoLength && Width < Min)
    Width = Min;
  return Width;
}

int TBlock::LimitedBottom(int Bottom, int Top) const {
  // With Top 100 and Bottom 350, a max-height of 200 gives 300, and a min-height of 260 then gives
  // 360.
  if (const int Max = LimitLength(MaxHeightO, 0, EmSize, ExSize); Max != AutoLength)
    Bottom = std::min(Bottom, AddCoord(Top, Max));
  if (const int Min = LimitLength(MinHeightO, 0, EmSize, ExSize); Min != AutoLength)
    Bottom = std::max(Bottom, AddCoord(Top, Min));
  return Bottom;
}

void TBlock::ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& Out) {
  for (auto& item : MyCell->TakeAll()) Out.push_back(std::move(item));
}

int TBlock::LBox() const {
  return M(P::MarginLeft) + M(P::PaddingLeft) + M(P::BorderLeftWidth);
}
int TBlock::RBox() const {
  return M(P::MarginRight) + M(P::PaddingRight) + M(P::BorderRightWidth);
}

void TBlock::ResolveBlockMargins(int BaseWidth, int BaseHeight, int& AutoCount) {
  const int top = MargArray[P::MarginTop], bottom = MargArray[P::MarginBottom];
  ConvertBoxValues(MargArrayO, BaseWidth, BaseHeight, MargArray, AutoCount, DefaultBorderWidth(),
                   EmSize, ExSize);
  MargArray[P::MarginTop] = top;
  MargArray[P::MarginBottom] = bottom;
}

void TBlock::ContentWidthRange(int& Min, int& Max) {
  if (Flex && !Flex->AsBlocks())
    Flex->ContentWidthRange(*this, Min, Max);
  else if (Grid && !Grid->AsBlocks())
    Grid->ContentWidthRange(*MyCell, Min, Max);
  else
    MyCell->MinMaxWidth(Min, Max);
}

void TBlock::CachedContentRange(int& Min, int& Max) {
  const int cycle = FParentSectionList->CycleNumber;
  // Nested blocks and tables may ask for the range repeatedly within one layout. Keeping the
  // answer per cycle avoids walking the whole content again for each request; a new cycle number
  // makes it stale.
  if (FRangeCycle != cycle) {
    ContentWidthRange(FRangeMin, FRangeMax);
    FRangeCycle = cycle;
  }
  Min = FRangeMin;
  Max = FRangeMax;
}

void TBlock::MinMaxWidth(int& Min, int& Max) {
  Min = Max = 0;
  if (IsDisplayNone() || IsAbsolute()) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return;
  int autoCount = 0;
  ResolveBlockMargins(0, 400, autoCount);
  const int width = M(P::Width);
  const bool clip = HideOverflow && width != AutoLength && width > 20;
  int cmin = 0, cmax = 0;
  if (clip)
    cmin = cmax = width;
  else
    CachedContentRange(cmin, cmax);
  // Fixed limits narrow or widen what the content asks for; never below its narrowest.
  cmax = std::max(cmin, LimitedWidth(cmax, 0));
  cmin = std::max(cmin, LimitedWidth(cmin, 0));
  cmax = std::max(cmax, cmin);
  auto val = [](int v) { return v == AutoLength ? 0 : v; };
  const int64_t sides = int64_t{val(M(P::MarginLeft))} + val(M(P::MarginRight)) +
                        M(P::BorderLeftWidth) + M(P::BorderRightWidth) + M(P::PaddingLeft) +
                        M(P::PaddingRight);
  const int w = val(width);
  Min = ClampCoord(sides + std::max(w, cmin));
  Max = w < 1 ? ClampCoord(sides + std::max(w, cmax)) : Min;
}

int TBlock::FindWidth(int AWidth, int AHeight, int AutoCount) {
  (void)AHeight;
  const int64_t BP = int64_t{M(P::BorderLeftWidth)} + M(P::BorderRightWidth) + M(P::PaddingLeft) +
                     M(P::PaddingRight);
  const int specified = M(P::Width);
  ClipOverflow = HideOverflow && specified != AutoLength && specified > 20;
  // The content's narrowest and widest widths take a walk over every word below,
  // and a block in the flow with an auto width needs neither: find them on demand.
  bool rangeKnown = ClipOverflow;
  int rangeMin = specified, rangeMax = specified;
  auto range = [&]() {
    if (!rangeKnown) CachedContentRange(rangeMin, rangeMax);
    rangeKnown = true;
  };
  auto contentMin = [&]() { return range(), rangeMin; };
  auto contentMax = [&]() { return range(), rangeMax; };
  auto margin = [this](P side) { return M(side) == AutoLength ? 0 : M(side); };
  auto fill = [&]() {
    const int64_t rest = int64_t{AWidth} - BP - margin(P::MarginLeft) - margin(P::MarginRight);
    int64_t w;
    if (IsAbsolute() && FShrinkFromRight)
      w = std::max<int64_t>(contentMin(), std::min<int64_t>(contentMax(), rest - M(P::RightPos)));
    else if (IsAbsolute())
      w = std::max<int64_t>(contentMin(), rest - LeftP);
    else if (!SizesToContent())
      // A block in the flow is as wide as the room it is given; content that
      // cannot be narrower (a wide table, an unbreakable run) overflows it
      // rather than widening it and every sibling with it.
      w = rest;
    else
      // An inline block never narrows below its content's narrowest width.
      w = std::min<int64_t>(contentMax(),
                            AtomicInline ? std::max<int64_t>(contentMin(), rest) : rest);
    MargArray[P::Width] = NonNegative(w);
  };
  // A given width holds whatever the content needs in a box of the flow; a float keeps it, and
  // what cannot be narrower (a long preformatted line) overflows it.
  const auto WidensToContent = [this] { return !ClipOverflow && !Floats(); };
  int& W = MargArray[P::Width];
  switch (AutoCount) {
    case 0: {
      if (WidensToContent()) W = std::max(W, contentMin());
      if (!IsAbsolute() && !SizesToContent() && Positioning == posStatic && M(P::MarginLeft) == 0 &&
          M(P::MarginRight) == 0 && (Justify == Centered || Justify == Right)) {
        const int E = NonNegative(int64_t{AWidth} - W - BP);
        if (Justify == Centered)
          MargArray[P::MarginLeft] = MargArray[P::MarginRight] = E / 2;
        else
          MargArray[P::MarginLeft] = E;
      }
      break;
    }
    case 1:
      if (W == AutoLength) {
        fill();
      } else {
        if (WidensToContent()) W = std::max(W, contentMin());
        if (M(P::MarginRight) != AutoLength)
          MargArray[P::MarginLeft] = NonNegative(int64_t{AWidth} - BP - M(P::MarginRight) - W);
        else
          MargArray[P::MarginRight] =
              SizesToContent() ? 0 : NonNegative(int64_t{AWidth} - BP - M(P::MarginLeft) - W);
      }
      break;
    case 2:
      if (W == AutoLength) {
        if (M(P::MarginLeft) == AutoLength) MargArray[P::MarginLeft] = 0;
        if (M(P::MarginRight) == AutoLength) MargArray[P::MarginRight] = 0;
        fill();
      } else {
        if (WidensToContent()) W = std::max(W, contentMin());
        MargArray[P::MarginLeft] = MargArray[P::MarginRight] =
            NonNegative(int64_t{AWidth} - W - BP) >> 1;
      }
      break;
    default:
      MargArray[P::MarginLeft] = MargArray[P::MarginRight] = 0;
      fill();
      break;
  }
  if (M(P::MarginLeft) == AutoLength) MargArray[P::MarginLeft] = 0;
  if (M(P::MarginRight) == AutoLength) MargArray[P::MarginRight] = 0;
  W = NonNegative(W);
  return W;
}

int TBlock::DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                      TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  return BlockDrawLogic(X, Y, XRef, YRef, AWidth, AHeight, BlHt, IMgr, MaxWidth, Curs);
}

int TBlock::BlockDrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                           TIndentManager& IMgr, int& MaxWidth, int& Curs) {
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (IsDisplayNone() || !guard) {
    SectionHeight = DrawHeight = 0;
    ContentBot = DrawBot = DrawTop = 0;
    ContentTop = kNeverLaidOut;
    MaxWidth = 0;
    StartCurs = Curs;
    Len = 0;
    FLaidOut = false;
    FPaintIndex.Clear();
    FPaintSpan = PaintSpan{};  // paints nothing
    return 0;
  }
  FLaidOut = true;
  if (!FBottomSettled) SettleBottomMargin();
  if (IsFixed()) {
    // The visible area is the containing block: the box is laid out at the
    // top of the page and painted where it stands in the view (FixedTop).
    AWidth = FParentSectionList->ViewWidth;
    AHeight = FParentSectionList->ViewHeight;
    X = XRef = YRef = 0;
  }
  const int givenX = X;
  AWidth = NonNegative(AWidth);
  YDraw = Y;
  ClearAddon = IMgr.ClearAddon(ClearAttr, Y);
  StartCurs = Curs;
  MaxWidth = AWidth;
  int autoCount = 0;
  ResolveBlockMargins(AWidth, AHeight, autoCount);
  TopP = M(P::TopPos);
  LeftP = M(P::LeftPos);
  // Placed by its right edge with a width to find: the box shrinks to its
  // content, and its left edge follows from the width.
  const bool fromRight = IsAbsolute() && LeftP == AutoLength && M(P::RightPos) != AutoLength;
  const bool fromBottom = IsFixed() && TopP == AutoLength && M(P::BottomPos) != AutoLength;
  if (IsAbsolute())
    PlaceAbsolutely(AWidth, autoCount, YRef, X, Y);
  else
    ResolveFlowOffsets();
  FShrinkFromRight = fromRight && M(P::Width) == AutoLength;
  const bool ownContext = EstablishesOwnContext();
  int YC = AddCoord(Y, ClearAddon);
  int besideFloats = 0;  // how far the band beside the floats starts right of X
  if (ownContext && !IsAbsolute() && !Floats()) {
    // Percentages stay of the flow's width; the box takes the band beside the floats.
    int band = AWidth, left = X;
    const int yc = YC;
    FitBesideFloats(IMgr, left, band, YC, AHeight);
    if (band != AWidth || yc != YC) {
      ResolveBlockMargins(AWidth, AHeight, autoCount);
      AWidth = band;
    }
    besideFloats = ClampCoord(int64_t{left} - X);
  }
  NewWidth = FindWidth(AWidth, AHeight, autoCount);
  if (const int limited = LimitedWidth(NewWidth, AWidth); limited != NewWidth) {
    // Found again as if the limit were the given width: auto margins share the rest.
    ResolveBlockMargins(AWidth, AHeight, autoCount);
    if (M(P::Width) == AutoLength) --autoCount;
    MargArray[P::Width] = limited;
    NewWidth = FindWidth(AWidth, AHeight, autoCount);
  }
  if (FShrinkFromRight) {
    LeftP = ClampCoord(int64_t{AWidth} - M(P::RightPos) - NewWidth - LBox() - RBox());
    X = LeftP;
  }
  if (Imposed.Active) {
    // An item of a flex container: its line decides its width and margins.
    MargArray[P::MarginLeft] = Imposed.Margins[0];
    MargArray[P::MarginRight] = Imposed.Margins[1];
    MargArray[P::MarginTop] = Imposed.Margins[2];
    MargArray[P::MarginBottom] = Imposed.Margins[3];
    MargArray[P::Width] = NewWidth = NonNegative(Imposed.Width);
    ClipOverflow = HideOverflow;
  }
  TIndentManager* flowMgr = &IMgr;
  if (ownContext) {
    if (!OwnIMgr) OwnIMgr = std::make_unique<TIndentManager>();
    RefIMgr = &IMgr;
    OwnIMgr->Clear();
    OwnIMgr->Reset(0, NewWidth);
    OwnIMgr->Width = NewWidth;
    flowMgr = OwnIMgr.get();
  }
  MyCell->IMgr = flowMgr;
  const TSectionBase* saveID = flowMgr->CurrentID;
  flowMgr->CurrentID = this;
  Indent = AddCoord(IndentBeside(IMgr, X, YC, AWidth), besideFloats);
  ClearAddon = ClampCoord(int64_t{YC} - Y);
  const int topM = M(P::MarginTop);
  DrawTop = topM <= 0 ? AddCoord(YC, topM) : YC;
  ContentTop = AddCoord(YC, int64_t{topM} + M(P::PaddingTop) + M(P::BorderTopWidth));
  X = AddCoord(X, Indent);
  ContentLeft = X;
  const int L = flowMgr->SetLeftIndent(X, ContentTop);
  const int R = flowMgr->SetRightIndent(AddCoord(X, NewWidth), ContentTop);
  int H = M(P::Height);
  if (H < 1) H = AHeight;
  if (H < 1) H = BlHt;
  const int height = M(P::Height);
  const ContentExtent content = LayOutContent(X, XRef, YRef, givenX, H, BlHt, Curs);
  MaxWidth = content.MaxWidth;
  const int contentBot = content.Bottom;
  if (ClipOverflow && height > 3)
    ClientContentBot = AddCoord(ContentTop, height);
  else
    ClientContentBot =
        std::max({contentBot, ContentTop, AddCoord(ContentTop, std::max(0, height))});
  ClientContentBot = LimitedBottom(ClientContentBot, ContentTop);
  if (Imposed.Active && Imposed.Height >= 0)
    ClientContentBot = AddCoord(ContentTop, Imposed.Height);
  Len = Curs - StartCurs;
  ContentBot = AddCoord(ClientContentBot, int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth) +
                                              M(P::MarginBottom));
  DrawBot = AddCoord(std::max(MyCell->tcDrawBot, ClientContentBot),
                     int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth));
  int result = ClampCoord(int64_t{ContentBot} - Y);
  SectionHeight = result;
  FFixedBottom = fromBottom ? M(P::BottomPos) : AutoLength;
  FFixedHeight = result;
  if (fromBottom) FixedTop = FixedTopInView();
  flowMgr->FreeLeftIndentRec(L);
  flowMgr->FreeRightIndentRec(R);
  if (Floats() || IsAbsolute()) {
    TakeOutOfFlow(IMgr, X);
    result = 0;
  } else {
    DrawHeight = std::max<int>(ClampCoord(int64_t{IMgr.ImageBottom()} - Y), SectionHeight);
  }
  flowMgr->CurrentID = saveID;
  if (DrawList.empty()) DrawSort();
  return result;
}

// --- pictures ------------------------------------------------------------------------

// As layout reaches them: the content's pictures first, then the block's own.
void TBlock::RequestPictures() {
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (IsDisplayNone() || !guard) return;
  MyCell->RequestPictures();
  RequestBackground();
}

void TBlock::RequestBackground() {
  if (BGImageName.empty() || !FParentSectionList->ShowImages) return;
  if (!FBGLoaded && FParentSectionList->Host) {
    bool missing = false;
    FBGPicture = FParentSectionList->Host->StillPicture(
        FParentSectionList->Host->ExpandName(BGImageName), missing);
    FBGLoaded = !missing;
  }
  NeedDoImageStuff = FBGPicture != nullptr;
}

// --- placement by scheme -------------------------------------------------------------

// An absolutely placed box stands at its offsets from the containing positioned
// block; without a left offset, a right one places it from the right edge.
void TBlock::PlaceAbsolutely(int AWidth, int AutoCount, int YRef, int& X, int& Y) {
  // A fixed box without a top or bottom stands in the view where the flow puts it.
  const bool staticTop = IsFixed() && TopP == AutoLength && M(P::BottomPos) == AutoLength;
  if (TopP == AutoLength) TopP = 0;
  if (LeftP == AutoLength) {
    if (M(P::RightPos) == AutoLength || AutoCount != 0)
      LeftP = 0;
    else
      LeftP = ClampCoord(int64_t{AWidth} - M(P::RightPos) - M(P::Width) - LBox() - RBox());
  }
  if (IsFixed()) FixedTop = staticTop ? Y : std::exchange(TopP, 0);
  X = LeftP;
  Y = AddCoord(TopP, YRef);
}

// A relatively placed box keeps its place in the flow and paints moved by its
// offsets; a static one has none.
void TBlock::ResolveFlowOffsets() {
  if (Positioning == posRelative) {
    if (TopP == AutoLength) TopP = 0;
    if (LeftP == AutoLength) LeftP = 0;
  } else {
    TopP = LeftP = 0;
  }
}

// X of the content from the X the block was given: a left float goes beside
// the newest left float (or below them all, moving YC down), a right float ends
// at the free right edge, a block in the flow stands inside its own margin,
// border and padding.
int TBlock::IndentBeside(TIndentManager& IMgr, int X, int& YC, int AWidth) const {
  const int lbox = LBox(), rbox = RBox();
  if (FloatLR == ALeft) {
    const int64_t boxWidth = int64_t{NewWidth} + lbox + rbox;
    return ClampCoord(int64_t{IMgr.GetNextLeftXY(YC, X, ClampCoord(boxWidth), AWidth, 0)} + lbox -
                      X);
  }
  if (FloatLR == ARight)
    return NonNegative(std::min<int64_t>(int64_t{IMgr.RightSide(YC)} - X, AWidth) - rbox -
                       NewWidth);
  return lbox;
}

void TBlock::FitBesideFloats(TIndentManager& IMgr, int& X, int& AWidth, int& YC, int AHeight) {
  // A float band ends at every step, so the walk ends below the last float.
  for (int step = 0; step < 10000; ++step) {
    const int top = AddCoord(YC, std::max(0, M(P::MarginTop)));
    int autoCount = 0;
    ResolveBlockMargins(AWidth, AHeight, autoCount);
    // The border box keeps clear of the floats; its own margins may reach under them.
    const auto margin = [this](P side) { return std::max(0, M(side) == AutoLength ? 0 : M(side)); };
    const int64_t intoLeft = std::max<int64_t>(0, int64_t{IMgr.LeftIndent(top)} - X);
    const int64_t intoRight = std::max<int64_t>(0, int64_t{X} + AWidth - IMgr.RightSide(top));
    const int64_t fromLeft = std::max<int64_t>(0, intoLeft - margin(P::MarginLeft));
    const int64_t fromRight = std::max<int64_t>(0, intoRight - margin(P::MarginRight));
    if (intoLeft == 0 && intoRight == 0) return;  // no float beside it
    const int64_t band = int64_t{AWidth} - fromLeft - fromRight;
    const int left = ClampCoord(int64_t{X} + fromLeft);
    const bool autoWidth = M(P::Width) == AutoLength;
    int width = FindWidth(ClampCoord(std::max<int64_t>(band, 0)), AHeight, autoCount);
    // Content that cannot be narrower than the band does not fit beside the floats either.
    if (autoWidth && !ClipOverflow) {
      int narrowest = 0, widest = 0;
      CachedContentRange(narrowest, widest);
      width = std::max(width, narrowest);
    }
    const int64_t needs = int64_t{width} + LBox() + RBox();
    const int below = IMgr.GetNextWiderY(top);
    if ((needs <= band && band > 0) || below <= top) {
      if (band <= 0) return;  // nothing left to step past: it overlaps, as before
      X = left;
      AWidth = ClampCoord(band);
      return;
    }
    YC = AddCoord(YC, int64_t{below} - top);
  }
}

// Lays the content flow out at X (the content's left) by the block's scheme:
// an absolutely placed block is the reference of the boxes inside it, a
// relatively placed one lays its content out moved down by its offset. A
// flex container hands its flow to its flex context instead.
TBlock::ContentExtent TBlock::LayOutContent(int X, int XRef, int YRef, int GivenX, int H, int BlHt,
                                            int& Curs) {
  const int lbox = LBox(), rbox = RBox();
  int top = ContentTop;
  if (IsAbsolute()) {
    XRef = AddCoord(LeftP, int64_t{XRef} + M(P::MarginLeft) + M(P::BorderLeftWidth));
    YRef = AddCoord(TopP, int64_t{YRef} + M(P::MarginTop) + M(P::BorderTopWidth));
  } else if (Positioning == posRelative) {
    top = YRef = AddCoord(ContentTop, TopP);
  }
  int scroll = 0;
  int bottom = 0;
  // The block's flow is laid out by the formatting context its display
  // chooses: a flex container's by its flex context, a grid's by its grid context,
  // any other's as blocks.
  if (Flex && !Flex->AsBlocks()) {
    int64_t definite = flex::kIndefinite;
    if (Imposed.Active && Imposed.Height >= 0)
      definite = Imposed.Height;
    else if (M(P::Height) > 0)
      definite = LimitedBottom(AddCoord(ContentTop, M(P::Height)), ContentTop) - ContentTop;
    const auto extent = Flex->LayOut(*this, X, top, XRef, YRef, definite, BlHt, Curs);
    scroll = extent.ScrollWidth;
    bottom = extent.Bottom;
  } else if (Grid && !Grid->AsBlocks()) {
    Grid->LayOut(*this, *MyCell, X, top, XRef, YRef, NewWidth, H, BlHt, scroll, Curs);
    bottom = MyCell->tcContentBot;
  } else {
    BlockFormattingContext::LayOutBlockFlow(*MyCell, X, top, XRef, YRef, NewWidth, H, BlHt, scroll,
                                            Curs);
    bottom = MyCell->tcContentBot;
  }
  ContentExtent content;
  if (IsAbsolute()) {
    // A fixed box stands in the view, not on the page: it never widens the page.
    content.MaxWidth =
        IsFixed() ? 0
                  : ClampCoord(int64_t{scroll} + lbox + rbox + LeftP - M(P::MarginRight) - GivenX);
    content.Bottom = std::max(bottom, OwnIMgr->ImageBottom());
  } else if (Positioning == posRelative) {
    content.MaxWidth =
        ClampCoord(int64_t{scroll} + lbox + rbox + LeftP - M(P::MarginRight) - GivenX);
    content.Bottom = ClampCoord(int64_t{bottom} - TopP);
  } else {
    content.MaxWidth = ClampCoord(int64_t{scroll} + rbox + Indent);
    content.Bottom = bottom;
  }
  // The floats of a context of its own end inside the box.
  if (OwnIMgr && MyCell->IMgr == OwnIMgr.get() && !IsAbsolute())
    content.Bottom = std::max<int>(
        content.Bottom,
        ClampCoord(int64_t{OwnIMgr->ImageBottom()} - (Positioning == posRelative ? TopP : 0)));
  return content;
}

void TBlock::StretchTo(int Height) {
  const int64_t below = int64_t{M(P::PaddingBottom)} + M(P::BorderBottomWidth) + M(P::MarginBottom);
  const int bottom = ClampCoord(int64_t{YDraw} + ClearAddon + Height - below);
  if (bottom > ClientContentBot) ImposeContentHeight(ClampCoord(int64_t{bottom} - ContentTop));
}

// A float or an absolutely placed box takes no height in its flow; a float
// narrows the flow beside it from its top to its bottom. X is the content's left.
void TBlock::TakeOutOfFlow(TIndentManager& IMgr, int X) {
  const int lbox = LBox(), rbox = RBox();
  DrawHeight = IsAbsolute() ? 0 : SectionHeight;
  if (FloatLR == ALeft)
    IMgr.UpdateBlock(DrawTop, AddCoord(X, int64_t{NewWidth} + rbox),
                     ClampCoord(int64_t{DrawBot} - DrawTop), FloatSide::Left);
  else if (FloatLR == ARight)
    IMgr.UpdateBlock(DrawTop, ClampCoord(int64_t{NewWidth} + lbox + rbox),
                     ClampCoord(int64_t{DrawBot} - DrawTop), FloatSide::Right);
  SectionHeight = 0;
}

void TBlock::DrawSort() {
  DrawList.clear();
  for (const auto& item : *MyCell) {
    item->FMyBlock = this;
    DrawList.push_back(item);
  }
  std::stable_sort(
      DrawList.begin(), DrawList.end(),
      [](const TSectionBase* a, const TSectionBase* b) { return a->ZIndex < b->ZIndex; });
}

// --- queries -------------------------------------------------------------------

int TBlock::FixedTopInView() const {
  if (FFixedBottom == AutoLength) return FixedTop;
  // With a visible height of 600, a bottom offset of 20 and a box height of 80, the top is at 500.
  return ClampCoord(int64_t{FParentSectionList->VisibleHeight} - FFixedBottom - FFixedHeight);
}

// A fixed box shows at its place in the view, wherever the page is scrolled,
// and was laid out at the top of the page.
int TBlock::QueryY(int Y) const {
  // With the page scrolled by 1000 and the box at 100 in the view, page row 1250 becomes row 150
  // of the box's layout.
  return IsFixed() ? ClampCoord(int64_t{Y} - FParentSectionList->YOff - FixedTopInView()) : Y;
}

bool TBlock::CursorToXY(int Cursor, int& X, int& Y) const {
  if (IsDisplayNone()) return false;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard && MyCell->CursorToXY(Cursor, X, Y);
}

int TBlock::FindCursor(int X, int Y, int& XR, int& YR, int& CaretHt, bool& Intext) const {
  if (IsDisplayNone() || !FLaidOut) return -1;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return -1;
  for (size_t i = DrawList.size(); i-- > 0;) {
    const TSectionBase* item = DrawList[i];
    const int y = item->QueryY(Y);
    if (item->DrawTop <= y && y < item->DrawBot && (!Grid || Grid->Meets(*item, X))) {
      const int r = item->FindCursor(X, y, XR, YR, CaretHt, Intext);
      if (r >= 0) return r;
    }
  }
  return -1;
}

int TBlock::FindDocPos(int SourcePos, bool Prev) const {
  if (IsDisplayNone()) return -1;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard ? MyCell->FindDocPos(SourcePos, Prev) : -1;
}

int TBlock::FindSourcePos(int DocPos) const {
  if (IsDisplayNone()) return -1;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard ? MyCell->FindSourcePos(DocPos) : -1;
}

int TBlock::FindString(int From, std::u16string_view ToFind, bool MatchCase) const {
  if (IsDisplayNone()) return -1;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard ? MyCell->FindString(From, ToFind, MatchCase) : -1;
}

void TBlock::FindAll(std::u16string_view ToFind, bool MatchCase, size_t Limit,
                     std::vector<int>& Out) const {
  if (IsDisplayNone()) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (guard) MyCell->FindAll(ToFind, MatchCase, Limit, Out);
}

int TBlock::FindStringR(int From, std::u16string_view ToFind, bool MatchCase) const {
  if (IsDisplayNone()) return -1;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard ? MyCell->FindStringR(From, ToFind, MatchCase) : -1;
}

bool TBlock::GetChAtPos(int Pos, char16_t& Ch, const TIDObject*& Obj) const {
  if (IsDisplayNone()) return false;
  NestingGuard guard(FParentSectionList->WalkDepth);
  return guard && MyCell->GetChAtPos(Pos, Ch, Obj);
}

guResultType TBlock::GetURL(int X, int Y, const TUrlTarget*& UrlTarg, const TIDObject*& FormControl,
                            std::u16string& ATitle) {
  if (IsDisplayNone() || !FLaidOut) return 0;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return 0;
  guResultType result = 0;
  if (!BlockTitle.empty() && BorderBox.Contains(platform::Point{X, Y})) {
    ATitle = BlockTitle;
    result |= guTitle;
  }
  std::u16string title;
  for (size_t i = DrawList.size(); i-- > 0;) {
    TSectionBase* item = DrawList[i];
    const int y = item->QueryY(Y);
    if (item->DrawTop <= y && y < item->DrawBot) {
      const guResultType r = item->GetURL(X, y, UrlTarg, FormControl, title);
      if (r) {
        if (r & guTitle) ATitle = title;
        return result | r;
      }
    }
  }
  return result;
}

bool TBlock::PtInObject(int X, int Y, const TIDObject*& Obj, int& IX, int& IY) const {
  if (IsDisplayNone() || !FLaidOut) return false;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return false;
  for (size_t i = DrawList.size(); i-- > 0;) {
    const TSectionBase* item = DrawList[i];
    const int y = item->QueryY(Y);
    if (item->DrawTop <= y && y < item->DrawBot && item->PtInObject(X, y, Obj, IX, IY)) return true;
  }
  return false;
}

void TBlock::AddSectionsToList() {
  if (IsDisplayNone()) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (guard) MyCell->AddSectionsToList();
}

void TBlock::CopyToClipboard() const {
  if (IsDisplayNone()) return;
  NestingGuard guard(FParentSectionList->WalkDepth);
  if (!guard) return;
  MyCell->CopyToClipboard();
  // A paragraph the selection goes past ends with an empty line.
  const TSectionList* root = FParentSectionList;
  if (root->CB && TagClass.starts_with(u"p.") &&
      int64_t{MyCell->StartCurs} + MyCell->Len < root->SelE)
    root->CB->AddTextCR({});
}

void TBlock::DumpTo(LayoutDump& Dump) const {
  NestingGuard guard(FParentSectionList->WalkDepth);
  Dump.Item(*this);
  if (!guard) return;
  Dump.Indent();
  if (Flex) Flex->DumpTo(Dump);
  if (Grid && !Grid->AsBlocks()) Grid->DumpTo(Dump);
  MyCell->DumpTo(Dump);
  Dump.Outdent();
}

}  // namespace norlo
