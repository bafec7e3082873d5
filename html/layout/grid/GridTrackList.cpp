/*
 * Parses track lists into sizes and line names, and later writes them out as explicit tracks.
 * ReadTrackList unrolls counted repeats at once but keeps an automatic repeat apart, since its
 * count depends on the container's size. Layout therefore goes through AutoRepeatCount first and
 * passes the count to Expand. Throughout, the list of names is kept one longer than the list of
 * tracks, because every track lies between two lines.
 */
#include "html/layout/grid/GridTrackList.h"

#include <algorithm>
#include <cmath>

#include "html/styles/Lengths.h"

namespace norlo::grid {

namespace {

// A length token in pixels; nullopt for a unit that is no length.
std::optional<double> LengthPx(const ValueToken& T, const LengthBasis& B) {
  const std::u16string& U = T.Text;
  const double N = T.Number;
  // A number without a unit is a length only when it is zero.
  if (U.empty()) return N == 0 ? std::optional<double>(0) : std::nullopt;
  if (U == u"px") return N;
  if (U == u"em") return N * B.EmSize;
  if (U == u"ex") return N * B.ExSize;
  if (U == u"ch") return N * B.ExSize;
  if (U == u"rem") return N * B.RootEmSize;
  if (U == u"vw") return N * B.ViewWidth / 100.0;
  if (U == u"vh") return N * B.ViewHeight / 100.0;
  if (U == u"vmin") return N * std::min(B.ViewWidth, B.ViewHeight) / 100.0;
  if (U == u"vmax") return N * std::max(B.ViewWidth, B.ViewHeight) / 100.0;
  if (U == u"in" || U == u"cm" || U == u"mm" || U == u"pt" || U == u"pc" || U == u"q") {
    // The absolute units as every other length reads them, at a scale that keeps fractions.
    const std::u16string Text = u"1000" + U;
    return N * ConvertLength(Text, false, 0, B.EmSize, B.ExSize, 0) / 1000.0;
  }
  return std::nullopt;
}

constexpr double kMaxBreadth = 900'000'000;

double Bounded(double V) {
  return std::clamp(V, 0.0, kMaxBreadth);
}

// A track breadth: Flexible and Keywords say which kinds may stand here.
std::optional<Breadth> ReadBreadth(TokenReader& R, const LengthBasis& B, bool Flexible,
                                   bool Keywords) {
  // The token is only peeked at until the breadth is accepted, so a failure leaves the reader
  // where it was.
  const ValueToken* T = R.Peek();
  if (!T) return std::nullopt;
  if (T->Type == ValueToken::Numeric) {
    // Negative values make the whole value invalid; they are not raised to zero.
    if (T->Number < 0) return std::nullopt;
    Breadth Out;
    if (T->Text == u"%") {
      Out = Breadth::Pct(Bounded(T->Number));
    } else if (T->Text == u"fr") {
      if (!Flexible) return std::nullopt;
      Out = Breadth::Fr(Bounded(T->Number));
    } else if (const std::optional<double> Px = LengthPx(*T, B)) {
      Out = Breadth::Px(Bounded(*Px));
    } else {
      return std::nullopt;
    }
    R.Take();
    return Out;
  }
  if (!Keywords || T->Type != ValueToken::Ident) return std::nullopt;
  Breadth Out;
  if (T->IsIdent(u"auto"))
    Out = Breadth::Of(BreadthKind::Auto);
  else if (T->IsIdent(u"min-content"))
    Out = Breadth::Of(BreadthKind::MinContent);
  else if (T->IsIdent(u"max-content"))
    Out = Breadth::Of(BreadthKind::MaxContent);
  else
    return std::nullopt;
  R.Take();
  return Out;
}

// Decides whether a track's size can be counted before any item is measured. minmax(100px, 1fr)
// and minmax(auto, 100px) pass; 1fr, minmax(auto, 1fr) and fit-content() do not.
bool IsFixedSize(const TrackSize& S) {
  return !S.FitContent && (S.Min.IsFixed() || S.Max.IsFixed()) && !S.Min.IsFlex() &&
         (S.Min.IsFixed() || !S.Max.IsFlex());
}

// The pixels a fixed breadth stands for in an automatic repeat's count.
double FixedPx(const Breadth& B, double Available) {
  // The result -1 marks a breadth that is not fixed; a percentage of an unknown or empty size
  // counts as 0.
  if (B.Kind == BreadthKind::Length) return B.Value;
  if (B.Kind == BreadthKind::Percent) return Available > 0 ? B.Value * Available / 100.0 : 0;
  return -1;
}

// A track in an automatic repeat counts as its maximum when that is fixed,
// else as its minimum.
double RepeatTrackPx(const TrackSize& S, double Available) {
  // The maximum is never counted below the minimum: minmax(200px, 100px) counts as 200, and
  // minmax(100px, 1fr) as 100.
  const double Max = FixedPx(S.Max, Available);
  return Max >= 0 ? std::max(Max, std::max(0.0, FixedPx(S.Min, Available)))
                  : std::max(0.0, FixedPx(S.Min, Available));
}

void AppendNames(LineNames& Into, const LineNames& From) {
  for (const auto& N : From)
    if (std::find(Into.begin(), Into.end(), N) == Into.end()) Into.push_back(N);
}

// Names and sizes of a repeat(): [names] size [names] size ... [names].
bool ReadRepeatBody(TokenReader& R, const LengthBasis& B, std::vector<TrackSize>& Tracks,
                    std::vector<LineNames>& Names) {
  // Names[K] belongs to the line before track K, and the last list to the line after the last
  // track. The caller has already taken the function token, the count and the comma.
  Names.assign(1, {});
  while (!R.AtEnd() && R.Peek()->Type != ValueToken::Close) {
    if (R.Peek()->Type == ValueToken::OpenBracket) {
      if (!ReadLineNames(R, Names.back())) return false;
      continue;
    }
    // A repeat() inside this one fails here, because ReadTrackSize knows no such function.
    const std::optional<TrackSize> S = ReadTrackSize(R, B);
    if (!S) return false;
    Tracks.push_back(*S);
    Names.emplace_back();
    if (Tracks.size() > static_cast<size_t>(kMaxExplicitTracks)) return false;
  }
  // Callers divide by the number of tracks and index Names by it, so a body without tracks must
  // fail.
  return R.TakeIf(ValueToken::Close) && !Tracks.empty();
}

}  // namespace

// A name already in Into is not added again, and "[]" is valid but adds nothing. On failure, names
// read before the error stay in Into.
bool ReadLineNames(TokenReader& R, LineNames& Into) {
  if (!R.TakeIf(ValueToken::OpenBracket)) return false;
  for (;;) {
    const ValueToken* T = R.Take();
    if (!T) return false;
    if (T->Type == ValueToken::CloseBracket) return true;
    if (!IsCustomName(*T)) return false;
    if (std::find(Into.begin(), Into.end(), T->Text) == Into.end()) Into.push_back(T->Text);
  }
}

std::optional<TrackSize> ReadTrackSize(TokenReader& R, const LengthBasis& B) {
  const ValueToken* T = R.Peek();
  if (!T) return std::nullopt;
  if (T->Type == ValueToken::Function && T->Text == u"minmax") {
    R.Take();
    // fr is refused as a minimum but allowed as the maximum. After an error inside the function
    // the reader is not rewound.
    const std::optional<Breadth> Min = ReadBreadth(R, B, false, true);
    if (!Min || !R.TakeIf(ValueToken::Comma)) return std::nullopt;
    const std::optional<Breadth> Max = ReadBreadth(R, B, true, true);
    if (!Max || !R.TakeIf(ValueToken::Close)) return std::nullopt;
    return TrackSize::MinMax(*Min, *Max);
  }
  if (T->Type == ValueToken::Function && T->Text == u"fit-content") {
    R.Take();
    const std::optional<Breadth> Limit = ReadBreadth(R, B, false, false);
    if (!Limit || !R.TakeIf(ValueToken::Close)) return std::nullopt;
    return TrackSize::FitContentOf(*Limit);
  }
  const std::optional<Breadth> One = ReadBreadth(R, B, true, true);
  if (!One) return std::nullopt;
  return TrackSize::Single(*One);
}

std::optional<TrackList> ReadTrackList(TokenReader& R, const LengthBasis& B) {
  TrackList L;
  if (R.TakeIdent(u"none")) return L;
  // Stays false for an empty value or one holding only line names, which is then refused below.
  bool Any = false;
  while (!R.AtEnd() && R.Peek()->Type != ValueToken::Slash) {
    const ValueToken* T = R.Peek();
    if (T->Type == ValueToken::OpenBracket) {
      // Names directly behind an automatic repeat must not mix with those before it. In "[a]
      // repeat(auto-fill, 50px) [b] 20px [c]", a goes to Names[0], b to AfterRepeat, and c to
      // Names[1] because a track has followed.
      if (!ReadLineNames(R, L.Repeat != AutoRepeat::None && L.Tracks.size() == L.RepeatAt
                                ? L.AfterRepeat
                                : L.Names.back()))
        return std::nullopt;
      continue;
    }
    if (T->Type == ValueToken::Function && T->Text == u"repeat") {
      R.Take();
      const ValueToken* Count = R.Take();
      if (!Count || !R.TakeIf(ValueToken::Comma)) return std::nullopt;
      if (Count->IsIdent(u"auto-fill") || Count->IsIdent(u"auto-fit")) {
        if (L.Repeat != AutoRepeat::None) return std::nullopt;  // one automatic repeat at most
        L.Repeat = Count->IsIdent(u"auto-fill") ? AutoRepeat::Fill : AutoRepeat::Fit;
        L.RepeatAt = L.Tracks.size();
        if (!ReadRepeatBody(R, B, L.RepeatTracks, L.RepeatNames)) return std::nullopt;
        if (!std::all_of(L.RepeatTracks.begin(), L.RepeatTracks.end(), IsFixedSize))
          return std::nullopt;
        Any = true;
        continue;
      }
      if (Count->Type != ValueToken::Numeric || !Count->Integer || !Count->Text.empty() ||
          Count->Number < 1)
        return std::nullopt;
      std::vector<TrackSize> Tracks;
      std::vector<LineNames> Names;
      if (!ReadRepeatBody(R, B, Tracks, Names)) return std::nullopt;
      // Written out as often as the track limit leaves room for.
      const double Room =
          std::floor(static_cast<double>(kMaxExplicitTracks - L.Tracks.size()) / Tracks.size());
      // The count is clamped as a double, so a huge one cannot overflow the int. With an empty
      // list, repeat(6000, 10px 20px) has room for 10000 / 2 = 5000 rounds.
      const int Times = static_cast<int>(std::clamp(Count->Number, 0.0, std::max(0.0, Room)));
      LineNames& Pending = L.Repeat != AutoRepeat::None && L.Tracks.size() == L.RepeatAt
                               ? L.AfterRepeat
                               : L.Names.back();
      // Pending may refer into L.Names, so it has to be used before the loop below grows that
      // vector.
      AppendNames(Pending, Names.front());
      for (int I = 0; I < Times; ++I) {
        for (size_t K = 0; K < Tracks.size(); ++K) {
          L.Tracks.push_back(Tracks[K]);
          L.Names.push_back(Names[K + 1]);
          // The end of one round and the start of the next are the same line: repeat(2, [a] 10px
          // [b]) gives the lines {a}, {b, a} and {b}.
          if (K + 1 == Tracks.size() && I + 1 < Times) AppendNames(L.Names.back(), Names.front());
        }
      }
      Any = true;
      continue;
    }
    const std::optional<TrackSize> S = ReadTrackSize(R, B);
    if (!S) return std::nullopt;
    // Tracks past the limit are still parsed, so a later error invalidates the value, but they are
    // not stored.
    if (L.Tracks.size() + L.RepeatTracks.size() < static_cast<size_t>(kMaxExplicitTracks)) {
      L.Tracks.push_back(*S);
      L.Names.emplace_back();
    }
    Any = true;
  }
  if (!Any) return std::nullopt;
  // With an automatic repeat, every other track must be of fixed size too.
  if (L.Repeat != AutoRepeat::None && !std::all_of(L.Tracks.begin(), L.Tracks.end(), IsFixedSize))
    return std::nullopt;
  return L;
}

std::optional<TrackList> ParseTrackList(std::u16string_view Text, const LengthBasis& B) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  TokenReader R(Tokens);
  std::optional<TrackList> L = ReadTrackList(R, B);
  // ReadTrackList stops at a slash, which is an error when the list is the whole value.
  if (!R.AtEnd()) return std::nullopt;
  return L;
}

std::vector<TrackSize> ParseTrackSizes(std::u16string_view Text, const LengthBasis& B) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  TokenReader R(Tokens);
  std::vector<TrackSize> Out;
  while (!R.AtEnd()) {
    const std::optional<TrackSize> S = ReadTrackSize(R, B);
    // One bad size or too many of them drops the whole list, which leaves the same empty result as
    // an empty text.
    if (!S || Out.size() >= static_cast<size_t>(kMaxExplicitTracks)) return {};
    Out.push_back(*S);
  }
  return Out;
}

int AutoRepeatCount(const TrackList& L, double Available, double Gap) {
  if (L.Repeat == AutoRepeat::None || L.RepeatTracks.empty()) return 0;
  // The subtraction cannot wrap, as ReadTrackList stores at most kMaxExplicitTracks tracks.
  const int Limit = std::max<int>(
      1, static_cast<int>((kMaxExplicitTracks - L.Tracks.size()) / L.RepeatTracks.size()));
  if (Available < 0) return 1;
  double Others = 0;
  for (const TrackSize& S : L.Tracks) Others += RepeatTrackPx(S, Available);
  double Each = 0;
  for (const TrackSize& S : L.RepeatTracks) Each += RepeatTrackPx(S, Available);
  Gap = std::max(0.0, Gap);
  // Others + N * Each + Gap * (tracks - 1) <= Available, with tracks = others + N * k.
  const double PerRepeat = Each + Gap * L.RepeatTracks.size();
  if (PerRepeat <= 0) return 1;
  // N repeats and the other tracks have one gap fewer than tracks, so one gap is added back here.
  // For repeat(auto-fill, 100px) in 500 pixels with gaps of 10, Room is 510 and PerRepeat 110,
  // giving 4 repeats; a fifth would need 540.
  const double Room = Available - Others - Gap * (static_cast<double>(L.Tracks.size()) - 1);
  const double N = std::floor(Room / PerRepeat);
  // At least one repeat is made even when it overflows; the negated test also catches NaN.
  if (!(N >= 1)) return 1;
  return static_cast<int>(std::min<double>(N, Limit));
}

ExplicitTracks Expand(const TrackList& L, int RepeatCount) {
  ExplicitTracks E;
  if (L.Repeat == AutoRepeat::None) RepeatCount = 0;
  E.Tracks.reserve(L.Tracks.size() + static_cast<size_t>(RepeatCount) * L.RepeatTracks.size());
  E.Names.assign(1, L.Names.empty() ? LineNames{} : L.Names.front());
  // Adds to all three lists together, which keeps AutoFit as long as Tracks and Names one longer.
  auto addTrack = [&](const TrackSize& S, bool Fit, const LineNames& After) {
    E.Tracks.push_back(S);
    E.AutoFit.push_back(Fit);
    E.Names.push_back(After);
  };
  // Runs one step past the last track, since the repeat may stand at the very end.
  for (size_t I = 0; I <= L.Tracks.size(); ++I) {
    if (I == L.RepeatAt && RepeatCount > 0) {
      const bool Fit = L.Repeat == AutoRepeat::Fit;
      AppendNames(E.Names.back(), L.RepeatNames.front());
      for (int N = 0; N < RepeatCount; ++N)
        for (size_t K = 0; K < L.RepeatTracks.size(); ++K) {
          addTrack(L.RepeatTracks[K], Fit, L.RepeatNames[K + 1]);
          if (K + 1 == L.RepeatTracks.size() && N + 1 < RepeatCount)
            AppendNames(E.Names.back(), L.RepeatNames.front());
        }
      // The line that ends the last round also carries the names written after the repeat.
      AppendNames(E.Names.back(), L.AfterRepeat);
    }
    if (I < L.Tracks.size()) addTrack(L.Tracks[I], false, L.Names[I + 1]);
  }
  return E;
}

}  // namespace norlo::grid
