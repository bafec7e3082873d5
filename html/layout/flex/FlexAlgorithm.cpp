/*
 * Places the items of a flex container. The items are sorted, collected into lines and flexed
 * along the main axis; then their cross sizes are measured, the lines are sized and each item is
 * aligned in its line. The order matters: the cross size of an item is asked for with its main
 * placement already filled in. The arithmetic is done in doubles held within kMax, and results are
 * rounded as they are stored. A separate function gives the container's intrinsic main sizes.
 */
#include "html/layout/flex/FlexAlgorithm.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace norlo::flex {

namespace {

constexpr double kMax = static_cast<double>(kMaxFlexSize);
// Stands for a missing maximum, so that min and comparisons need no special case.
constexpr double kInfinite = std::numeric_limits<double>::infinity();

double Signed(int64_t V) {
  return std::clamp(static_cast<double>(V), -kMax, kMax);
}
double NonNegative(int64_t V) {
  return std::clamp(static_cast<double>(V), 0.0, kMax);
}
// A max limit: none is infinite.
double MaxLimit(int64_t V) {
  return V < 0 ? kInfinite : NonNegative(V);
}
double Factor(double F) {
  return F > 0 ? std::min(F, kMaxFlexFactor) : 0;  // NaN and negatives are 0
}
// Max first, then min, which wins when they cross.
double Clamp(double V, double Min, double Max) {
  return std::max(Min, std::min(V, Max));
}
// The clamp comes first so that llround never gets a value outside the range of its result.
int64_t Round(double V) {
  return static_cast<int64_t>(std::llround(std::clamp(V, -kMax, kMax)));
}

// The working state of one item, kept in sorted order; Index leads back to the caller's arrays.
// Base, Hypo and Target are content sizes on the main axis: as given, within the limits, and as
// flexed.
struct Work {
  std::size_t Index = 0;
  double Base = 0, Hypo = 0, Min = 0, Max = kInfinite, Target = 0;
  double Grow = 0, Shrink = 0;
  double MainOutside = 0;  // margins (auto ones as 0), border and padding
  bool Frozen = false;
  double Cross = 0, CrossOutside = 0;
  double Ascent = 0;  // margin-box top to baseline, for baseline-aligned items
  bool ByBaseline = false;
  bool Stretch = false;
  SelfAlign Align = SelfAlign::Start;
};

// The item's align-self as one of Start, End, Center, Stretch or Baseline,
// on the cross axis in its forward sense (from the line's cross-start).
SelfAlign ResolveSelf(SelfAlign Self, SelfAlign Items, bool Column, bool WrapReverse) {
  SelfAlign A = Self == SelfAlign::Auto ? Items : Self;
  switch (A) {
    case SelfAlign::Auto:
    case SelfAlign::Normal:
    case SelfAlign::Stretch: return SelfAlign::Stretch;
    // Baselines are compared across a row; in a column the item falls back to Start.
    case SelfAlign::Baseline: return Column ? SelfAlign::Start : SelfAlign::Baseline;
    case SelfAlign::LastBaseline:
    case SelfAlign::FlexEnd:
    case SelfAlign::End: return SelfAlign::End;
    // The writing-mode keywords swap under wrap-reverse because the cross axis then runs the other
    // way, while FlexStart and FlexEnd already follow the axis.
    case SelfAlign::WritingStart: return WrapReverse ? SelfAlign::End : SelfAlign::Start;
    case SelfAlign::WritingEnd: return WrapReverse ? SelfAlign::Start : SelfAlign::End;
    case SelfAlign::Center: return SelfAlign::Center;
    default: return SelfAlign::Start;
  }
}

// A content keyword on an axis in its forward sense; Reverse when the axis
// runs against the writing mode.
ContentAlign ResolveContent(ContentAlign A, bool Reverse) {
  switch (A) {
    case ContentAlign::FlexStart: return ContentAlign::Start;
    case ContentAlign::FlexEnd: return ContentAlign::End;
    case ContentAlign::WritingStart: return Reverse ? ContentAlign::End : ContentAlign::Start;
    case ContentAlign::WritingEnd: return Reverse ? ContentAlign::Start : ContentAlign::End;
    default: return A;
  }
}

double OuterHypo(const Work& W) {
  return W.Hypo + W.MainOutside;
}

// Resolves the flexible lengths of one line: grows or shrinks the items'
// target main sizes to fill Space, freezing items at their limits. Each pass
// freezes at least one item, so the loop ends within Count + 1 passes.
void ResolveFlexibleLengths(Work* Line, std::size_t Count, double Space, double Gap) {
  // Count is unsigned, so an empty line must be caught before subtracting one.
  double Used = Gap * static_cast<double>(Count > 0 ? Count - 1 : 0);
  for (std::size_t i = 0; i < Count; ++i) Used += OuterHypo(Line[i]);
  // The direction is decided once from the limited sizes and kept for all passes. A line that fits
  // exactly takes the shrinking branch.
  const bool Grow = Used < Space;
  for (std::size_t i = 0; i < Count; ++i) {
    Work& W = Line[i];
    const double F = Grow ? W.Grow : W.Shrink;
    // An item is settled at once if it has no factor, or if its limit already pushed it against
    // the direction of flexing. In a growing line, an item with base 300 and maximum 200 stays at
    // 200.
    W.Frozen = F == 0 || (Grow && W.Base > W.Hypo) || (!Grow && W.Base < W.Hypo);
    W.Target = W.Frozen ? W.Hypo : W.Base;
  }
  // Settled items count with their final size and open ones with their base, so each pass shares
  // out afresh what the settled items left over.
  auto FreeSpace = [&]() {
    double S = Space - Gap * static_cast<double>(Count > 0 ? Count - 1 : 0);
    for (std::size_t i = 0; i < Count; ++i)
      S -= (Line[i].Frozen ? Line[i].Target : Line[i].Base) + Line[i].MainOutside;
    return S;
  };
  const double Initial = FreeSpace();
  for (std::size_t Pass = 0; Pass <= Count; ++Pass) {
    double Factors = 0, Scaled = 0;
    bool AnyOpen = false;
    for (std::size_t i = 0; i < Count; ++i)
      if (!Line[i].Frozen) {
        AnyOpen = true;
        Factors += Grow ? Line[i].Grow : Line[i].Shrink;
        Scaled += Line[i].Shrink * Line[i].Base;
      }
    if (!AnyOpen) break;
    double Free = FreeSpace();
    // Factors that add up to less than 1 take just that fraction of the initial free space. A
    // single item with grow 0.25 and 100 free gets 25.
    if (Factors < 1 && std::abs(Initial * Factors) < std::abs(Free)) Free = Initial * Factors;
    for (std::size_t i = 0; i < Count; ++i) {
      Work& W = Line[i];
      if (W.Frozen) continue;
      // Growth follows the factors alone, while shrinking weighs each factor by the base size, so
      // small items are not squeezed to nothing first. With bases 100 and 300, equal shrink
      // factors and 100 too much, the items lose 25 and 75.
      if (Grow && Factors > 0)
        W.Target = W.Base + Free * (W.Grow / Factors);
      else if (!Grow && Scaled > 0)
        W.Target = W.Base + Free * (W.Shrink * W.Base / Scaled);
      else
        W.Target = W.Base;
      if (!std::isfinite(W.Target)) W.Target = W.Base;
    }
    // The sum of what the limits add to or take from the targets; its sign tells which kind of
    // limit to settle in this pass.
    double Violation = 0;
    for (std::size_t i = 0; i < Count; ++i) {
      const Work& W = Line[i];
      if (!W.Frozen) Violation += std::max(0.0, Clamp(W.Target, W.Min, W.Max)) - W.Target;
    }
    for (std::size_t i = 0; i < Count; ++i) {
      Work& W = Line[i];
      if (W.Frozen) continue;
      const double Clamped = std::max(0.0, Clamp(W.Target, W.Min, W.Max));
      const double V = Clamped - W.Target;
      // With no net change all open items are settled; otherwise just those raised to a minimum,
      // or just those cut to a maximum. Two items of base 0 and grow 1 in 300 get 150 each; if the
      // second has maximum 100 the sum is -50, it settles at 100, and the next pass gives the
      // first one 200.
      if (std::abs(Violation) < 1e-7 || (Violation > 0 && V > 0) || (Violation < 0 && V < 0))
        W.Frozen = true;
      W.Target = Clamped;
    }
  }
}

}  // namespace

// A negative C.Main, C.Cross, maximum or DefiniteCross means that none is given. R.Items is
// indexed like the caller's Items, whereas R.Order and the spans in R.Lines refer to the sorted
// order.
FlexLayoutResult LayOutFlexItems(const FlexContainerInput& C,
                                 const std::vector<FlexItemInput>& Items, FlexItemSizer& Sizer) {
  FlexLayoutResult R;
  const std::size_t N = Items.size();
  R.Items.resize(N);
  R.Order.resize(N);
  std::iota(R.Order.begin(), R.Order.end(), std::size_t{0});
  // The sort must be stable: items with equal Order keep their document order.
  std::stable_sort(R.Order.begin(), R.Order.end(),
                   [&](std::size_t A, std::size_t B) { return Items[A].Order < Items[B].Order; });

  const bool Column = IsColumn(C.Direction);
  const bool Reverse = IsReverse(C.Direction);
  const bool WrapReverse = C.Wrap == FlexWrap::WrapReverse;
  const bool MultiLine = C.Wrap != FlexWrap::NoWrap;
  const double MainGap = NonNegative(C.MainGap), CrossGap = NonNegative(C.CrossGap);

  std::vector<Work> Ws(N);
  for (std::size_t k = 0; k < N; ++k) {
    const FlexItemInput& I = Items[R.Order[k]];
    Work& W = Ws[k];
    W.Index = R.Order[k];
    W.Base = NonNegative(I.BaseSize);
    W.Min = NonNegative(I.MinMain);
    W.Max = MaxLimit(I.MaxMain);
    W.Hypo = Clamp(W.Base, W.Min, W.Max);
    W.Grow = Factor(I.Grow);
    W.Shrink = Factor(I.Shrink);
    // Auto margins count as 0 until the free space is known; negative margins are allowed and
    // reduce the item's outer size.
    W.MainOutside = (I.Main.AutoStart ? 0 : Signed(I.Main.MarginStart)) +
                    (I.Main.AutoEnd ? 0 : Signed(I.Main.MarginEnd)) +
                    NonNegative(I.Main.BorderPadding);
    W.CrossOutside = (I.Cross.AutoStart ? 0 : Signed(I.Cross.MarginStart)) +
                     (I.Cross.AutoEnd ? 0 : Signed(I.Cross.MarginEnd)) +
                     NonNegative(I.Cross.BorderPadding);
    W.Align = ResolveSelf(I.Align, C.AlignItems, Column, WrapReverse);
  }

  // The main size, and where lines break.
  double Main;
  double BreakAt;
  if (C.Main >= 0) {
    Main = NonNegative(C.Main);
    BreakAt = Main;
  } else {
    // Without a main size, lines break at the maximum, or not at all when there is none.
    BreakAt = MaxLimit(C.MaxMain);
    Main = -1;  // found from the lines below
  }

  // Collect the items into lines.
  struct LineSpan {
    std::size_t First = 0, Count = 0;
    double Cross = 0, MaxAscent = 0;
  };
  std::vector<LineSpan> Lines;
  {
    double Sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
      const double Outer = OuterHypo(Ws[k]);
      // A line takes its first item even if that alone is too wide, so no line is empty. With a
      // break at 300, a gap of 10 and items of 140, the sums are 140 and 290; the third item would
      // make 440 and starts a new line.
      if (Lines.empty() ||
          (MultiLine && Lines.back().Count > 0 && Sum + MainGap + Outer > BreakAt)) {
        Lines.push_back({k, 0});
        Sum = Outer;
      } else {
        Sum += MainGap + Outer;
      }
      ++Lines.back().Count;
    }
  }
  // A container without a main size becomes as long as its longest line of limited sizes, within
  // its own limits. This must be settled before flexing, which needs a space to fill.
  if (Main < 0) {
    double Longest = 0;
    for (const LineSpan& L : Lines) {
      double Sum = MainGap * static_cast<double>(L.Count > 0 ? L.Count - 1 : 0);
      for (std::size_t k = L.First; k < L.First + L.Count; ++k) Sum += OuterHypo(Ws[k]);
      Longest = std::max(Longest, Sum);
    }
    Main = Clamp(Longest, NonNegative(C.MinMain), MaxLimit(C.MaxMain));
  }

  for (LineSpan& L : Lines) ResolveFlexibleLengths(Ws.data() + L.First, L.Count, Main, MainGap);

  // Main axis: each line's items in their places, auto margins first, then
  // justify-content over what is left.
  const ContentAlign Justify = ResolveContent(C.Justify, Reverse);
  for (std::size_t l = 0; l < Lines.size(); ++l) {
    const LineSpan& L = Lines[l];
    double Used = MainGap * static_cast<double>(L.Count > 0 ? L.Count - 1 : 0);
    int AutoMargins = 0;
    for (std::size_t k = L.First; k < L.First + L.Count; ++k) {
      Used += Ws[k].Target + Ws[k].MainOutside;
      AutoMargins += Items[Ws[k].Index].Main.AutoStart + Items[Ws[k].Index].Main.AutoEnd;
    }
    const double Free = Main - Used;
    // Auto margins take all positive free space, leaving nothing for justify-content: 60 free and
    // two auto margins give 30 each. If there is no space to give they stay 0 and justify-content
    // applies.
    const bool AutosTakeIt = AutoMargins > 0 && Free > 0;
    const double AutoShare = AutosTakeIt ? Free / AutoMargins : 0;
    const SpaceDistribution Spread =
        AutosTakeIt
            ? SpaceDistribution{}
            : DistributeSpace(Justify == ContentAlign::Stretch ? ContentAlign::Start : Justify,
                              Free, L.Count);
    double Pos = Spread.Leading;
    for (std::size_t k = L.First; k < L.First + L.Count; ++k) {
      const Work& W = Ws[k];
      const FlexItemInput& I = Items[W.Index];
      FlexItemPlacement& P = R.Items[W.Index];
      P.Line = l;
      const double MStart = I.Main.AutoStart ? AutoShare : Signed(I.Main.MarginStart);
      const double MEnd = I.Main.AutoEnd ? AutoShare : Signed(I.Main.MarginEnd);
      const double BP = NonNegative(I.Main.BorderPadding);
      const double Outer = MStart + MEnd + BP + W.Target;
      // In a reversed direction main-start is the right or bottom edge, and
      // the item's physical start margin is the one that ends its margin box.
      const double BoxStart = Reverse ? Main - Pos - Outer + MStart : Pos + MStart;
      // In a reversed direction the place is counted from the far edge: with Main 400, Pos 0, an
      // outer size of 100 and a start margin of 10, the box starts at 310.
      P.MainPos = Round(BoxStart);
      // The size is the difference of rounded edges, not the rounded size, so neighbours meet
      // without gaps or overlaps. Three items of 33.33 in 100 get 33, 34 and 33.
      P.MainSize = std::max<int64_t>(0, Round(BoxStart + BP + W.Target) - P.MainPos - Round(BP));
      P.MarginMainStart = Round(MStart);
      P.MarginMainEnd = Round(MEnd);
      Pos += Outer + MainGap + Spread.Between;
    }
  }

  // Hypothetical cross sizes, measured line by line, and each line's cross size.
  double LineGuess = 0;
  // LineGuess is where the line would start if lines were simply stacked. It is a guess because
  // align-content can still move the lines, and that needs the cross sizes measured here.
  for (LineSpan& L : Lines) {
    double Largest = 0, Ascent = 0, Descent = 0;
    for (std::size_t k = L.First; k < L.First + L.Count; ++k) {
      Work& W = Ws[k];
      const FlexItemInput& I = Items[W.Index];
      const double Content =
          I.DefiniteCross >= 0
              ? NonNegative(I.DefiniteCross)
              : NonNegative(Sizer.CrossSize(W.Index, R.Items[W.Index], Round(LineGuess)));
      W.Cross = Clamp(Content, NonNegative(I.MinCross), MaxLimit(I.MaxCross));
      const double Outer = W.Cross + W.CrossOutside;
      // An auto margin on the cross axis takes the item out of baseline alignment, as the margin
      // will position it.
      W.ByBaseline = W.Align == SelfAlign::Baseline && !I.Cross.AutoStart && !I.Cross.AutoEnd;
      if (W.ByBaseline) {
        const int64_t B = Sizer.Baseline(W.Index);
        const double BorderBox = W.Cross + NonNegative(I.Cross.BorderPadding);
        // An item that reports no baseline uses the bottom edge of its border box.
        W.Ascent = Signed(I.Cross.MarginStart) + (B >= 0 ? NonNegative(B) : BorderBox);
        Ascent = std::max(Ascent, W.Ascent);
        Descent = std::max(Descent, Outer - W.Ascent);
      } else {
        Largest = std::max(Largest, Outer);
      }
    }
    // Baseline items need the deepest ascent plus the deepest descent, which can exceed each of
    // them alone. Ascents of 20 and 30 with descents of 15 and 5 need 45, although both items are
    // 35 high.
    L.Cross = std::max(Largest, Ascent + Descent);
    L.MaxAscent = Ascent;
    LineGuess += L.Cross + CrossGap;
  }
  // The one line of a container that does not wrap is as large as the container itself, so that
  // stretching and centring use the full cross size.
  if (!MultiLine && !Lines.empty()) {
    if (C.Cross >= 0)
      Lines[0].Cross = NonNegative(C.Cross);
    else
      Lines[0].Cross = Clamp(Lines[0].Cross, NonNegative(C.MinCross), MaxLimit(C.MaxCross));
  }

  // The container's cross size, and align-content over the lines.
  double LinesCross = CrossGap * static_cast<double>(Lines.size() > 0 ? Lines.size() - 1 : 0);
  for (const LineSpan& L : Lines) LinesCross += L.Cross;
  const double Cross = C.Cross >= 0
                           ? NonNegative(C.Cross)
                           : Clamp(LinesCross, NonNegative(C.MinCross), MaxLimit(C.MaxCross));
  SpaceDistribution LineSpread;
  if (MultiLine) {
    const double Free = Cross - LinesCross;
    const ContentAlign A = ResolveContent(C.AlignContent, WrapReverse);
    // Stretching shares the free space equally among the lines; LineSpread then stays empty, so
    // the space is not handed out twice.
    if ((A == ContentAlign::Normal || A == ContentAlign::Stretch) && Free > 0 && !Lines.empty()) {
      for (LineSpan& L : Lines) L.Cross += Free / static_cast<double>(Lines.size());
    } else {
      LineSpread = DistributeSpace(A, Free, Lines.size());
    }
  }

  // Cross axis: lines in their places, each item stretched or aligned in its line.
  double LinePos = LineSpread.Leading;
  R.Lines.reserve(Lines.size());
  for (std::size_t l = 0; l < Lines.size(); ++l) {
    const LineSpan& L = Lines[l];
    // Under wrap-reverse the lines are stacked from the far edge: with Cross 200, the first line
    // of 50 starts at 150.
    const double PhysLine = WrapReverse ? Cross - LinePos - L.Cross : LinePos;
    R.Lines.push_back(
        {Round(PhysLine), Round(PhysLine + L.Cross) - Round(PhysLine), L.First, L.Count});
    for (std::size_t k = L.First; k < L.First + L.Count; ++k) {
      Work& W = Ws[k];
      const FlexItemInput& I = Items[W.Index];
      FlexItemPlacement& P = R.Items[W.Index];
      // An item stretches to its line when it has neither a cross size of its own nor an auto
      // cross margin. Its own limits still hold, so it may end up smaller or larger than the line.
      if (W.Align == SelfAlign::Stretch && I.DefiniteCross < 0 && !I.Cross.AutoStart &&
          !I.Cross.AutoEnd) {
        W.Cross = std::max(
            0.0, Clamp(L.Cross - W.CrossOutside, NonNegative(I.MinCross), MaxLimit(I.MaxCross)));
        W.Stretch = true;
      }
      double CStart = Signed(I.Cross.MarginStart), CEnd = Signed(I.Cross.MarginEnd);
      const double CBP = NonNegative(I.Cross.BorderPadding);
      double FreeCross = L.Cross - (W.Cross + W.CrossOutside);
      double Offset = 0;  // of the margin box from the line's physical top
      // Auto margins come before alignment: one takes all the free space and pushes the item to
      // the other side, two split it and centre the item.
      if ((I.Cross.AutoStart || I.Cross.AutoEnd) && FreeCross > 0) {
        const int Autos = I.Cross.AutoStart + I.Cross.AutoEnd;
        if (I.Cross.AutoStart) CStart = FreeCross / Autos;
        if (I.Cross.AutoEnd) CEnd = FreeCross / Autos;
      } else {
        if (I.Cross.AutoStart) CStart = 0;
        if (I.Cross.AutoEnd) CEnd = 0;
        FreeCross = L.Cross - (W.Cross + CStart + CEnd + CBP);
        if (W.ByBaseline) {
          // Moves the item down until its baseline meets the line's deepest one: MaxAscent 30 and
          // an ascent of 20 give 10. This counts from the physical top, so wrap-reverse does not
          // mirror it.
          Offset = L.MaxAscent - W.Ascent;
        } else {
          const double Forward = SelfOffset(W.Align, FreeCross);
          // The offset was measured from the line's cross-start, which is its physical bottom
          // under wrap-reverse.
          Offset = WrapReverse ? FreeCross - Forward : Forward;
        }
      }
      const double CrossStart = PhysLine + Offset + CStart;
      P.CrossPos = Round(CrossStart);
      // Rounded by its edges, as on the main axis.
      P.CrossSize =
          std::max<int64_t>(0, Round(CrossStart + CBP + W.Cross) - P.CrossPos - Round(CBP));
      P.MarginCrossStart = Round(CStart);
      P.MarginCrossEnd = Round(CEnd);
      P.Stretched = W.Stretch;
    }
    LinePos += L.Cross + CrossGap + LineSpread.Between;
  }
  R.MainSize = Round(Main);
  R.CrossSize = Round(Cross);

  // The first line's baseline: its baseline-aligned items', else its first item's.
  if (!Lines.empty() && Lines[0].Count > 0) {
    const LineSpan& L = Lines[0];
    std::size_t Pick = L.First;
    bool Aligned = false;
    // The first baseline-aligned item is enough, since all of them in a line share one baseline.
    for (std::size_t k = L.First; k < L.First + L.Count && !Aligned; ++k)
      if (Ws[k].ByBaseline) {
        Pick = k;
        Aligned = true;
      }
    const Work& W = Ws[Pick];
    const FlexItemPlacement& P = R.Items[W.Index];
    if (Aligned) {
      // Taking off the margin gives the top of the margin box, from which Ascent is measured.
      R.Baseline = P.CrossPos - P.MarginCrossStart + Round(W.Ascent);
    } else if (const int64_t B = Sizer.Baseline(W.Index); B >= 0) {
      // A baseline is a vertical distance, so it is added to the item's vertical position, which
      // in a column is the main one. If the item has none, R.Baseline keeps its initial value.
      R.Baseline = (Column ? P.MainPos : P.CrossPos) + std::min<int64_t>(B, kMaxFlexSize);
    }
  }
  return R;
}

// The smallest size of a wrapping container is its largest item, as each may stand on a line of
// its own; without wrapping all items and gaps add up. The largest size has everything on one line
// in both cases. Minimums 50 and 80, maximums 100 and 120 and a gap of 10 give a minimum of 80
// with wrapping or 140 without, and a maximum of 230.
FlexIntrinsicSizes MainIntrinsicSizes(bool MultiLine, int64_t Gap,
                                      const std::vector<FlexIntrinsicSizes>& Contributions) {
  double Min = 0, Max = 0;
  const double G = NonNegative(Gap);
  for (std::size_t i = 0; i < Contributions.size(); ++i) {
    const double Between = i > 0 ? G : 0;
    const double CMin = NonNegative(Contributions[i].Min);
    // A maximum below the item's minimum is raised to it, so the result's Max does not fall below
    // its Min.
    const double CMax = std::max(CMin, NonNegative(Contributions[i].Max));
    Min = MultiLine ? std::max(Min, CMin) : Min + Between + CMin;
    Max += Between + CMax;
  }
  return {Round(std::min(Min, kMax)), Round(std::min(Max, kMax))};
}

}  // namespace norlo::flex
