#include "html/layout/grid/GridPlacement.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

namespace norlo::grid {

namespace {

// Steps the whole placement may take (free-cell searches and cells marked);
// past them, the items left go where the search cursor stands, on top of
// what is there, so that no page makes placement slow.
constexpr int64_t kPlacementWork = 20'000'000;

// The named lines of one axis, in explicit-grid line numbers from 0.
class NamedLines {
 public:
  explicit NamedLines(const PlacementAxis& Axis) : FCount(Axis.ExplicitTracks) {
    if (!Axis.Names) return;
    for (size_t I = 0; I < Axis.Names->size(); ++I)
      for (const std::u16string& Name : (*Axis.Names)[I])
        FLines[Name].push_back(static_cast<int>(I));
  }

  const std::vector<int>* Find(const std::u16string& Name) const {
    const auto It = FLines.find(Name);
    return It == FLines.end() ? nullptr : &It->second;
  }

  // The Nth line of the name from the start (N > 0) or the end (N < 0); the
  // implicit lines beyond the explicit grid all count as having it.
  int64_t Nth(const std::u16string& Name, int64_t N) const {
    const std::vector<int>* L = Find(Name);
    const int64_t Count = L ? static_cast<int64_t>(L->size()) : 0;
    if (N > 0) return N <= Count ? (*L)[N - 1] : FCount + (N - Count);
    return -N <= Count ? (*L)[Count + N] : -(-N - Count);
  }

  // The line N lines of the name away from From, forward or backward.
  int64_t SpanFrom(int64_t From, const std::u16string& Name, int64_t N, bool Forward) const {
    const std::vector<int>* L = Find(Name);
    std::vector<int> None;
    const std::vector<int>& Lines = L ? *L : None;
    if (Forward) {
      const auto After = std::upper_bound(Lines.begin(), Lines.end(), From);
      const int64_t Count = Lines.end() - After;
      if (N <= Count) return *(After + (N - 1));
      return std::max<int64_t>(From, FCount) + (N - Count);
    }
    const auto Before = std::lower_bound(Lines.begin(), Lines.end(), From);
    const int64_t Count = Before - Lines.begin();
    if (N <= Count) return *(Before - N);
    return std::min<int64_t>(From, 0) - (N - Count);
  }

  int Count() const { return FCount; }

 private:
  int FCount;
  std::unordered_map<std::u16string, std::vector<int>> FLines;
};

// One axis of one item: a definite start line (explicit-grid numbers) or
// none, and the number of tracks it spans.
struct AxisPlace {
  bool Definite = false;
  int64_t Start = 0;
  int64_t Span = 1;
};

int64_t LineOf(const GridLine& L, bool IsStart, const NamedLines& Lines) {
  if (L.NameOnly) {
    const std::u16string Side = L.Name + (IsStart ? u"-start" : u"-end");
    if (const std::vector<int>* Found = Lines.Find(Side)) return Found->front();
  }
  if (L.Name.empty()) return L.Number > 0 ? L.Number - 1 : int64_t{Lines.Count()} + 1 + L.Number;
  return Lines.Nth(L.Name, L.Number);
}

AxisPlace Resolve(const GridLine& S, const GridLine& E, const NamedLines& Lines) {
  AxisPlace P;
  auto between = [&](int64_t A, int64_t B) {
    if (A > B) std::swap(A, B);
    if (A == B) B = A + 1;
    P.Definite = true;
    P.Start = A;
    P.Span = B - A;
  };
  const bool StartLine = S.Type == GridLine::Line, EndLine = E.Type == GridLine::Line;
  if (StartLine && EndLine) {
    between(LineOf(S, true, Lines), LineOf(E, false, Lines));
  } else if (StartLine) {
    const int64_t A = LineOf(S, true, Lines);
    if (E.Type == GridLine::Span)
      between(A, E.Name.empty() ? A + E.Number : Lines.SpanFrom(A, E.Name, E.Number, true));
    else
      between(A, A + 1);
  } else if (EndLine) {
    const int64_t B = LineOf(E, false, Lines);
    if (S.Type == GridLine::Span)
      between(S.Name.empty() ? B - S.Number : Lines.SpanFrom(B, S.Name, S.Number, false), B);
    else
      between(B - 1, B);
  } else {
    // Placed automatically; a span to a named line counts as one track.
    const GridLine& Spanning = S.Type == GridLine::Span ? S : E;
    P.Span = Spanning.Type == GridLine::Span && Spanning.Name.empty() ? Spanning.Number : 1;
  }
  P.Start = std::clamp<int64_t>(P.Start, -kMaxTracks, kMaxTracks);
  P.Span = std::clamp<int64_t>(P.Span, 1, kMaxTracks);
  return P;
}

// Which cells are taken: for each row of the flow (the major axis), the
// taken stretches of the minor axis, sorted and apart.
class Occupancy {
 public:
  explicit Occupancy(int64_t& Work) : FWork(Work) {}

  // True when the cells are free; else NextMinor is past a stretch in the way.
  bool Fits(int Major, int Minor, int MajorSpan, int MinorSpan, int& NextMinor) const {
    bool Free = true;
    const int End = std::min<int>(Major + MajorSpan, static_cast<int>(FRows.size()));
    for (int R = Major; R < End; ++R) {
      ++FWork;
      const auto& Row = FRows[R];
      // The first stretch ending after Minor.
      auto It = std::upper_bound(Row.begin(), Row.end(), Minor,
                                 [](int M, const std::pair<int, int>& S) { return M < S.second; });
      if (It != Row.end() && It->first < Minor + MinorSpan) {
        Free = false;
        NextMinor = std::max(NextMinor, It->second);
      }
    }
    return Free;
  }

  void Mark(int Major, int Minor, int MajorSpan, int MinorSpan) {
    const int End = std::min(Major + MajorSpan, kMaxTracks);
    if (static_cast<int>(FRows.size()) < End) FRows.resize(End);
    for (int R = Major; R < End; ++R) {
      ++FWork;
      auto& Row = FRows[R];
      int A = Minor, B = Minor + MinorSpan;
      auto First =
          std::lower_bound(Row.begin(), Row.end(), A,
                           [](const std::pair<int, int>& S, int M) { return S.second < M; });
      auto Last = First;
      while (Last != Row.end() && Last->first <= B) {
        A = std::min(A, Last->first);
        B = std::max(B, Last->second);
        ++Last;
      }
      First = Row.erase(First, Last);
      Row.insert(First, {A, B});
    }
  }

 private:
  std::vector<std::vector<std::pair<int, int>>> FRows;
  int64_t& FWork;
};

struct FlowItem {
  AxisPlace Major, Minor;
  int MajorAt = 0, MinorAt = 0;  // the final place, in whole-grid tracks
};

// Shifts a definite place into whole-grid tracks and keeps it inside the limit.
void Settle(const AxisPlace& P, int Before, int& At, int& Span) {
  const int64_t S = std::clamp<int64_t>(P.Start + Before, 0, kMaxTracks - 1);
  At = static_cast<int>(S);
  Span = static_cast<int>(std::min<int64_t>(S + P.Span, kMaxTracks) - S);
}

}  // namespace

PlacementResult PlaceItems(const std::vector<ItemLines>& Items, const PlacementAxis& RowAxis,
                           const PlacementAxis& ColumnAxis, PlacementOptions Options) {
  const NamedLines RowLines(RowAxis), ColumnLines(ColumnAxis);
  const bool ByColumn = Options.ColumnFlow;
  std::vector<FlowItem> Flow(Items.size());
  int64_t MinMajor = 0, MinMinor = 0;
  for (size_t I = 0; I < Items.size(); ++I) {
    const ItemLines& L = Items[I];
    const AxisPlace Row = Resolve(L.RowStart, L.RowEnd, RowLines);
    const AxisPlace Column = Resolve(L.ColumnStart, L.ColumnEnd, ColumnLines);
    Flow[I].Major = ByColumn ? Column : Row;
    Flow[I].Minor = ByColumn ? Row : Column;
    if (Flow[I].Major.Definite) MinMajor = std::min(MinMajor, Flow[I].Major.Start);
    if (Flow[I].Minor.Definite) MinMinor = std::min(MinMinor, Flow[I].Minor.Start);
  }
  const PlacementAxis& MajorAxis = ByColumn ? ColumnAxis : RowAxis;
  const PlacementAxis& MinorAxis = ByColumn ? RowAxis : ColumnAxis;
  const int MajorBefore = static_cast<int>(std::min<int64_t>(-MinMajor, kMaxTracks));
  const int MinorBefore = static_cast<int>(std::min<int64_t>(-MinMinor, kMaxTracks));
  int MajorCount = std::min(kMaxTracks, MajorBefore + std::max(0, MajorAxis.ExplicitTracks));
  int MinorCount = std::min(kMaxTracks, MinorBefore + std::max(0, MinorAxis.ExplicitTracks));

  int64_t Work = 0;
  Occupancy Taken(Work);
  std::vector<int> MajorSpan(Flow.size()), MinorSpan(Flow.size());
  // Items with a place in both axes take their cells first.
  for (size_t I = 0; I < Flow.size(); ++I) {
    FlowItem& F = Flow[I];
    if (F.Major.Definite) Settle(F.Major, MajorBefore, F.MajorAt, MajorSpan[I]);
    if (F.Minor.Definite) Settle(F.Minor, MinorBefore, F.MinorAt, MinorSpan[I]);
    if (!F.Major.Definite) MajorSpan[I] = static_cast<int>(F.Major.Span);
    if (!F.Minor.Definite) MinorSpan[I] = static_cast<int>(F.Minor.Span);
    if (F.Major.Definite && F.Minor.Definite && Work < kPlacementWork)
      Taken.Mark(F.MajorAt, F.MinorAt, MajorSpan[I], MinorSpan[I]);
  }
  // Then the items held to a row (a column, flowing by columns): each goes
  // to the first free cells of its row, after the row's earlier ones unless dense.
  std::unordered_map<int, int> RowCursor;
  for (size_t I = 0; I < Flow.size(); ++I) {
    FlowItem& F = Flow[I];
    if (!F.Major.Definite || F.Minor.Definite) continue;
    int& Cursor = RowCursor[F.MajorAt];
    int Minor = Options.Dense ? 0 : Cursor;
    for (;;) {
      if (Work >= kPlacementWork || Minor + MinorSpan[I] > kMaxTracks) {
        Minor = std::clamp(Minor, 0, kMaxTracks - MinorSpan[I]);
        break;
      }
      int Next = Minor + 1;
      if (Taken.Fits(F.MajorAt, Minor, MajorSpan[I], MinorSpan[I], Next)) break;
      Minor = Next;
    }
    F.MinorAt = Minor;
    Cursor = Minor + MinorSpan[I];
    if (Work < kPlacementWork) Taken.Mark(F.MajorAt, F.MinorAt, MajorSpan[I], MinorSpan[I]);
  }
  // The minor axis holds every item placed so far and the widest automatic span.
  for (size_t I = 0; I < Flow.size(); ++I) {
    const FlowItem& F = Flow[I];
    if (F.Minor.Definite || F.Major.Definite)
      MinorCount = std::max(MinorCount, F.MinorAt + MinorSpan[I]);
    else
      MinorCount = std::max(MinorCount, MinorSpan[I]);
  }
  MinorCount = std::min(MinorCount, kMaxTracks);
  // The rest go where the cursor finds free cells. Dense searches start over
  // from the first place a search of the same shape could still succeed:
  // cells only ever fill, so no earlier place can have come free.
  int CursorMajor = 0, CursorMinor = 0;
  std::map<std::tuple<int, int, int>, std::pair<int, int>> DenseFrom;
  for (size_t I = 0; I < Flow.size(); ++I) {
    FlowItem& F = Flow[I];
    if (F.Major.Definite) continue;
    const int MS = MajorSpan[I];
    const int NS = std::min(MinorSpan[I], std::max(1, MinorCount));
    MinorSpan[I] = NS;
    const int FixedMinor = F.Minor.Definite ? F.MinorAt : -1;
    int Major = CursorMajor, Minor = CursorMinor;
    const auto Shape = std::make_tuple(MS, NS, FixedMinor);
    if (Options.Dense) {
      const auto It = DenseFrom.find(Shape);
      Major = It == DenseFrom.end() ? 0 : It->second.first;
      Minor = It == DenseFrom.end() ? 0 : It->second.second;
    }
    if (FixedMinor >= 0) {
      if (!Options.Dense && FixedMinor < CursorMinor) ++Major;
      Minor = FixedMinor;
    }
    for (;;) {
      if (Work >= kPlacementWork || Major + MS > kMaxTracks) {
        Major = std::clamp(Major, 0, kMaxTracks - MS);
        Minor = std::clamp(Minor, 0, std::max(0, MinorCount - NS));
        break;
      }
      if (FixedMinor < 0 && Minor + NS > MinorCount) {
        ++Major;
        Minor = 0;
        continue;
      }
      int Next = Minor + 1;
      if (Taken.Fits(Major, Minor, MS, NS, Next)) break;
      if (FixedMinor >= 0)
        ++Major;
      else
        Minor = Next;
      ++Work;
    }
    F.MajorAt = Major;
    F.MinorAt = Minor;
    if (Work < kPlacementWork) Taken.Mark(Major, Minor, MS, NS);
    if (Options.Dense)
      DenseFrom[Shape] = {Major, Minor};
    else
      CursorMajor = Major, CursorMinor = Minor;
  }

  PlacementResult Out;
  Out.Areas.resize(Flow.size());
  for (size_t I = 0; I < Flow.size(); ++I) {
    const FlowItem& F = Flow[I];
    MajorCount = std::max(MajorCount, F.MajorAt + MajorSpan[I]);
    MinorCount = std::max(MinorCount, F.MinorAt + MinorSpan[I]);
    GridArea& A = Out.Areas[I];
    const int MajorEnd = F.MajorAt + MajorSpan[I], MinorEnd = F.MinorAt + MinorSpan[I];
    if (ByColumn)
      A = {F.MinorAt, MinorEnd, F.MajorAt, MajorEnd};
    else
      A = {F.MajorAt, MajorEnd, F.MinorAt, MinorEnd};
  }
  Out.Rows = ByColumn ? MinorCount : MajorCount;
  Out.Columns = ByColumn ? MajorCount : MinorCount;
  Out.RowsBefore = ByColumn ? MinorBefore : MajorBefore;
  Out.ColumnsBefore = ByColumn ? MajorBefore : MinorBefore;
  return Out;
}

}  // namespace norlo::grid
