/*
 * Lays the items of a grid container out in rows and columns inside its flow. Collect picks the
 * boxes of the flow that are items, and Place turns the style's templates, areas and gaps into
 * tracks and gives each item its area. LayOut runs both, sizes the columns first because an item's
 * height depends on its width, then finds the rows and puts the items where they stand.
 * ContentWidthRange takes the same first two steps but sizes the columns alone. LayOut leaves its
 * track lines and the items' horizontal extents in members, which Meets and DumpTo read, so those
 * two describe the last layout.
 */
#include "html/layout/grid/GridFormattingContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "html/layout/Block.h"
#include "html/layout/BlockCell.h"
#include "html/layout/IndentManager.h"
#include "html/layout/LayoutDump.h"
#include "html/layout/Section.h"
#include "html/styles/LengthMarkers.h"

namespace norlo::grid {

namespace {

using P = PropIndices;

// Grids whose rows need every item laid out twice (once to measure, once
// where it stands) nest at most this deep; deeper ones lay out in one pass,
// row after row, so nesting never costs 2^depth.
constexpr int kMeasuringDepth = 3;
// Grids of this thread that are in their measuring pass right now. The final pass of a grid runs
// with the count back at its former value, so a chain of nested grids is cut off only where three
// measuring passes are already open around it.
thread_local int MeasuringNow = 0;

// Raises the count for one scope and lowers it on every way out, so an early exit cannot leave
// later grids believing they are nested too deep.
struct MeasuringGuard {
  MeasuringGuard() { ++MeasuringNow; }
  ~MeasuringGuard() { --MeasuringNow; }
};

// A percentage needs a base: 5% of 400 is 20, while an indefinite base, passed as -1, makes the
// gap 0. Gaps of the remaining kinds are 0 as well.
double GapPx(const Breadth& Gap, double Base) {
  if (Gap.Kind == BreadthKind::Length) return Gap.Value;
  if (Gap.Kind == BreadthKind::Percent) return Base > 0 ? Gap.Value * Base / 100.0 : 0;
  return 0;
}

// The clamp comes before the rounding because llround has no defined result for a value outside
// its range. Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int Px(double V) {
  return ClampCoord(static_cast<int64_t>(std::llround(std::clamp(V, -9e8, 9e8))));
}

// A whole axis: the implicit tracks before the explicit ones, the explicit
// ones, and the implicit ones after, which take the sizes of
// grid-auto-rows/-columns in turn (forwards after, backwards before).
std::vector<TrackSize> WholeAxis(const ExplicitTracks& Explicit, int Before, int Count,
                                 const std::vector<TrackSize>& Auto) {
  // With two tracks before the template and auto sizes a, b, c, I = 0 has E = -2 and takes index 3
  // - 1 - 1, which is b; I = 1 has E = -1 and takes c. The track next to the template thus gets
  // the last size, and the first one after the template gets a. Without auto sizes a default
  // TrackSize stands in.
  std::vector<TrackSize> Out;
  Out.reserve(static_cast<size_t>(std::max(0, Count)));
  const size_t N = Auto.size();
  auto autoSize = [&](int64_t K) {
    return N == 0 ? TrackSize{} : Auto[static_cast<size_t>(K) % N];
  };
  for (int I = 0; I < Count; ++I) {
    const int E = I - Before;
    if (E < 0)
      Out.push_back(N == 0 ? TrackSize{} : Auto[N - 1 - static_cast<size_t>(-E - 1) % N]);
    else if (static_cast<size_t>(E) < Explicit.Tracks.size())
      Out.push_back(Explicit.Tracks[static_cast<size_t>(E)]);
    else
      Out.push_back(autoSize(E - static_cast<int64_t>(Explicit.Tracks.size())));
  }
  return Out;
}

// Rows or columns the areas reach past the template are explicit too, and
// the areas' sides name their lines.
void AddAreas(ExplicitTracks& T, const TemplateAreas& Areas, bool Rows,
              const std::vector<TrackSize>& Auto) {
  // The three lists have to grow together. An area's end line can equal Count, so Names must hold
  // one entry per line, which is one more than there are tracks.
  const int Count = Rows ? Areas.Rows : Areas.Columns;
  while (static_cast<int>(T.Tracks.size()) < Count) {
    const size_t K = T.Tracks.size();
    T.Tracks.push_back(Auto.empty() ? TrackSize{} : Auto[K % Auto.size()]);
    T.Names.emplace_back();
    T.AutoFit.push_back(false);
  }
  for (const NamedArea& A : Areas.Areas) {
    T.Names[static_cast<size_t>(Rows ? A.RowStart : A.ColumnStart)].push_back(A.Name + u"-start");
    T.Names[static_cast<size_t>(Rows ? A.RowEnd : A.ColumnEnd)].push_back(A.Name + u"-end");
  }
}

// Empty tracks of an auto-fit repeat collapse.
std::vector<bool> Collapsed(const ExplicitTracks& T, int Before, int Count,
                            const std::vector<std::pair<int, int>>& Spans) {
  // An empty answer means that no track collapses; readers must check the size before indexing, as
  // finishRows does.
  if (std::none_of(T.AutoFit.begin(), T.AutoFit.end(), [](bool B) { return B; })) return {};
  // Counts the items over each track by marking only where spans start and end. One span [1, 3)
  // over four tracks gives 0, 1, 0, -1, 0, whose running sums 0, 1, 1, 0 show tracks 0 and 3
  // empty. The extra slot takes an end equal to Count.
  std::vector<int> Cover(static_cast<size_t>(Count) + 1, 0);
  for (const auto& [Start, End] : Spans) {
    ++Cover[static_cast<size_t>(Start)];
    --Cover[static_cast<size_t>(End)];
  }
  std::vector<bool> Out(static_cast<size_t>(Count), false);
  int Running = 0;
  for (int I = 0; I < Count; ++I) {
    Running += Cover[static_cast<size_t>(I)];
    const int E = I - Before;
    // E is the position in the template, so implicit tracks on either side stay open even when
    // they are empty.
    if (E >= 0 && static_cast<size_t>(E) < T.AutoFit.size() && T.AutoFit[static_cast<size_t>(E)])
      Out[static_cast<size_t>(I)] = Running == 0;
  }
  return Out;
}

// The flex and writing-mode names mean plain start and end here, which leaves LayOut fewer values
// to tell apart.
ContentAlign OnAxis(ContentAlign A) {
  switch (A) {
    case ContentAlign::FlexStart:
    case ContentAlign::WritingStart: return ContentAlign::Start;
    case ContentAlign::FlexEnd:
    case ContentAlign::WritingEnd: return ContentAlign::End;
    default: return A;
  }
}

// A run of text that shows nothing (white space between the items) is no item.
bool IsBlankRun(const TSection& Text) {
  if (Text.Len == 0) return true;
  if (!Text.Images.Empty() || !Text.FormControls.empty()) return false;
  // A no-break space is not among these four characters, so a run that holds one is an item.
  return std::all_of(Text.BuffS.begin(), Text.BuffS.end(), [](char16_t C) {
    return C == u' ' || C == u'\n' || C == u'\t' || C == u'\r';
  });
}

bool Stretches(SelfAlign A) {
  return A == SelfAlign::Normal || A == SelfAlign::Stretch || A == SelfAlign::Auto;
}

// Start edge kinds (start, flex-start, baselines) all stand at the start here.
SelfAlign Settled(SelfAlign Self, SelfAlign Items) {
  // The answer can still be Auto when the container says so too; Stretches counts that as
  // stretching.
  return Self == SelfAlign::Auto ? Items : Self;
}

}  // namespace

// Built anew for each call, in flow order. It points at the flow's boxes without owning them, and
// Area is filled in by LayOut only.
struct GridFormattingContext::Item {
  TSectionBase* Box = nullptr;
  TBlock* Block = nullptr;  // null for a run of text
  ItemLines Lines;
  SelfAlign Justify = SelfAlign::Auto, Align = SelfAlign::Auto;
  GridArea Area;
  int MinWidth = 0, MaxWidth = 0;
  int Width = 0;   // the width it is laid out in
  int Height = 0;  // its margin box's height at that width
};

namespace {

// Blocks of auto height fill their area's height when stretched; tables and
// pictures keep their own.
bool StretchesHeight(const GridFormattingContext::Item& It) {
  // A height that is not positive counts as auto, the same test LayOut makes for the container's
  // own height.
  return It.Block && !It.Block->IsTableBlock() && Stretches(It.Align) &&
         It.Block->M(P::Height) <= 0;
}

}  // namespace

// What is known before any track has a size. Placement.Areas runs parallel to the items, and
// either collapsed list may be empty.
struct GridFormattingContext::Grid {
  PlacementResult Placement;
  std::vector<TrackSize> Columns, Rows;
  std::vector<bool> ColumnsCollapsed, RowsCollapsed;
  double ColumnGap = 0, RowGap = 0;
};

GridFormattingContext::GridFormattingContext(GridContainerStyle Style) : FStyle(std::move(Style)) {}
GridFormattingContext::~GridFormattingContext() = default;

// Keeps the order of the flow, which LayOut relies on when it walks the flow and this list side by
// side. Boxes left out here are still laid out there, but take no track.
void GridFormattingContext::Collect(TBlockCell& Flow, std::vector<Item>& Items) const {
  Items.clear();
  for (TSectionBase* Box : Flow) {
    TBlock* Block = Box->AsBlock();
    if (Box->IsDisplayNone() || (Block && Block->IsAbsolute())) continue;
    if (const TSection* Text = Box->AsSection(); Text && IsBlankRun(*Text)) continue;
    Item It;
    It.Box = Box;
    It.Block = Block;
    // Text runs and blocks without grid properties keep default lines and Auto alignment, so the
    // container's alignment decides for them below.
    if (Block && Block->GridItem) {
      It.Lines = Block->GridItem->Lines;
      It.Justify = Block->GridItem->JustifySelf;
      It.Align = Block->GridItem->AlignSelf;
    }
    It.Justify = Settled(It.Justify, FStyle.JustifyItems);
    It.Align = Settled(It.Align, FStyle.AlignItems);
    Items.push_back(std::move(It));
  }
}

// A negative Width or Height means indefinite. The order matters: the repeat count needs the gap,
// placement needs the lines that the areas name, and the number of implicit tracks is known only
// after placement.
GridFormattingContext::Grid GridFormattingContext::Place(const std::vector<Item>& Items,
                                                         double Width, double Height) const {
  Grid G;
  G.ColumnGap = GapPx(FStyle.ColumnGap, Width);
  G.RowGap = GapPx(FStyle.RowGap, Height);
  ExplicitTracks Columns =
      Expand(FStyle.Columns, AutoRepeatCount(FStyle.Columns, Width, G.ColumnGap));
  ExplicitTracks Rows =
      Expand(FStyle.Rows, AutoRepeatCount(FStyle.Rows, Height > 0 ? Height : -1, G.RowGap));
  AddAreas(Columns, FStyle.Areas, false, FStyle.AutoColumns);
  AddAreas(Rows, FStyle.Areas, true, FStyle.AutoRows);
  std::vector<ItemLines> Lines;
  Lines.reserve(Items.size());
  for (const Item& It : Items) Lines.push_back(It.Lines);
  G.Placement = PlaceItems(Lines, {static_cast<int>(Rows.Tracks.size()), &Rows.Names},
                           {static_cast<int>(Columns.Tracks.size()), &Columns.Names}, FStyle.Flow);
  const PlacementResult& R = G.Placement;
  G.Columns = WholeAxis(Columns, R.ColumnsBefore, R.Columns, FStyle.AutoColumns);
  G.Rows = WholeAxis(Rows, R.RowsBefore, R.Rows, FStyle.AutoRows);
  std::vector<std::pair<int, int>> Spans;
  Spans.reserve(R.Areas.size());
  for (const GridArea& A : R.Areas) Spans.emplace_back(A.ColumnStart, A.ColumnEnd);
  G.ColumnsCollapsed = Collapsed(Columns, R.ColumnsBefore, R.Columns, Spans);
  Spans.clear();
  for (const GridArea& A : R.Areas) Spans.emplace_back(A.RowStart, A.RowEnd);
  G.RowsCollapsed = Collapsed(Rows, R.RowsBefore, R.Rows, Spans);
  return G;
}

// No width is known yet, so Place gets -1 and percentage gaps count as 0. The columns are sized
// once for the narrowest and once for the widest content; the last line of each is the total, gaps
// included. Max is kept from falling below Min.
void GridFormattingContext::ContentWidthRange(TBlockCell& Flow, int& Min, int& Max) {
  std::vector<Item> Items;
  Collect(Flow, Items);
  const Grid G = Place(Items, -1, -1);
  std::vector<SizingItem> Sizing;
  Sizing.reserve(Items.size());
  for (size_t I = 0; I < Items.size(); ++I) {
    int Mn = 0, Mx = 0;
    Items[I].Box->MinMaxWidth(Mn, Mx);
    const GridArea& A = G.Placement.Areas[I];
    Sizing.push_back(
        {A.ColumnStart, A.ColumnEnd - A.ColumnStart, double(Mn), double(Mx), double(Mn)});
  }
  auto total = [&](SizingMode Mode) {
    AxisSizing Axis;
    Axis.Mode = Mode;
    Axis.Gap = G.ColumnGap;
    Axis.Collapsed = G.ColumnsCollapsed;
    const std::vector<double> Sizes = SizeTracks(G.Columns, Sizing, Axis);
    const std::vector<double> Lines =
        TrackLines(Sizes, G.ColumnGap, 0, ContentAlign::Start, G.ColumnsCollapsed);
    return Px(Lines.back());
  };
  Min = total(SizingMode::MinContent);
  Max = std::max(Min, total(SizingMode::MaxContent));
}

int GridFormattingContext::LayOut(TBlock& Container, TBlockCell& Flow, int X, int Y, int XRef,
                                  int YRef, int Width, int AHeight, int BlHt, int& ScrollWidth,
                                  int& Curs) {
  (void)AHeight;
  Flow.StartLayout(Y, Curs);
  ScrollWidth = 0;
  TIndentManager& IMgr = *Flow.IMgr;

  std::vector<Item> Items;
  Collect(Flow, Items);
  // Boxes that are no longer items must not keep an extent from an earlier layout, or Meets would
  // test against it.
  FAcross.clear();
  // Only a positive height of the container's own is definite; otherwise -1 runs through the rest
  // as the mark for a height the rows decide.
  const int OwnHeight = Container.M(P::Height);
  const double Height = OwnHeight > 0 ? OwnHeight : -1;
  const Grid G = Place(Items, Width, Height);
  for (size_t I = 0; I < Items.size(); ++I) Items[I].Area = G.Placement.Areas[I];

  // Columns from the items' widths.
  std::vector<SizingItem> Sizing;
  Sizing.reserve(Items.size());
  for (Item& It : Items) {
    It.Box->MinMaxWidth(It.MinWidth, It.MaxWidth);
    Sizing.push_back({It.Area.ColumnStart, It.Area.ColumnEnd - It.Area.ColumnStart,
                      double(It.MinWidth), double(It.MaxWidth), double(It.MinWidth)});
  }
  AxisSizing ColumnAxis;
  ColumnAxis.Available = Width;
  ColumnAxis.Gap = G.ColumnGap;
  ColumnAxis.Collapsed = G.ColumnsCollapsed;
  const ContentAlign Justify = OnAxis(FStyle.JustifyContent);
  ColumnAxis.StretchAuto = Justify == ContentAlign::Normal || Justify == ContentAlign::Stretch;
  const std::vector<double> ColumnSizes = SizeTracks(G.Columns, Sizing, ColumnAxis);
  const std::vector<double> ColumnStarts =
      TrackLines(ColumnSizes, G.ColumnGap, Width, Justify, G.ColumnsCollapsed);
  FColumnLines.resize(ColumnStarts.size());
  for (size_t I = 0; I < ColumnStarts.size(); ++I) FColumnLines[I] = Px(ColumnStarts[I]);
  // The right edge of a track without the gap after it. With columns of 100 and a gap of 10 the
  // lines start at 0 and 110: column 0 ends at 100, and an item over both is 110 + 100 - 0 = 210
  // wide.
  auto columnEnd = [&](int Last) {
    return FColumnLines[static_cast<size_t>(Last)] + Px(ColumnSizes[static_cast<size_t>(Last)]);
  };
  for (Item& It : Items) {
    const int AreaWidth = std::max(0, columnEnd(It.Area.ColumnEnd - 1) -
                                          FColumnLines[static_cast<size_t>(It.Area.ColumnStart)]);
    // A block of auto width that is not stretched is as wide as its content allows.
    const bool Fits = It.Block && !Stretches(It.Justify) && It.Block->M(P::Width) == AutoLength;
    // With content between 50 and 120 wide, an area of 200 gives 120, one of 80 gives 80, and one
    // of 30 gives 50, which then overflows the area.
    It.Width = Fits ? std::min(std::max(It.MinWidth, AreaWidth), It.MaxWidth) : AreaWidth;
  }

  // Lays one item out at X, Y in its width; text runs keep to that width
  // through content edges of their own.
  auto layOut = [&](Item& It, int AtX, int AtY, int AreaHeight, TIndentManager& Mgr, int& C,
                    int& NeedWidth) {
    if (It.Block)
      return It.Block->DrawLogic(AtX, AtY, XRef, YRef, It.Width, AreaHeight, BlHt, Mgr, NeedWidth,
                                 C);
    const int L = Mgr.SetLeftIndent(AtX, AtY);
    const int R = Mgr.SetRightIndent(AddCoord(AtX, It.Width), AtY);
    const int H =
        It.Box->DrawLogic(AtX, AtY, XRef, YRef, It.Width, AreaHeight, BlHt, Mgr, NeedWidth, C);
    // The manager is shared by all items of a pass, so edges left in it could narrow the text of
    // items laid out after this one.
    Mgr.FreeLeftIndentRec(L);
    Mgr.FreeRightIndentRec(R);
    return H;
  };

  // Rows. A grid whose rows follow the items in order, each item in one row
  // of a height its content decides, lays out in one pass; any other is
  // measured first (unless measuring grids are nested too deep already).
  bool OnePass = Height < 0;
  // Items in rows 0, 0, 1 qualify; 0, 1, 0 does not, because row 0 would be closed before its last
  // item is seen. A definite height rules the single pass out from the start. Asking SelfOffset
  // about one free pixel tells whether an alignment moves the item, which would need the row's
  // height beforehand.
  for (size_t I = 0; OnePass && I < Items.size(); ++I) {
    const Item& It = Items[I];
    OnePass = It.Area.RowEnd - It.Area.RowStart == 1 &&
              (I == 0 || It.Area.RowStart >= Items[I - 1].Area.RowStart) &&
              (Stretches(It.Align) || SelfOffset(It.Align, 1) == 0);
  }
  // A flexible row's size depends on the other rows, so it cannot be settled when its own items
  // are done.
  for (size_t R = 0; OnePass && R < G.Rows.size(); ++R) OnePass = !G.Rows[R].Max.IsFlex();
  const bool Sequential = OnePass || MeasuringNow >= kMeasuringDepth;

  std::vector<double> RowSizes, RowStarts;
  AxisSizing RowAxis;
  RowAxis.Mode = Height >= 0 ? SizingMode::Definite : SizingMode::Indefinite;
  RowAxis.Available = std::max(0.0, Height);
  RowAxis.Gap = G.RowGap;
  RowAxis.Collapsed = G.RowsCollapsed;
  const ContentAlign AlignContent = OnAxis(FStyle.AlignContent);
  RowAxis.StretchAuto =
      AlignContent == ContentAlign::Normal || AlignContent == ContentAlign::Stretch;
  if (!Sequential) {
    MeasuringGuard Guard;
    // Measuring works on a manager and a character position of its own. Floats and characters met
    // here would otherwise be counted again when the items are laid out for good.
    TIndentManager Scratch;
    Scratch.Reset(IMgr.LfEdge, IMgr.RtEdge);
    Scratch.Width = IMgr.Width;
    int C = Curs;
    Sizing.clear();
    for (Item& It : Items) {
      int Need = 0;
      const int AtX = AddCoord(X, FColumnLines[static_cast<size_t>(It.Area.ColumnStart)]);
      It.Height = NonNegative(layOut(It, AtX, Y, 0, Scratch, C, Need));
      // At a settled width an item has one height, so it serves as smallest, largest and minimum
      // contribution alike.
      Sizing.push_back({It.Area.RowStart, It.Area.RowEnd - It.Area.RowStart, double(It.Height),
                        double(It.Height), double(It.Height)});
    }
    RowSizes = SizeTracks(G.Rows, Sizing, RowAxis);
    RowStarts =
        TrackLines(RowSizes, G.RowGap, std::max(0.0, Height), AlignContent, G.RowsCollapsed);
  }

  // The items where they stand, in the order of the flow, so that the
  // characters keep their order; the absolutely placed ones at the start.
  size_t Next = 0;
  size_t RowDone = 0;         // rows sized so far, laying out in one pass
  double RowTop = 0;          // where the next such row starts
  std::vector<size_t> InRow;  // items of the row being laid out in one pass
  if (Sequential) {
    RowSizes.assign(G.Rows.size(), 0);
    RowStarts.assign(G.Rows.size() + 1, 0);
  }
  auto finishRows = [&](size_t UpTo) {
    // Sizes rows [RowDone, UpTo) from the items laid out in them, then
    // stretches those items to their row.
    while (RowDone < UpTo) {
      std::vector<SizingItem> Row;
      std::vector<size_t> Mine;
      for (size_t K : InRow)
        if (static_cast<size_t>(Items[K].Area.RowStart) == RowDone) {
          // SizeTracks sees a single track here, so the item starts at 0 and spans 1 whatever its
          // real row is. An item over several rows counts fully in its first.
          Row.push_back(
              {0, 1, double(Items[K].Height), double(Items[K].Height), double(Items[K].Height)});
          Mine.push_back(K);
        }
      AxisSizing One = RowAxis;
      // Each row is sized by itself, so no free height of the container is shared out among the
      // rows.
      One.Mode = SizingMode::Indefinite;
      One.Collapsed = {RowDone < G.RowsCollapsed.size() && G.RowsCollapsed[RowDone]};
      const std::vector<TrackSize> Track{G.Rows[RowDone]};
      RowSizes[RowDone] = SizeTracks(Track, Row, One)[0];
      // The gap is added before a row instead of after it, so none trails the last one. Rows of 30
      // and 50 with a gap of 10 start at 0 and 40, and RowTop ends at 90.
      if (RowDone > 0 && !One.Collapsed[0]) RowTop += G.RowGap;
      RowStarts[RowDone] = RowTop;
      RowTop += RowSizes[RowDone];
      // Waits until the row's size is known, since the tallest item of the row may come last.
      for (size_t K : Mine)
        if (StretchesHeight(Items[K])) Items[K].Block->StretchTo(Px(RowSizes[RowDone]));
      ++RowDone;
    }
    InRow.erase(std::remove_if(InRow.begin(), InRow.end(),
                               [&](size_t K) {
                                 return static_cast<size_t>(Items[K].Area.RowStart) < RowDone;
                               }),
                InRow.end());
  };
  int64_t NeedRight = 0;
  for (TSectionBase* Box : Flow) {
    int Need = 0;
    // Both lists are in flow order, so comparing with the next item is enough to tell items from
    // other boxes.
    if (Next < Items.size() && Items[Next].Box == Box) {
      Item& It = Items[Next];
      const size_t Row = static_cast<size_t>(It.Area.RowStart);
      const int AreaX = FColumnLines[static_cast<size_t>(It.Area.ColumnStart)];
      const int AreaWidth = std::max(0, columnEnd(It.Area.ColumnEnd - 1) - AreaX);
      // The free width is what the area leaves over, such as 200 - 120 = 80, and is negative for
      // an item wider than its area.
      const int OffsetX = AreaX + Px(SelfOffset(It.Justify, AreaWidth - It.Width));
      int AtY;
      int AreaHeight = 0;
      if (Sequential) {
        // Closes the rows before this one, including those without items, so that RowTop is the
        // bottom of the row just above.
        if (Row > RowDone) finishRows(Row);
        // The current row is not sized yet, so its gap is added here by hand: after a first row of
        // 30 and a gap of 10 its items stand at 40, the start finishRows records later. An item
        // that goes back to a closed row takes that row's recorded start.
        AtY = Px(Row < RowDone ? RowStarts[Row] : RowTop + (RowDone > 0 ? G.RowGap : 0));
      } else {
        const int Top = Px(RowStarts[Row]);
        // From the top of the first row to the bottom of the last, so gaps between spanned rows
        // belong to the area.
        AreaHeight = Px(RowStarts[static_cast<size_t>(It.Area.RowEnd - 1)] +
                        RowSizes[static_cast<size_t>(It.Area.RowEnd - 1)]) -
                     Top;
        // Uses the height from the measuring pass; the layout below then replaces it.
        AtY = Top + Px(SelfOffset(It.Align, AreaHeight - It.Height));
      }
      Box->ContainerX = OffsetX;
      // Kept relative to the container's left edge, so Meets has to add the container's position.
      FAcross[Box] = {OffsetX, It.Width};
      It.Height = NonNegative(
          layOut(It, AddCoord(X, OffsetX), AddCoord(Y, AtY), AreaHeight, IMgr, Curs, Need));
      if (Sequential) {
        InRow.push_back(Next);
      } else if (StretchesHeight(It)) {
        It.Block->StretchTo(AreaHeight);
      }
      NeedRight = std::max<int64_t>(NeedRight, int64_t{OffsetX} + Need);
      ++Next;
    } else {
      // Not an item, but its characters belong to the flow, so it is laid out at the grid's corner
      // and moves Curs on without adding to NeedRight.
      Box->ContainerX = 0;
      Box->DrawLogic(X, Y, XRef, YRef, Width, 0, BlHt, IMgr, Need, Curs);
    }
    if (TSection* Text = Box->AsSection())
      Flow.TextWidth = std::max(Flow.TextWidth, Text->TextWidth);
    Flow.tcDrawTop = std::min(Flow.tcDrawTop, Box->DrawTop);
    Flow.tcDrawBot = std::max(Flow.tcDrawBot, Box->DrawBot);
  }
  if (Sequential) {
    // Closes the rows still open, trailing empty ones too; the last line then becomes the grid's
    // bottom edge.
    finishRows(G.Rows.size());
    RowStarts.back() = RowTop;
  }
  FRowLines.resize(RowStarts.size());
  for (size_t I = 0; I < RowStarts.size(); ++I) FRowLines[I] = Px(RowStarts[I]);
  const int GridHeight = FRowLines.empty() ? 0 : FRowLines.back();
  // A container that clips reports its own width. Otherwise the farther of the items and the last
  // column line counts: with 450 needed and a last line at 420 the answer is 450.
  ScrollWidth = Container.ClipOverflow
                    ? Width
                    : ClampCoord(std::max<int64_t>(NeedRight, FColumnLines.back()));
  // The content ends where the rows end, even if an item hangs out below; the drawn bottom keeps
  // the larger of the two.
  Flow.tcContentBot = AddCoord(Y, GridHeight);
  Flow.tcDrawBot = std::max(Flow.tcDrawBot, Flow.tcContentBot);
  Flow.Len = Curs - Flow.StartCurs;
  Flow.CellHeight = GridHeight;
  return GridHeight;
}

// Tells whether X falls within the box's columns. A box without a recorded extent answers true, so
// it is not ruled out. The right edge is excluded: from 100 with width 50, X = 149 meets and 150
// does not. The sum is 64 bits wide so that it cannot overflow.
bool GridFormattingContext::Meets(const TSectionBase& Box, int X) const {
  const auto It = FAcross.find(&Box);
  if (It == FAcross.end()) return true;
  const int64_t Left = int64_t{FPlacedX} + It->second.first;
  return Left <= X && X < Left + It->second.second;
}

void GridFormattingContext::DumpTo(LayoutDump& Dump) const {
  // The first tracks of each axis: enough to read a layout, bounded for huge grids.
  constexpr size_t kShown = 40;
  auto axis = [&](const char* Name, const std::vector<int>& Lines) {
    std::string Text = Name;
    Text += ' ';
    // There is one line more than there are tracks. The empty case is tested first because 0 - 1
    // would wrap around in an unsigned type. Rows of 30 and 50 with a gap of 10 read "rows 2: 0 40
    // 90".
    Text += std::to_string(Lines.empty() ? 0 : Lines.size() - 1);
    Text += ':';
    for (size_t I = 0; I < Lines.size() && I < kShown; ++I) {
      Text += ' ';
      Text += std::to_string(Lines[I]);
    }
    if (Lines.size() > kShown) Text += " ...";
    return Text;
  };
  Dump.Note("grid " + axis("columns", FColumnLines) + "; " + axis("rows", FRowLines));
}

}  // namespace norlo::grid
