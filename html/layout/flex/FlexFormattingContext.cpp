#include "html/layout/flex/FlexFormattingContext.h"

#include <algorithm>
#include <string>

#include "html/layout/Block.h"
#include "html/layout/IndentManager.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/styles/Lengths.h"

namespace norlo::flex {

using P = PropIndices;

namespace {

// Blocks nested in an item that the search for its first baseline goes through.
constexpr int kBaselineDepth = 32;

int64_t Definite(int V) {
  return V == AutoLength || V == UnsetLength || V < 0 ? kIndefinite : V;
}

// The first baseline of a line in Item, as a document Y, or kIndefinite.
int64_t FirstBaselineY(const TSectionBase& Item) {
  const TSectionBase* At = &Item;
  for (int Depth = 0; At && Depth < kBaselineDepth; ++Depth) {
    if (const TSection* S = At->AsSection()) {
      for (const LineRec& L : S->Lines)
        if (L.Ln > 0) return int64_t{L.Top} + L.SpaceBefore + L.LineHt - L.Descent;
      return kIndefinite;
    }
    const TBlock* B = At->AsBlock();
    if (!B || !B->MyCell) return kIndefinite;
    const TSectionBase* Next = nullptr;
    for (const auto& Child : *B->MyCell) {
      const TBlock* CB = Child->AsBlock();
      if (Child->IsDisplayNone() || (CB && (CB->IsAbsolute() || CB->Floats()))) continue;
      if (const TSection* S = Child->AsSection(); S && IsBlankRun(*S)) continue;
      Next = Child;
      break;
    }
    At = Next;
  }
  return kIndefinite;
}

// A gap in pixels, percentages of Base (none without one); normal is none.
int64_t GapPixels(const BoxLength& Gap, int64_t Base) {
  if (!Gap.IsLength() || (Gap.HasPercent() && Base < 0)) return 0;
  return std::max(0, Gap.Resolve(static_cast<int>(std::clamp<int64_t>(Base, 0, kMaxCoord))));
}

FlexDirection DirectionOf(FlexDirectionKind K) {
  switch (K) {
    case FlexDirectionKind::RowReverse: return FlexDirection::RowReverse;
    case FlexDirectionKind::Column: return FlexDirection::Column;
    case FlexDirectionKind::ColumnReverse: return FlexDirection::ColumnReverse;
    default: return FlexDirection::Row;
  }
}

FlexWrap WrapOf(FlexWrapKind K) {
  switch (K) {
    case FlexWrapKind::Wrap: return FlexWrap::Wrap;
    case FlexWrapKind::WrapReverse: return FlexWrap::WrapReverse;
    default: return FlexWrap::NoWrap;
  }
}

// The flex base size and minimum main size of a block item: the basis when it
// is a length, else the size the style gives (unless the basis is content),
// else the content's; the minimum as min-width or min-height says, none for a
// box that clips its content, else the automatic minimum: the content's
// smallest, no larger than the size and the maximum the style gives.
void BaseAndMinimum(int64_t Basis, int64_t Spec, int64_t ContentBase, int64_t ContentMin,
                    bool ContentBasis, bool MinAuto, int64_t Min, int64_t Max, bool Clips,
                    FlexItemInput& In) {
  In.BaseSize = Basis >= 0 ? Basis : !ContentBasis && Spec >= 0 ? Spec : ContentBase;
  if (!MinAuto) {
    In.MinMain = std::max<int64_t>(0, Min);
  } else if (Clips) {
    In.MinMain = 0;
  } else {
    int64_t Auto = ContentMin;
    if (Spec >= 0) Auto = std::min(Auto, Spec);
    if (Max >= 0) Auto = std::min(Auto, Max);
    In.MinMain = Auto;
  }
  In.MaxMain = Max;
}

bool IsAutoMargin(const PropValue& V) {
  return V.IsString() && V.Str() == u"auto";
}

}  // namespace

bool IsBlankRun(const TSectionBase& Item) {
  const TSection* S = Item.AsSection();
  if (!S || !S->Images.Empty() || !S->FormControls.empty()) return false;
  return std::all_of(S->BuffS.begin(), S->BuffS.end(), [](char16_t C) {
    return C == u' ' || C == u'\n' || C == u'\r' || C == u'\t' || C == kBreakChar;
  });
}

int LayoutCycle(const TSectionBase& S) {
  return S.FParentSectionList ? S.FParentSectionList->CycleNumber : -1;
}

// One item and what its last layout was.
struct FlexFormattingContext::Item {
  TSectionBase* Section = nullptr;
  TBlock* Block = nullptr;  // when the item is a block
  std::unique_ptr<TIndentManager> Mgr = std::make_unique<TIndentManager>();
  std::size_t DocIndex = 0;  // in the flow
  bool IsItem = false;       // a flex item, not a blank run or a box out of the flow
  int Offset = 0;            // layout X from the container's content left
  // The last layout: where, how wide, the content height imposed (-1 for
  // the content's own), the margins, and the content height it found.
  bool Laid = false;
  int LaidCycle = -1;
  int X = 0, Y = 0, Width = 0, Height = -1;
  int Margins[4] = {0, 0, 0, 0};  // left, right, top, bottom
  int Found = 0;
  int StartCurs = 0;
  // The content height and baseline of its last measuring, at MeasuredWidth
  // in layout cycle MeasuredCycle: a container laid out again in the same
  // cycle measures the item from these instead of laying it out once more.
  int MeasuredCycle = -1;
  int RangeCycle = -1;  // the layout cycle ContentMin and ContentMax were found in
  int MeasuredWidth = -1;
  int MeasuredHeight = 0;
  int64_t MeasuredBaseline = kIndefinite;
  // The block's box as the item's sizes need it.
  int BorderPadding[4] = {0, 0, 0, 0};  // left, right, top, bottom
  int ContentMin = 0, ContentMax = 0;
};

namespace {
int CycleOf(const FlexFormattingContext::Item& I) {
  return LayoutCycle(*I.Section);
}
}  // namespace

class FlexFormattingContext::Sizer : public FlexItemSizer {
 public:
  Sizer(FlexFormattingContext& Context, std::vector<Item*>& Items, bool Column, int X, int Top)
      : FContext(Context), FItems(Items), FColumn(Column), FX(X), FTop(Top) {}

  int64_t CrossSize(std::size_t Index, const FlexItemPlacement& Main, int64_t LineStart) override {
    Item& I = *FItems[Index];
    if (FColumn) return I.Width;  // measured before: a column's items know their width
    int Margins[4] = {static_cast<int>(Main.MarginMainStart), static_cast<int>(Main.MarginMainEnd),
                      I.Margins[2], I.Margins[3]};
    int Curs = FContext.FOrdered ? FContext.CatchUp(I.DocIndex) : I.StartCurs;
    FContext.Measure(I, ClampCoord(int64_t{FX} + Main.MainPos - Main.MarginMainStart),
                     AddCoord(FTop, LineStart), static_cast<int>(Main.MainSize), Margins, Curs);
    if (FContext.FOrdered) FContext.FRun.Curs = Curs;
    return I.MeasuredHeight;
  }

  int64_t Baseline(std::size_t Index) override { return FItems[Index]->MeasuredBaseline; }

 private:
  FlexFormattingContext& FContext;
  std::vector<Item*>& FItems;
  bool FColumn;
  int FX, FTop;
};

FlexFormattingContext::FlexFormattingContext() = default;
FlexFormattingContext::~FlexFormattingContext() = default;

int FlexFormattingContext::OffsetOf(const TSectionBase& It) const {
  const auto Found = FByItem.find(&It);
  return Found == FByItem.end() ? 0 : Found->second->Offset;
}

TIndentManager* FlexFormattingContext::ManagerOf(const TSectionBase& It) const {
  const auto Found = FByItem.find(&It);
  return Found == FByItem.end() || !Found->second->Laid ? nullptr : Found->second->Mgr.get();
}

void FlexFormattingContext::LayOutItem(Item& I, int X, int Y, int Width, int Height,
                                       const int (&Margins)[4], int& Curs) {
  I.Laid = true;
  I.LaidCycle = CycleOf(I);
  I.X = X;
  I.Y = Y;
  I.Width = Width;
  I.Height = Height;
  std::copy(std::begin(Margins), std::end(Margins), I.Margins);
  I.StartCurs = Curs;
  const int Outer = ClampCoord(int64_t{Width} + Margins[0] + Margins[1] + I.BorderPadding[0] +
                               I.BorderPadding[1]);
  I.Mgr->Clear();
  // Edges in page coordinates, as a flow's bands are while it is laid out.
  I.Mgr->Reset(0, AddCoord(X, Outer));
  I.Mgr->Width = Outer;
  int MaxWidth = 0;
  if (I.Block) {
    TBlock::ImposedBox& Box = I.Block->Imposed;
    Box.Active = true;
    Box.Width = Width;
    Box.Height = Height;
    std::copy(std::begin(Margins), std::end(Margins), Box.Margins);
    I.Block->DrawLogic(X, Y, 0, 0, Outer, 0, 0, *I.Mgr, MaxWidth, Curs);
    I.Found = NonNegative(int64_t{I.Block->ClientContentBot} - I.Block->ContentTop);
  } else {
    // An anonymous item has no box to open its edges: its lines keep to its width.
    const int L = I.Mgr->SetLeftIndent(X, Y);
    const int R = I.Mgr->SetRightIndent(AddCoord(X, Width), Y);
    I.Found = I.Section->DrawLogic(X, Y, 0, 0, Width, 0, 0, *I.Mgr, MaxWidth, Curs);
    I.Mgr->FreeLeftIndentRec(L);
    I.Mgr->FreeRightIndentRec(R);
  }
}

int FlexFormattingContext::Measure(Item& I, int X, int Y, int Width, const int (&Margins)[4],
                                   int& Curs) {
  const int Cycle = CycleOf(I);
  if (I.MeasuredCycle == Cycle && I.MeasuredWidth == Width && Cycle >= 0) {
    Curs = AddCoord(Curs, I.Section->Len);
    return I.MeasuredHeight;
  }
  LayOutItem(I, X, Y, Width, -1, Margins, Curs);
  I.MeasuredCycle = Cycle;
  I.MeasuredWidth = Width;
  I.MeasuredHeight = I.Found;
  I.MeasuredBaseline = kIndefinite;
  if (const int64_t B = FirstBaselineY(*I.Section); B != kIndefinite) {
    const int64_t BorderTop = I.Block ? int64_t{I.Block->ContentTop} - I.BorderPadding[2]
                                      : int64_t{I.Section->ContentTop};
    I.MeasuredBaseline = std::max<int64_t>(0, B - BorderTop);
  }
  return I.MeasuredHeight;
}

// Lays the item out at its final place, or keeps the layout it has there.
void FlexFormattingContext::PlaceItem(Item& I, int X, int Y, int Width, int Height,
                                      const int (&Margins)[4], int& Curs) {
  // Only a layout of this cycle is kept: a new cycle may have changed what the
  // item holds (measuring its widths sizes its pictures anew).
  const bool Same = I.Laid && I.LaidCycle == CycleOf(I) && I.LaidCycle >= 0 && I.X == X &&
                    I.Y == Y && I.Width == Width &&
                    std::equal(std::begin(Margins), std::end(Margins), I.Margins) &&
                    I.StartCurs == Curs;
  if (Same && (!I.Block || Height == I.Found)) {
    Curs = AddCoord(Curs, I.Section->Len);
    return;
  }
  // A block that is no container of its own takes a new height without
  // laying its content out again: its content stands at its top.
  if (Same && I.Block && !I.Block->Flex) {
    I.Block->ImposeContentHeight(Height);
    I.Height = Height;
    I.Found = Height;
    Curs = AddCoord(Curs, I.Section->Len);
    return;
  }
  LayOutItem(I, X, Y, Width, Height, Margins, Curs);
}

std::vector<FlexFormattingContext::Item*> FlexFormattingContext::CollectItems(TBlock& Owner) {
  TCellBasic& Cell = *Owner.MyCell;
  if (FItems.size() != Cell.Count()) {
    FItems.clear();
    FByItem.clear();
    for (const auto& Child : Cell) {
      auto I = std::make_unique<Item>();
      I->Section = Child;
      I->Block = Child->AsBlock();
      I->DocIndex = FItems.size();
      FByItem.emplace(Child, I.get());
      FItems.push_back(std::move(I));
    }
  }
  std::vector<Item*> Items;
  for (const auto& I : FItems) {
    const TSectionBase& S = *I->Section;
    I->IsItem = !S.IsDisplayNone() && !(I->Block && I->Block->IsAbsolute()) && !IsBlankRun(S);
    if (I->IsItem) Items.push_back(I.get());
  }
  return Items;
}

// What is in the flow but no item, as the flow reaches it: a box placed
// absolutely stands where the content box starts; a blank run takes no room
// and keeps its place in the document's positions.
void FlexFormattingContext::LayOutNonItem(Item& I, int& Curs) {
  TSectionBase& S = *I.Section;
  I.Laid = false;
  I.Offset = 0;
  if (IsBlankRun(S)) {
    S.ContentTop = kNeverLaidOut;
    S.DrawTop = S.DrawBot = S.SectionHeight = S.DrawHeight = 0;
    S.StartCurs = Curs;
    if (TSection* Text = S.AsSection()) {
      Text->Lines.clear();
      Text->Fragments.clear();
    }
    Curs = AddCoord(Curs, S.Len);
    return;
  }
  if (I.Block) I.Block->Imposed.Active = false;
  int MaxWidth = 0;
  S.DrawLogic(FRun.X, FRun.Top, FRun.XRef, FRun.YRef, FRun.Width, FRun.Height, FRun.BlHt, *FRun.Mgr,
              MaxWidth, Curs);
}

int FlexFormattingContext::CatchUp(std::size_t DocIndex) {
  for (; FRun.Next < DocIndex && FRun.Next < FItems.size(); ++FRun.Next) {
    Item& I = *FItems[FRun.Next];
    if (!I.IsItem) LayOutNonItem(I, FRun.Curs);
  }
  FRun.Next = std::max(FRun.Next, DocIndex + 1);
  return FRun.Curs;
}

FlexFormattingContext::Extent FlexFormattingContext::LayOut(TBlock& Owner, int X, int Top, int XRef,
                                                            int YRef, int64_t Height, int BlHt,
                                                            int& Curs) {
  TBlockCell& Cell = *Owner.MyCell;
  const int StartCurs = Curs;
  Cell.YValue = Top;
  Cell.StartCurs = Curs;
  const int Width = Owner.NewWidth;
  std::vector<Item*> Items = CollectItems(Owner);
  FRun = {X,    Top,       XRef,
          YRef, Width,     static_cast<int>(std::clamp<int64_t>(Height, 0, kMaxCoord)),
          BlHt, Cell.IMgr, Curs,
          0};

  const BoxLayoutStyle& Style = Owner.LayoutStyleOrInitial();
  FlexContainerInput C;
  C.Direction = DirectionOf(Style.FlexDirection);
  C.Wrap = WrapOf(Style.FlexWrap);
  C.Justify = ContentAlignOf(Style.JustifyContent);
  C.AlignContent = ContentAlignOf(Style.AlignContent);
  C.AlignItems = SelfAlignOf(Style.AlignItems);
  const bool Column = IsColumn(C.Direction);
  const int64_t ColumnGap = GapPixels(Style.ColumnGap, Width);
  const int64_t RowGap = GapPixels(Style.RowGap, Height);
  C.MainGap = Column ? RowGap : ColumnGap;
  C.CrossGap = Column ? ColumnGap : RowGap;
  const int64_t MinHeight = Definite(Owner.LimitPx(Owner.MinHeightO, 0));
  const int64_t MaxHeight = Definite(Owner.LimitPx(Owner.MaxHeightO, 0));
  if (Column) {
    C.Main = Height;
    C.Cross = Width;
    C.MinMain = std::max<int64_t>(0, MinHeight);
    C.MaxMain = MaxHeight;
  } else {
    C.Main = Width;
    C.Cross = Height;
    C.MinCross = std::max<int64_t>(0, MinHeight);
    C.MaxCross = MaxHeight;
  }
  const bool SingleLine = C.Wrap == FlexWrap::NoWrap;

  FOrdered = true;
  std::vector<FlexItemInput> Inputs(Items.size());
  int64_t ColumnGuess = 0;  // where a column's next item most likely starts
  // Order is known before anything is measured: measuring in document order
  // gives every item the document positions it keeps.
  auto OrderOf = [](const Item* I) {
    return I->Block ? I->Block->LayoutStyleOrInitial().Order : 0;
  };
  for (const Item* I : Items)
    if (OrderOf(I) != OrderOf(Items[0])) FOrdered = false;
  for (std::size_t k = 0; k < Items.size(); ++k) {
    Item& I = *Items[k];
    FlexItemInput& In = Inputs[k];
    TBlock* B = I.Block;
    if (!B) {
      // An anonymous item: a run of text, a rule, a picture on its own.
      // Its widths once a cycle, as a block's are: finding them sizes its pictures anew.
      if (I.RangeCycle != CycleOf(I) || I.RangeCycle < 0) {
        int Min = 0, Max = 0;
        I.Section->MinMaxWidth(Min, Max);
        I.ContentMin = Min;
        I.ContentMax = std::max(Min, Max);
        I.RangeCycle = CycleOf(I);
      }
      std::fill(std::begin(I.BorderPadding), std::end(I.BorderPadding), 0);
      std::fill(std::begin(I.Margins), std::end(I.Margins), 0);
      if (Column) {
        // Stretched across the line as the container's items are, else as wide as its text.
        const bool Stretches =
            (C.AlignItems == SelfAlign::Normal || C.AlignItems == SelfAlign::Stretch) && SingleLine;
        I.Width = Stretches ? Width : std::min(I.ContentMax, std::max(I.ContentMin, Width));
        const int Margins[4] = {0, 0, 0, 0};
        int MeasureCurs = CatchUp(I.DocIndex);
        const int Found =
            Measure(I, X, ClampCoord(Top + ColumnGuess), I.Width, Margins, MeasureCurs);
        FRun.Curs = MeasureCurs;
        In.BaseSize = Found;
        In.MinMain = Found;
        In.DefiniteCross = I.Width;
        ColumnGuess += Found;
      } else {
        In.BaseSize = I.ContentMax;
        In.MinMain = I.ContentMin;
      }
      In.Align = SelfAlign::Auto;
      continue;
    }
    const BoxLayoutStyle& S = B->LayoutStyleOrInitial();
    In.Order = S.Order;
    In.Grow = S.FlexGrow;
    In.Shrink = S.FlexShrink;
    In.Align = SelfAlignOf(S.AlignSelf);
    int AutoCount = 0;
    B->ResolveBlockMargins(Width, static_cast<int>(std::max<int64_t>(0, Height)), AutoCount);
    const bool AutoLeft = B->M(P::MarginLeft) == AutoLength;
    const bool AutoRight = B->M(P::MarginRight) == AutoLength;
    const bool AutoTop = IsAutoMargin(B->MargArrayO[P::MarginTop]);
    const bool AutoBottom = IsAutoMargin(B->MargArrayO[P::MarginBottom]);
    I.Margins[0] = AutoLeft ? 0 : B->M(P::MarginLeft);
    I.Margins[1] = AutoRight ? 0 : B->M(P::MarginRight);
    I.Margins[2] = AutoTop ? 0 : B->M(P::MarginTop);
    I.Margins[3] = AutoBottom ? 0 : B->M(P::MarginBottom);
    I.BorderPadding[0] = AddCoord(B->M(P::BorderLeftWidth), B->M(P::PaddingLeft));
    I.BorderPadding[1] = AddCoord(B->M(P::BorderRightWidth), B->M(P::PaddingRight));
    I.BorderPadding[2] = AddCoord(B->M(P::BorderTopWidth), B->M(P::PaddingTop));
    I.BorderPadding[3] = AddCoord(B->M(P::BorderBottomWidth), B->M(P::PaddingBottom));
    AxisBox Horizontal{I.Margins[0], I.Margins[1], AutoLeft, AutoRight,
                       int64_t{I.BorderPadding[0]} + I.BorderPadding[1]};
    AxisBox Vertical{I.Margins[2], I.Margins[3], AutoTop, AutoBottom,
                     int64_t{I.BorderPadding[2]} + I.BorderPadding[3]};
    const int64_t SpecWidth = Definite(B->M(P::Width));
    const int SpecHeightRaw = B->M(P::Height);
    const int64_t SpecHeight = SpecHeightRaw > 0 ? SpecHeightRaw : kIndefinite;
    const int64_t MinWidth = Definite(B->LimitPx(B->MinWidthO, Width));
    const int64_t MaxWidth = Definite(B->LimitPx(B->MaxWidthO, Width));
    const int64_t MinH = Definite(B->LimitPx(B->MinHeightO, 0));
    const int64_t MaxH = Definite(B->LimitPx(B->MaxHeightO, 0));
    const bool MinWidthAuto = !B->MinWidthO.IsString() && !B->MinWidthO.IsSetInt();
    const bool MinHeightAuto = !B->MinHeightO.IsString() && !B->MinHeightO.IsSetInt();
    B->CachedContentRange(I.ContentMin, I.ContentMax);
    I.ContentMax = std::max(I.ContentMin, I.ContentMax);
    // flex-basis as a length, kIndefinite for auto, content, or a percentage of an indefinite size.
    const bool ContentBasis = S.FlexBasis.Is == BoxLength::Kind::Content;
    auto BasisPixels = [&](int64_t Base) -> int64_t {
      if (!S.FlexBasis.IsLength() || (S.FlexBasis.HasPercent() && Base < 0)) return kIndefinite;
      return std::max(
          0, S.FlexBasis.Resolve(static_cast<int>(std::clamp<int64_t>(Base, 0, kMaxCoord))));
    };
    if (!Column) {
      In.Main = Horizontal;
      In.Cross = Vertical;
      BaseAndMinimum(BasisPixels(Width), SpecWidth, I.ContentMax, I.ContentMin, ContentBasis,
                     MinWidthAuto, MinWidth, MaxWidth, B->HideOverflow, In);
      In.DefiniteCross = SpecHeight;
      In.MinCross = std::max<int64_t>(0, MinH);
      In.MaxCross = MaxH;
    } else {
      In.Main = Vertical;
      In.Cross = Horizontal;
      // The width first: stretched across a single line, else as wide as its content allows.
      const SelfAlign Own = SelfAlignOf(S.AlignSelf);
      const SelfAlign Self = Own == SelfAlign::Auto ? C.AlignItems : Own;
      const bool Stretches =
          (Self == SelfAlign::Normal || Self == SelfAlign::Stretch || Self == SelfAlign::Auto) &&
          !AutoLeft && !AutoRight && SingleLine;
      const int64_t Room = std::max<int64_t>(0, int64_t{Width} - Horizontal.Outside());
      int64_t W;
      if (SpecWidth >= 0)
        W = SpecWidth;
      else if (Stretches)
        W = Room;
      else
        W = std::min<int64_t>(I.ContentMax, std::max<int64_t>(I.ContentMin, Room));
      if (MaxWidth >= 0) W = std::min(W, MaxWidth);
      if (MinWidth >= 0) W = std::max(W, MinWidth);
      I.Width = NonNegative(W);
      int Margins[4];
      std::copy(std::begin(I.Margins), std::end(I.Margins), Margins);
      int MeasureCurs = CatchUp(I.DocIndex);
      const int Found = Measure(I, X, ClampCoord(Top + ColumnGuess), I.Width, Margins, MeasureCurs);
      FRun.Curs = MeasureCurs;
      ColumnGuess += int64_t{Found} + Vertical.Outside();
      BaseAndMinimum(BasisPixels(Height), SpecHeight, Found, Found, ContentBasis, MinHeightAuto,
                     MinH, MaxH, B->HideOverflow, In);
      In.DefiniteCross = I.Width;
    }
  }
  Sizer Measure(*this, Items, Column, X, Top);
  FLastContainer = C;
  FLast = LayOutFlexItems(C, Inputs, Measure);

  // Every item at its final place, in document order so that document
  // positions run on from item to item.
  int64_t Right = Width;
  Cell.tcContentBot = Top;
  Cell.tcDrawTop = 990000;
  Cell.tcDrawBot = 0;
  std::size_t k = 0;
  for (const auto& Owned : FItems) {
    Item& I = *Owned;
    TSectionBase& S = *I.Section;
    if (k < Items.size() && Items[k] == &I) {
      const FlexItemPlacement& Pl = FLast.Items[k];
      ++k;
      int Margins[4];
      int IX, IY, IW, IH;
      if (!Column) {
        Margins[0] = static_cast<int>(Pl.MarginMainStart);
        Margins[1] = static_cast<int>(Pl.MarginMainEnd);
        Margins[2] = static_cast<int>(Pl.MarginCrossStart);
        Margins[3] = static_cast<int>(Pl.MarginCrossEnd);
        IX = ClampCoord(int64_t{X} + Pl.MainPos - Pl.MarginMainStart);
        IY = ClampCoord(int64_t{Top} + Pl.CrossPos - Pl.MarginCrossStart);
        IW = static_cast<int>(Pl.MainSize);
        IH = static_cast<int>(Pl.CrossSize);
      } else {
        Margins[0] = static_cast<int>(Pl.MarginCrossStart);
        Margins[1] = static_cast<int>(Pl.MarginCrossEnd);
        Margins[2] = static_cast<int>(Pl.MarginMainStart);
        Margins[3] = static_cast<int>(Pl.MarginMainEnd);
        IX = ClampCoord(int64_t{X} + Pl.CrossPos - Pl.MarginCrossStart);
        IY = ClampCoord(int64_t{Top} + Pl.MainPos - Pl.MarginMainStart);
        IW = static_cast<int>(Pl.CrossSize);
        IH = static_cast<int>(Pl.MainSize);
      }
      PlaceItem(I, IX, IY, IW, IH, Margins, Curs);
      I.Offset = ClampCoord(int64_t{IX} - X);
      Right = std::max<int64_t>(Right, int64_t{IX} - X + IW + Margins[0] + Margins[1] +
                                           I.BorderPadding[0] + I.BorderPadding[1]);
    } else if (FOrdered && I.DocIndex < FRun.Next && S.StartCurs == Curs) {
      Curs = AddCoord(Curs, S.Len);  // reached while the items were measured
    } else {
      LayOutNonItem(I, Curs);
    }
    if (!(I.Block && I.Block->IsAbsolute()) && !S.IsDisplayNone())
      Cell.tcContentBot = std::max(Cell.tcContentBot, S.ContentBot);
    Cell.tcDrawTop = std::min(Cell.tcDrawTop, S.DrawTop);
    Cell.tcDrawBot = std::max(Cell.tcDrawBot, S.DrawBot);
  }
  Cell.Len = Curs - StartCurs;
  const int64_t ContentHeight = Column ? FLast.MainSize : FLast.CrossSize;
  Cell.CellHeight = ClampCoord(ContentHeight);
  return {ClampCoord(Right), AddCoord(Top, ContentHeight)};
}

// The narrowest width counts what an item cannot shrink below: its content's
// narrowest unless its min-width says otherwise or it clips its content, so a
// container whose items may shrink is never widened for them.
void FlexFormattingContext::ContentWidthRange(TBlock& Owner, int& Min, int& Max) {
  const BoxLayoutStyle& Style = Owner.LayoutStyleOrInitial();
  const bool Column = IsColumn(DirectionOf(Style.FlexDirection));
  std::vector<FlexIntrinsicSizes> Contributions;
  int64_t LargestMin = 0, LargestMax = 0;
  for (const auto& Child : *Owner.MyCell) {
    TBlock* B = Child->AsBlock();
    if (Child->IsDisplayNone() || (B && B->IsAbsolute()) || IsBlankRun(*Child)) continue;
    int Mn = 0, Mx = 0;
    Child->MinMaxWidth(Mn, Mx);
    Mx = std::max(Mn, Mx);
    if (B && !Column) {
      const bool MinAuto = !B->MinWidthO.IsString() && !B->MinWidthO.IsSetInt();
      if (!MinAuto || B->HideOverflow) {
        int CMin = 0, CMax = 0;
        B->CachedContentRange(CMin, CMax);
        const int MinPx = MinAuto ? AutoLength : B->LimitPx(B->MinWidthO, 0);
        const int64_t Floor = MinPx == AutoLength ? 0 : MinPx;
        Mn = ClampCoord(std::max<int64_t>(0, int64_t{Mn} - CMin + Floor));
      }
    }
    Contributions.push_back({Mn, Mx});
    LargestMin = std::max<int64_t>(LargestMin, Mn);
    LargestMax = std::max<int64_t>(LargestMax, Mx);
  }
  if (Column) {
    Min = ClampCoord(LargestMin);
    Max = ClampCoord(LargestMax);
    return;
  }
  const int64_t Gap = GapPixels(Style.ColumnGap, kIndefinite);
  const FlexIntrinsicSizes Sizes =
      MainIntrinsicSizes(Style.FlexWrap != FlexWrapKind::NoWrap, Gap, Contributions);
  Min = ClampCoord(Sizes.Min);
  Max = ClampCoord(Sizes.Max);
}

void FlexFormattingContext::DumpTo(LayoutDump& Dump) const {
  if (FAsBlocks) {
    Dump.Note("flex past the page's budget: laid out as blocks");
    return;
  }
  static constexpr const char* Directions[] = {"row", "row-reverse", "column", "column-reverse"};
  static constexpr const char* Wraps[] = {"nowrap", "wrap", "wrap-reverse"};
  Dump.Note(
      std::string("flex ") + Directions[static_cast<int>(FLastContainer.Direction)] + " " +
      Wraps[static_cast<int>(FLastContainer.Wrap)] + " main=" + std::to_string(FLast.MainSize) +
      " cross=" + std::to_string(FLast.CrossSize) + " lines=" + std::to_string(FLast.Lines.size()));
  for (std::size_t l = 0; l < FLast.Lines.size(); ++l) {
    const FlexLinePlacement& L = FLast.Lines[l];
    Dump.Note("flex line " + std::to_string(l) + " cross=" + std::to_string(L.CrossPos) + "+" +
              std::to_string(L.CrossSize) + " items=" + std::to_string(L.Count));
  }
}

}  // namespace norlo::flex
