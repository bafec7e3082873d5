/*
 * Computes the pixel size of every track on one axis, and from such sizes the positions of the
 * grid lines. Each track carries a base size and a growth limit. Sizer sets both from the sizing
 * functions, raises them to fit the items, and then spends free space on growth limits, fr tracks
 * and auto tracks, in that order. Only the base sizes are returned. TrackLines is a separate later
 * step that adds gaps and alignment.
 */
#include "html/layout/grid/GridTrackSizing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norlo::grid {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();
constexpr double kMaxSize = 900'000'000;

// Turns infinity into a finite size, so a growth limit that still means "unlimited" must not pass
// through here.
double Sat(double V) {
  return std::isnan(V) ? 0 : std::clamp(V, 0.0, kMaxSize);
}

struct Track {
  Breadth Min, Max;
  bool FitContent = false;
  double Limit = kInfinite;  // fit-content's argument
  // Base is the size reached so far and Growth the size it may grow to without fr or stretching.
  // An infinite Growth means no limit has been found yet. Steps that raise Base alone must be
  // followed by lifting Growth to at least Base.
  double Base = 0, Growth = kInfinite;
  // Set when the intrinsic maximum step gives an unlimited track its first finite limit, so that
  // the max-content step right after may still raise it freely.
  bool InfinitelyGrowable = false;
  // ItemIncurred is what the current item asks of the track; Planned is the largest such amount in
  // the group.
  double Planned = 0, ItemIncurred = 0;
  bool Collapsed = false;
  bool Touched = false;  // spanned by an item of the group being distributed

  bool MinIntrinsic() const { return Min.IsIntrinsic(); }
  bool MaxIntrinsic() const { return Max.IsIntrinsic(); }
  bool MaxFlex() const { return Max.IsFlex(); }
  bool MaxIsMaxContent() const {
    return Max.Kind == BreadthKind::MaxContent || Max.Kind == BreadthKind::Auto;
  }
  // Lets an unlimited track take part in sums, where infinity would leave no space to share out.
  double GrowthOrBase() const { return std::isinf(Growth) ? Base : Growth; }
};

// A percentage against a known size is a length; against none it is auto.
Breadth Resolved(Breadth B, const AxisSizing& Axis) {
  if (B.Kind != BreadthKind::Percent) return B;
  if (Axis.Mode == SizingMode::Definite) return Breadth::Px(Sat(B.Value * Axis.Available / 100.0));
  return Breadth::Of(BreadthKind::Auto);
}

enum class Target { Base, Growth };

// Which tracks a step of the intrinsic sizing raises.
enum class Step {
  IntrinsicMinimums,   // base sizes of tracks with an intrinsic minimum
  ContentMinimums,     // base sizes of tracks with a min-content or max-content minimum
  MaxContentMinimums,  // base sizes of max-content minimums (and auto under max-content)
  IntrinsicMaximums,   // growth limits of tracks with an intrinsic maximum
  MaxContentMaximums,  // growth limits of max-content (and auto) maximums
};

// Keeps a reference to the axis and changes its tracks in place, so the axis must outlive it and
// one object serves one Run.
class Sizer {
 public:
  Sizer(const std::vector<TrackSize>& Sizes, const AxisSizing& Axis) : FAxis(Axis) {
    FTracks.resize(Sizes.size());
    for (size_t I = 0; I < Sizes.size(); ++I) {
      Track& T = FTracks[I];
      T.Min = Resolved(Sizes[I].Min, Axis);
      T.Max = Resolved(Sizes[I].Max, Axis);
      T.FitContent = Sizes[I].FitContent;
      if (T.FitContent) {
        const Breadth L = Resolved(Sizes[I].Limit, Axis);
        // fit-content(%) with no size to take it from behaves as max-content.
        T.Limit = L.Kind == BreadthKind::Length ? L.Value : kInfinite;
      }
      // The flags may be fewer than the tracks; a track without one is open.
      T.Collapsed = I < Axis.Collapsed.size() && Axis.Collapsed[I];
      if (T.Collapsed) {
        // A fixed zero size is not intrinsic, so items cannot raise the track, yet it keeps its
        // index for the items placed around it.
        T.Min = T.Max = Breadth::Px(0);
        T.FitContent = false;
      }
      // A flexible maximum with no space to share out behaves as auto.
      if (T.Max.IsFlex() && Axis.Mode == SizingMode::MinContent)
        T.Max = Breadth::Of(BreadthKind::Auto);
      T.Base = T.Min.Kind == BreadthKind::Length ? Sat(T.Min.Value) : 0;
      T.Growth = T.Max.Kind == BreadthKind::Length ? Sat(T.Max.Value) : kInfinite;
      // The minimum wins over a smaller maximum: minmax(200px, 100px) gets 200 for both.
      if (T.Growth < T.Base) T.Growth = T.Base;
    }
  }

  std::vector<double> Run(const std::vector<SizingItem>& Items) {
    std::vector<const SizingItem*> Spanning, Flexible;
    for (const SizingItem& It : Items) {
      if (It.Span < 1 || It.Start < 0 || static_cast<size_t>(It.Start) >= FTracks.size()) continue;
      // Tested before the span, so an item in a single fr track also waits for the flexible group
      // below.
      if (CrossesFlexible(It))
        Flexible.push_back(&It);
      else if (SpanOf(It) == 1)
        FitSingle(It);
      else
        Spanning.push_back(&It);
    }
    // FitSingle can raise a base above its limit, and the sharing below computes room as limit
    // minus base.
    for (Track& T : FTracks)
      if (T.Growth < T.Base) T.Growth = T.Base;
    // Small spans go first, so wider items ask only for what the narrower ones left uncovered.
    std::stable_sort(
        Spanning.begin(), Spanning.end(),
        [&](const SizingItem* A, const SizingItem* B) { return SpanOf(*A) < SpanOf(*B); });
    for (size_t I = 0; I < Spanning.size();) {
      size_t End = I;
      while (End < Spanning.size() && SpanOf(*Spanning[End]) == SpanOf(*Spanning[I])) ++End;
      const std::vector<const SizingItem*> Group(Spanning.begin() + I, Spanning.begin() + End);
      // The whole group finishes one step before the next begins, because later steps start from
      // the sizes the earlier ones made.
      for (Step S : {Step::IntrinsicMinimums, Step::ContentMinimums, Step::MaxContentMinimums,
                     Step::IntrinsicMaximums, Step::MaxContentMaximums})
        Distribute(Group, S, false);
      I = End;
    }
    // The growth limit steps are left out, since an fr maximum is not intrinsic and they would
    // find no track to raise.
    if (!Flexible.empty())
      for (Step S : {Step::IntrinsicMinimums, Step::ContentMinimums, Step::MaxContentMinimums})
        Distribute(Flexible, S, true);
    // Limits that no item set fall back to the base. Maximize needs finite limits, and this also
    // keeps it from giving free space to fr tracks.
    for (Track& T : FTracks)
      if (std::isinf(T.Growth)) T.Growth = T.Base;
    Maximize();
    ExpandFlexible(Items);
    StretchAuto();
    std::vector<double> Out(FTracks.size());
    for (size_t I = 0; I < FTracks.size(); ++I) Out[I] = Sat(FTracks[I].Base);
    return Out;
  }

 private:
  // Cuts a span at the last track: Start 2 and Span 5 in 4 tracks give 2. Start must already be
  // known to be inside the grid.
  int SpanOf(const SizingItem& It) const {
    return static_cast<int>(
        std::min<int64_t>(It.Span, static_cast<int64_t>(FTracks.size()) - It.Start));
  }
  bool CrossesFlexible(const SizingItem& It) const {
    for (int I = It.Start, E = It.Start + SpanOf(It); I < E; ++I)
      if (FTracks[I].MaxFlex()) return true;
    return false;
  }
  bool UnderContentConstraint() const {
    return FAxis.Mode == SizingMode::MinContent || FAxis.Mode == SizingMode::MaxContent;
  }
  // The minimum contribution, or under a content constraint the min-content one.
  double MinimumOf(const SizingItem& It) const {
    return UnderContentConstraint() ? It.MinContent : It.Minimum;
  }
  double Gaps(int Span) const { return Span > 1 ? FAxis.Gap * (Span - 1) : 0; }
  // The gaps between the tracks of [Begin, End) that do not collapse.
  double OpenGaps(size_t Begin, size_t End) const {
    int Open = 0;
    for (size_t I = Begin; I < End; ++I) Open += FTracks[I].Collapsed ? 0 : 1;
    return Gaps(Open);
  }

  void FitSingle(const SizingItem& It) {
    Track& T = FTracks[It.Start];
    switch (T.Min.Kind) {
      case BreadthKind::MinContent: T.Base = std::max(T.Base, It.MinContent); break;
      case BreadthKind::MaxContent: T.Base = std::max(T.Base, It.MaxContent); break;
      case BreadthKind::Auto:
        T.Base =
            std::max(T.Base, FAxis.Mode == SizingMode::MaxContent ? It.MaxContent : MinimumOf(It));
        break;
      // A fixed minimum has set the base already and ignores the item.
      default: break;
    }
    T.Base = Sat(T.Base);
    // Counting an unlimited growth as 0 lets the first item set the limit. For fit-content(200px),
    // an item with a max-content size of 300 gives a limit of 200.
    double Growth = std::isinf(T.Growth) ? 0 : T.Growth;
    if (T.Max.Kind == BreadthKind::MinContent) {
      T.Growth = Sat(std::max(Growth, It.MinContent));
    } else if (T.MaxIsMaxContent()) {
      Growth = std::max(Growth, It.MaxContent);
      if (T.FitContent) Growth = std::min(Growth, T.Limit);
      T.Growth = Sat(Growth);
    }
  }

  bool Affected(const Track& T, Step S) const {
    switch (S) {
      case Step::IntrinsicMinimums: return T.MinIntrinsic();
      case Step::ContentMinimums:
        return T.Min.Kind == BreadthKind::MinContent || T.Min.Kind == BreadthKind::MaxContent;
      case Step::MaxContentMinimums:
        return T.Min.Kind == BreadthKind::MaxContent ||
               (FAxis.Mode == SizingMode::MaxContent && T.Min.Kind == BreadthKind::Auto);
      case Step::IntrinsicMaximums: return T.MaxIntrinsic();
      case Step::MaxContentMaximums: return T.MaxIsMaxContent();
    }
    return false;
  }
  double Contribution(const SizingItem& It, Step S) const {
    switch (S) {
      case Step::IntrinsicMinimums: return MinimumOf(It);
      case Step::ContentMinimums:
      case Step::IntrinsicMaximums: return It.MinContent;
      default: return It.MaxContent;
    }
  }

  // Hands an item group's contributions out to the affected sizes of the
  // tracks they span: equally, up to each track's limit, then past the
  // limits to the tracks that may grow further. Flexible: only fr tracks
  // take space, in proportion to their factors.
  void Distribute(const std::vector<const SizingItem*>& Group, Step S, bool Flexible) {
    const Target To = S == Step::IntrinsicMaximums || S == Step::MaxContentMaximums ? Target::Growth
                                                                                    : Target::Base;
    for (Track& T : FTracks) T.Planned = 0, T.Touched = false;
    std::vector<size_t> Affect;
    for (const SizingItem* It : Group) {
      const int Begin = It->Start, End = It->Start + SpanOf(*It);
      Affect.clear();
      // Sum is what the item covers already, including tracks this step cannot raise. With a gap
      // of 10, bases of 50 and 30 and a contribution of 150, Extra is 60, so two intrinsic tracks
      // without limits get 30 each.
      double Sum = Gaps(End - Begin);
      for (int I = Begin; I < End; ++I) {
        const Track& T = FTracks[I];
        Sum += To == Target::Base ? T.Base : T.GrowthOrBase();
        if (Affected(T, S) && (!Flexible || T.MaxFlex())) Affect.push_back(I);
      }
      if (Affect.empty()) continue;
      // Touched is set before Extra is tested, so an unlimited track gets a finite limit even when
      // its items already fit.
      for (size_t I : Affect) FTracks[I].ItemIncurred = 0, FTracks[I].Touched = true;
      double Extra = Contribution(*It, S) - Sum;
      if (!(Extra > 0)) continue;
      if (Flexible) {
        ShareByFlex(Affect, Extra);
      } else {
        Extra = ShareUpToLimits(Affect, Extra, To);
        if (Extra > 0) ShareBeyondLimits(Affect, Extra, S);
      }
      // Items of a group share the same space, so the largest request counts and not the sum: 20
      // and 30 raise the track by 30.
      for (size_t I : Affect)
        FTracks[I].Planned = std::max(FTracks[I].Planned, FTracks[I].ItemIncurred);
    }
    // Sizes change only after the whole group was measured, which makes the result independent of
    // the order of its items.
    for (Track& T : FTracks) {
      if (To == Target::Base) {
        T.Base = Sat(T.Base + T.Planned);
      } else if (T.Touched) {
        if (std::isinf(T.Growth)) {
          // There was no limit to add to, so the new one is built on the base.
          T.Growth = Sat(T.Base + T.Planned);
          if (S == Step::IntrinsicMaximums) T.InfinitelyGrowable = true;
        } else {
          T.Growth = Sat(T.Growth + T.Planned);
          if (S == Step::MaxContentMaximums) T.InfinitelyGrowable = false;
        }
      }
      if (T.Growth < T.Base) T.Growth = T.Base;
    }
    if (To == Target::Growth && S == Step::MaxContentMaximums)
      for (Track& T : FTracks) T.InfinitelyGrowable = false;
  }

  // A base may grow up to the growth limit. A finite growth limit that is not marked growable has
  // no room at all, so its track can gain only in ShareBeyondLimits.
  double LimitOf(const Track& T, Target To) const {
    if (To == Target::Base) return T.Growth;
    if (T.FitContent) return T.Limit;
    return T.InfinitelyGrowable || std::isinf(T.Growth) ? kInfinite : T.Growth;
  }
  // Unlike the overload taking a Step, this returns the current size of the target instead of
  // testing the track.
  double Affected(const Track& T, Target To) const {
    return To == Target::Base ? T.Base : T.GrowthOrBase();
  }

  // Equal shares, a track frozen once it reaches its limit; returns what is left.
  double ShareUpToLimits(const std::vector<size_t>& Affect, double Extra, Target To) {
    // With Extra 90 and room for 10, 100 and 100, the first share is 30: the first track takes 10
    // and is frozen, and the other two then get 40 each.
    std::vector<size_t> Open = Affect;
    // Each round freezes at least one track or gives everything out.
    while (Extra > 1e-9 && !Open.empty()) {
      const double Share = Extra / Open.size();
      std::vector<size_t> Next;
      double Given = 0;
      for (size_t I : Open) {
        Track& T = FTracks[I];
        const double Room = LimitOf(T, To) - Affected(T, To) - T.ItemIncurred;
        if (Room <= Share) {
          const double Take = std::max(0.0, Room);
          T.ItemIncurred += Take;
          Given += Take;
        } else {
          Next.push_back(I);
        }
      }
      // No track was frozen, so the share fits everywhere and nothing is left.
      if (Next.size() == Open.size()) {
        for (size_t I : Open) FTracks[I].ItemIncurred += Share;
        return 0;
      }
      Extra -= Given;
      Open.swap(Next);
    }
    // Something is left over only if all tracks are frozen; otherwise the loop ended on a rounding
    // remainder.
    return Open.empty() ? Extra : 0;
  }

  void ShareBeyondLimits(const std::vector<size_t>& Affect, double Extra, Step S) {
    std::vector<size_t> Takers;
    for (size_t I : Affect) {
      const Track& T = FTracks[I];
      const bool Takes = S == Step::MaxContentMinimums || S == Step::MaxContentMaximums
                             ? T.MaxIsMaxContent() && !T.FitContent
                             : T.MaxIntrinsic() && !T.FitContent;
      if (Takes) Takers.push_back(I);
    }
    // When no track is free to grow, all affected ones take the rest, since the item must still
    // fit. This is also the only way a fit-content track passes its limit here.
    if (Takers.empty()) Takers = Affect;
    for (size_t I : Takers) FTracks[I].ItemIncurred += Extra / Takers.size();
  }

  void ShareByFlex(const std::vector<size_t>& Affect, double Extra) {
    double Factors = 0;
    for (size_t I : Affect) Factors += FTracks[I].Max.Value;
    for (size_t I : Affect)
      FTracks[I].ItemIncurred +=
          Factors > 0 ? Extra * FTracks[I].Max.Value / Factors : Extra / Affect.size();
  }

  double Used() const {
    double Sum = 0;
    int Open = 0;
    for (const Track& T : FTracks) {
      Sum += T.Base;
      if (!T.Collapsed) ++Open;
    }
    return Sum + (Open > 1 ? FAxis.Gap * (Open - 1) : 0);
  }

  void Maximize() {
    if (FAxis.Mode == SizingMode::MaxContent || FAxis.Mode == SizingMode::Indefinite) {
      // Without a definite size there is no free space to measure, so tracks simply take their
      // limits.
      for (Track& T : FTracks) T.Base = T.Growth;
      return;
    }
    if (FAxis.Mode != SizingMode::Definite) return;
    double Free = FAxis.Available - Used();
    std::vector<size_t> Open;
    for (size_t I = 0; I < FTracks.size(); ++I)
      if (FTracks[I].Growth > FTracks[I].Base) Open.push_back(I);
    while (Free > 1e-9 && !Open.empty()) {
      // Share stays fixed for the round while Free shrinks. With 400 pixels, no gaps and tracks of
      // 100 that may reach 150 and 300, the first takes 50 of its share of 100, and the second
      // then gets the remaining 150.
      const double Share = Free / Open.size();
      std::vector<size_t> Next;
      for (size_t I : Open) {
        Track& T = FTracks[I];
        const double Room = T.Growth - T.Base;
        if (Room <= Share) {
          T.Base = T.Growth;
          Free -= Room;
        } else {
          Next.push_back(I);
        }
      }
      if (Next.size() == Open.size()) {
        for (size_t I : Open) FTracks[I].Base += Share;
        return;
      }
      Open.swap(Next);
    }
  }

  // The size of one fr when Space is to be filled by tracks [Begin, End).
  double FrSize(size_t Begin, size_t End, double Space) const {
    std::vector<bool> Inflexible(End - Begin, false);
    // Each round makes at least one more track inflexible, or ends.
    for (;;) {
      double Left = Space - OpenGaps(Begin, End), Factors = 0;
      for (size_t I = Begin; I < End; ++I) {
        const Track& T = FTracks[I];
        if (T.MaxFlex() && !Inflexible[I - Begin])
          Factors += T.Max.Value;
        else
          Left -= T.Base;
      }
      // Factors below 1 in total do not fill the space: a lone 0.5fr in 400 pixels gets 200.
      const double Fr = std::max(0.0, Left) / std::max(1.0, Factors);
      bool Again = false;
      for (size_t I = Begin; I < End; ++I) {
        const Track& T = FTracks[I];
        // A track whose base exceeds its share keeps the base and leaves the sharing. Two 1fr
        // tracks with bases 250 and 50 in 400 pixels first give 200, then 150 for the second
        // alone.
        if (T.MaxFlex() && !Inflexible[I - Begin] && Fr * T.Max.Value < T.Base) {
          Inflexible[I - Begin] = true;
          Again = true;
        }
      }
      if (!Again) return Fr;
    }
  }

  void ExpandFlexible(const std::vector<SizingItem>& Items) {
    bool Any = false;
    for (const Track& T : FTracks) Any = Any || T.MaxFlex();
    if (!Any || FAxis.Mode == SizingMode::MinContent) return;
    double Fr = 0;
    if (FAxis.Mode == SizingMode::Definite) {
      Fr = FrSize(0, FTracks.size(), FAxis.Available);
    } else {
      for (const Track& T : FTracks)
        if (T.MaxFlex()) Fr = std::max(Fr, T.Max.Value > 1 ? T.Base / T.Max.Value : T.Base);
      for (const SizingItem& It : Items) {
        if (It.Span < 1 || It.Start < 0 || static_cast<size_t>(It.Start) >= FTracks.size())
          continue;
        if (!CrossesFlexible(It)) continue;
        // The largest fr wins, so that every item crossing an fr track can have its max-content
        // size.
        Fr = std::max(Fr, FrSize(It.Start, It.Start + SpanOf(It), It.MaxContent));
      }
    }
    for (Track& T : FTracks)
      if (T.MaxFlex()) T.Base = Sat(std::max(T.Base, Fr * T.Max.Value));
  }

  void StretchAuto() {
    if (!FAxis.StretchAuto || FAxis.Mode != SizingMode::Definite) return;
    const double Free = FAxis.Available - Used();
    if (!(Free > 0)) return;
    std::vector<size_t> Auto;
    for (size_t I = 0; I < FTracks.size(); ++I)
      if (FTracks[I].Max.Kind == BreadthKind::Auto && !FTracks[I].Collapsed) Auto.push_back(I);
    for (size_t I : Auto) FTracks[I].Base = Sat(FTracks[I].Base + Free / Auto.size());
  }

  const AxisSizing& FAxis;
  std::vector<Track> FTracks;
};

}  // namespace

// Returns one size for each track in the given order; collapsed tracks stay in the list with size
// 0.
std::vector<double> SizeTracks(const std::vector<TrackSize>& Tracks,
                               const std::vector<SizingItem>& Items, const AxisSizing& Axis) {
  return Sizer(Tracks, Axis).Run(Items);
}

std::vector<double> TrackLines(const std::vector<double>& Sizes, double Gap, double Available,
                               ContentAlign Align, const std::vector<bool>& Collapsed) {
  const size_t N = Sizes.size();
  auto collapsed = [&](size_t I) { return I < Collapsed.size() && Collapsed[I]; };
  size_t Open = 0;
  double Used = 0;
  for (size_t I = 0; I < N; ++I) {
    Used += Sizes[I];
    if (!collapsed(I)) ++Open;
  }
  Used += Open > 1 ? Gap * (Open - 1) : 0;
  // The free space is negative when the tracks overflow, and only open tracks count as places to
  // put space between.
  const SpaceDistribution Space = DistributeSpace(Align, Available - Used, Open);
  const double Lead = Space.Leading, Between = Gap + Space.Between;
  std::vector<double> Lines(N + 1);
  double At = Lead;
  bool First = true;
  for (size_t I = 0; I < N; ++I) {
    // A collapsed track stands where the open track before it ends, without gaps.
    if (!collapsed(I)) {
      if (!First) At += Between;
      First = false;
    }
    Lines[I] = At;
    At += Sizes[I];
  }
  Lines[N] = At;
  return Lines;
}

}  // namespace norlo::grid
