#include "html/layout/InlineBlockObj.h"

#include <algorithm>
#include <utility>

#include "html/core/PageBudget.h"
#include "html/core/TAttributeList.h"
#include "html/core/TIDNameList.h"
#include "html/layout/Block.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/flex/FlexFormattingContext.h"
#include "html/styles/TProperties.h"

namespace norlo {

using P = PropIndices;

namespace {

// The box's content stands at the origin; while it paints or answers a
// query, the page's vertical offset moves by where the box stands, so the
// content's own coordinates come out right.
class OriginAt {
 public:
  OriginAt(TSectionList& Root, int Top) : root_(Root), saved_(Root.YOff) {
    root_.YOff = ClampCoord(int64_t{saved_} - Top);
  }
  ~OriginAt() { root_.YOff = saved_; }
  OriginAt(const OriginAt&) = delete;
  OriginAt& operator=(const OriginAt&) = delete;

 private:
  TSectionList& root_;
  int saved_;
};

// The content's first line must not count as the line of whatever flow the
// box stands in (a table cell's baseline, a list item's marker).
class NoFirstLine {
 public:
  explicit NoFirstLine(TSectionList& Root)
      : root_(Root), saved_(std::exchange(Root.FirstLineHtPtr, nullptr)) {}
  ~NoFirstLine() { root_.FirstLineHtPtr = saved_; }
  NoFirstLine(const NoFirstLine&) = delete;
  NoFirstLine& operator=(const NoFirstLine&) = delete;

 private:
  TSectionList& root_;
  int* saved_;
};

// Y of the baseline of the last line in a block's flow, looking into the
// blocks in that flow; none when no line holds text.
std::optional<int> LastBaseline(const TBlock& Block, int Depth) {
  if (Depth > kMaxBlockNesting || !Block.LaidOut()) return std::nullopt;
  const TCellBasic& Flow = *Block.MyCell;
  for (size_t i = Flow.Count(); i-- > 0;) {
    const TSectionBase* item = Flow[i];
    if (const auto* section = item->AsSection()) {
      for (auto line = section->Lines.rbegin(); line != section->Lines.rend(); ++line)
        if (line->Ln > 0)
          return AddCoord(line->Top, int64_t{line->SpaceBefore} + line->LineHt - line->Descent);
    } else if (const auto* block = item->AsBlock();
               block && !block->Floats() && !block->IsAbsolute() && !block->IsDisplayNone()) {
      if (std::optional<int> y = LastBaseline(*block, Depth + 1)) return y;
    }
  }
  return std::nullopt;
}

}  // namespace

TInlineBlockObj::TInlineBlockObj(TSectionList& Root, TProperties& Prop, const TAttributeList* L)
    : FRoot(Root) {
  FBlock = std::make_unique<TBlock>(&Root, Prop, nullptr, nullptr);
  FBlock->AtomicInline = true;
  // The box floats, not the block inside it.
  FBlock->FloatLR = ANone;
  FBlock->ZIndex = 0;
  AlignmentType align = ANone;
  if (Prop.GetFloat(align) && (align == ALeft || align == ARight)) HorzAlign = align;
  VertAlign = ABaseline;
  if (Prop.GetVertAlign(align) && (align == ATop || align == AMiddle || align == ABottom))
    VertAlign = align;
  if (L)
    if (const TAttribute* id = L->Find(IDSy); id && !id->Name.empty())
      Root.IDNameList.AddObject(id->Name, this);
}

TInlineBlockObj::~TInlineBlockObj() = default;

TCellBasic& TInlineBlockObj::Flow() const {
  return *FBlock->MyCell;
}

void TInlineBlockObj::RequestPictures(TSectionList&) {
  FBlock->RequestPictures();
}

void TInlineBlockObj::DrawLogic(TSectionList& Root, const TFontObj*, int AvailableWidth,
                                int AvailableHeight) {
  if (AvailableWidth <= 0 && AvailableHeight <= 0) {
    // Asked for the width it may take: its widest, with its narrowest apart.
    int narrowest = 0, widest = 0;
    FBlock->MinMaxWidth(narrowest, widest);
    FMinWidth = narrowest;
    ImageWidth = widest;
    return;
  }
  if (FLaidOut && FLaidOutCycle == Root.CycleNumber && FLaidOutWidth == AvailableWidth) {
    ImageWidth = FBoxWidth;
    ImageHeight = FBoxHeight;
    return;
  }
  NoFirstLine scope(Root);
  FIMgr.Clear();
  FIMgr.Reset(0, AvailableWidth);
  FIMgr.Width = AvailableWidth;
  int maxWidth = 0;
  int curs = kDetachedCursor;
  const int height =
      FBlock->DrawLogic(0, 0, 0, 0, AvailableWidth, 0, AvailableHeight, FIMgr, maxWidth, curs);
  // The box holds its floats.
  ImageHeight = std::max({0, height, FIMgr.ImageBottom()});
  ImageWidth =
      ClampCoord(int64_t{FBlock->NewWidth} + FBlock->M(P::MarginLeft) + FBlock->M(P::PaddingLeft) +
                 FBlock->M(P::BorderLeftWidth) + FBlock->M(P::MarginRight) +
                 FBlock->M(P::PaddingRight) + FBlock->M(P::BorderRightWidth));
  FMinWidth = std::min(FMinWidth, ImageWidth);
  FBoxWidth = ImageWidth;
  FBoxHeight = ImageHeight;
  // A box that clips its content sits on its bottom edge.
  FBaseline = FBlock->HideOverflow ? std::nullopt : LastBaseline(*FBlock, 0);
  // An inline flex box stands on its first line's baseline.
  if (FBlock->Flex && !FBlock->Flex->AsBlocks() && !FBlock->HideOverflow) {
    const int64_t First = FBlock->Flex->FirstBaseline();
    FBaseline = First == flex::kIndefinite ? std::nullopt : std::optional<int>(ClampCoord(First));
  }
  FLaidOut = true;
  FLaidOutCycle = Root.CycleNumber;
  FLaidOutWidth = AvailableWidth;
}

int TInlineBlockObj::AscentOnLine() const {
  if (!FBaseline) return ImageHeight;
  return std::clamp(*FBaseline, 0, ImageHeight);
}

void TInlineBlockObj::PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO) {
  if (!FLaidOut) return;
  // A float stands where the layout placed it; a box on a line by its alignment.
  if (!Floats()) DrawYY = TopOnLine(TopY, YBaseline, FO);
  DrawXX = X;
  FIMgr.LfEdge = X;
  FBlock->Place(FIMgr, X, X, 0);
}

void TInlineBlockObj::Draw(platform::Canvas& Canvas, int X, int, int, const TFontObj*) {
  if (!FLaidOut) return;
  const OriginAt origin(FRoot, DrawYY);
  FIMgr.LfEdge = X;
  FIMgr.ClipWidth = ImageWidth;
  TDrawList& floats = FRoot.DrawList;
  const size_t queued = floats.Count();
  const platform::Rect everywhere{-kMaxCoord, -kMaxCoord, kMaxCoord, kMaxCoord};
  FBlock->Draw1(Canvas, everywhere, FIMgr, X, X, 0);
  // The box's own floats paint with it, while its origin holds.
  floats.DrawFrom(Canvas, queued);
}

guResultType TInlineBlockObj::ContentURL(int X, int Y, const TUrlTarget*& UrlTarg,
                                         const TIDObject*& FormControl, std::u16string& ATitle) {
  if (!FLaidOut) return 0;
  const int64_t dx = int64_t{X} - DrawXX, dy = int64_t{Y} - DrawYY;
  if (dx < 0 || dx >= ImageWidth || dy < 0 || dy >= ImageHeight) return 0;
  const OriginAt origin(FRoot, DrawYY);
  return FBlock->GetURL(X, static_cast<int>(dy), UrlTarg, FormControl, ATitle);
}

void TInlineBlockObj::DumpContent(LayoutDump& Dump) const {
  Dump.Note("inline box width=" + std::to_string(ImageWidth) +
            " height=" + std::to_string(ImageHeight) + " ascent=" + std::to_string(AscentOnLine()) +
            (Floats() ? (HorzAlign == ALeft ? " float=left" : " float=right") : ""));
  Dump.Indent();
  Dump.EnterBox();
  FBlock->DumpTo(Dump);
  Dump.LeaveBox();
  Dump.Outdent();
}

}  // namespace norlo
