/*
 * Turns the minimum, maximum and percentage of each column into final widths. Reset comes first,
 * since the other functions index its four equally long vectors by column. The SpreadSpan
 * functions then raise the figures of the columns under a spanning cell until they hold it, and
 * one of the three fitting functions writes Widths from the result. Percentages are in tenths, so
 * 1000 is the whole table. Sums are taken in 64 bits and saturated, and each rounded division is
 * followed where needed by a step that hands out the pixels left over.
 */
#include "html/tables/ColumnWidths.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Arithmetic.h"

namespace norlo {

using platform::MulDiv;
using platform::SaturateToInt;

void ColumnWidths::Reset(int NumCols) {
  const auto n = static_cast<size_t>(std::max(NumCols, 0));
  Widths.assign(n, 0);
  MinWidths.assign(n, 0);
  MaxWidths.assign(n, 0);
  Percents.assign(n, 0);
}

// A negative Count means up to the end, and a range reaching past either end is cut to the columns
// that exist.
int SumOf(const std::vector<int>& Values, int First, int Count) {
  const int end = Count < 0 ? static_cast<int>(Values.size())
                            : std::min<int>(First + Count, static_cast<int>(Values.size()));
  int64_t sum = 0;
  for (int c = std::max(First, 0); c < end; ++c) sum += Values[static_cast<size_t>(c)];
  return SaturateToInt(sum);
}

// Raises the columns in proportion to what they have, and never lowers them. Values 30 and 10 with
// Need 60 lack 20 and become 45 and 15. If all are 0 there is no proportion to go by, and the
// first column takes the whole need. The span must lie inside Values.
void SpreadSpanProportional(std::vector<int>& Values, int First, int S, int Need) {
  const int total = SumOf(Values, First, S);
  if (total >= Need) return;
  if (total < 1) {
    Values[static_cast<size_t>(First)] = Need;
    return;
  }
  const int excess = SaturateToInt(int64_t{Need} - total);
  for (int c = First; c < First + S; ++c) {
    int& v = Values[static_cast<size_t>(c)];
    v = SaturateToInt(int64_t{v} + MulDiv(v, excess, total));
  }
}

// Replaces the values instead of adding to them: 30 and 10 with Need 80 and Total 40 become 60 and
// 20. With Total 0, Need 100 over three columns gives 33 each.
void SpreadSpanRescaled(std::vector<int>& Values, int First, int S, int Need, int Total) {
  int64_t sum = 0;
  for (int c = First; c < First + S; ++c) {
    int& v = Values[static_cast<size_t>(c)];
    v = Total != 0 ? MulDiv(Need, v, Total) : Need / S;
    sum += v;
  }
  // The first column takes what is missing, either from rounding or because Total was larger than
  // the columns' real sum. In the case of three times 33 it becomes 34.
  if (sum < Need) {
    int& first = Values[static_cast<size_t>(First)];
    first = SaturateToInt(int64_t{first} + Need - sum);
  }
}

void SpreadSpanWithPercents(ColumnWidths& C, int First, int S, int Min, int Max, int P,
                            bool SpansAll, int TheWidth) {
  int totalMin = SumOf(C.MinWidths, First, S);
  int totalMax = SumOf(C.MaxWidths, First, S);
  int unspec = 0;
  int64_t pctSum = 0;
  for (int c = First; c < First + S; ++c) {
    const int p = C.Percents[static_cast<size_t>(c)];
    if (p < 1)
      ++unspec;
    else
      pctSum += p;
  }
  // A cell across the whole table already has TheWidth to itself, so only a need beyond that
  // counts as excess.
  if (SpansAll) {
    totalMin = std::max(totalMin, TheWidth);
    totalMax = std::max(totalMax, TheWidth);
  }
  const int64_t minExcess = int64_t{Min} - totalMin;
  const int64_t maxExcess = int64_t{Max} - totalMax;
  if (P <= 0 && pctSum <= 0) {
    if (minExcess > 0) SpreadSpanRescaled(C.MinWidths, First, S, Min, totalMin);
    if (maxExcess > 0) SpreadSpanRescaled(C.MaxWidths, First, S, Max, totalMax);
    return;
  }
  const int pcts = SaturateToInt(pctSum);
  // The columns without a percentage split what the cell's percentage leaves. P 500 over columns
  // of 200, 0 and 0 gives (500 - 200) / 2 = 150 to each of the last two.
  const int share = unspec >= 1 ? std::max((P - pcts) / unspec, 0) : 0;
  // This matches the span's percentages after the loop below, apart from rounding, so the shares
  // of an excess add up to about the whole.
  const int denom = std::max(P, pcts);
  for (int c = First; c < First + S; ++c) {
    int& p = C.Percents[static_cast<size_t>(c)];
    // If each column has a percentage but they fall short of P, they are scaled up: 100 and 200
    // with P 600 become 200 and 400. A shortfall of one tenth is let pass.
    if (unspec == 0 && int64_t{pcts} + 1 < P)
      p = MulDiv(p, P, pcts);
    else if (share > 0 && p == 0)
      p = share;
  }
  // The minima go before the maxima because MaxWidths serves as the weight here and must still
  // match totalMax. An excess of 60 over maxima of 100 and 200 adds 20 and 40. Percentages are the
  // weight when each column has one or the maxima are all 0.
  for (int c = First; c < First + S; ++c) {
    const auto i = static_cast<size_t>(c);
    if (minExcess > 0) {
      const int add = unspec < 1 || totalMax < 1
                          ? MulDiv(SaturateToInt(minExcess), C.Percents[i], denom)
                          : MulDiv(SaturateToInt(minExcess), C.MaxWidths[i], totalMax);
      C.MinWidths[i] = SaturateToInt(int64_t{C.MinWidths[i]} + add);
    }
  }
  for (int c = First; c < First + S; ++c) {
    const auto i = static_cast<size_t>(c);
    if (maxExcess > 0)
      C.MaxWidths[i] = SaturateToInt(int64_t{C.MaxWidths[i]} +
                                     MulDiv(SaturateToInt(maxExcess), C.Percents[i], denom));
  }
}

// Too little room gives the minima, even though the table then exceeds TablWidth. Ample room gives
// the maxima, unless the width was specified and must be filled. Between the two, each column gets
// the same fraction of its own range: minima 50 and 50, maxima 150 and 250 and TablWidth 250 give
// E 150 of D 300, so 100 and 150.
void WidthsFromMinMax(ColumnWidths& C, int TablWidth, bool Specified) {
  const int n = C.Count();
  const int totalMin = SumOf(C.MinWidths), totalMax = SumOf(C.MaxWidths);
  if (TablWidth < totalMin) {
    C.Widths = C.MinWidths;
    return;
  }
  if (TablWidth >= totalMax && !Specified) {
    C.Widths = C.MaxWidths;
    return;
  }
  const int D = SaturateToInt(int64_t{totalMax} - totalMin);
  const int E = SaturateToInt(int64_t{TablWidth} - totalMin);
  // Without a range to divide, the extra room follows the minima: 40 and 60 in 150 become 60 and
  // 90. This also keeps D from being a zero divisor below.
  if (D <= 0) {
    if (totalMin < 1) {
      // Nothing to scale by: the room is shared evenly, the first columns
      // taking the odd pixels.
      for (int c = 0; c < n; ++c) C.Widths[static_cast<size_t>(c)] = E / n + (c < E % n ? 1 : 0);
      return;
    }
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      C.Widths[i] = SaturateToInt(int64_t{C.MinWidths[i]} + MulDiv(C.MinWidths[i], E, totalMin));
    }
    return;
  }
  for (int c = 0; c < n; ++c) {
    const auto i = static_cast<size_t>(c);
    C.Widths[i] =
        SaturateToInt(int64_t{C.MinWidths[i]} +
                      MulDiv(SaturateToInt(int64_t{C.MaxWidths[i]} - C.MinWidths[i]), E, D));
  }
  // Rounding can leave the sum some pixels off. Each column gives or takes at most one, and
  // columns whose minimum equals their maximum are not cut.
  int64_t excess = int64_t{SumOf(C.Widths)} - TablWidth;
  for (int c = 0; c < n && excess != 0; ++c) {
    const auto i = static_cast<size_t>(c);
    if (excess < 0) {
      ++C.Widths[i];
      ++excess;
    } else if (C.MinWidths[i] < C.MaxWidths[i]) {
      --C.Widths[i];
      --excess;
    }
  }
}

void SpecifiedWidthWillFit(ColumnWidths& C, int TheWidth) {
  const int n = C.Count();
  if (n == 0) return;
  // Marks percentage columns held at their minimum, which take no further part in sharing.
  std::vector<char> fixed(static_cast<size_t>(n), 0);
  int unspec = 0, lastUnspec = -1;
  int64_t spread = 0, pctSum = 0;
  for (int c = 0; c < n; ++c) {
    const auto i = static_cast<size_t>(c);
    const int p = C.Percents[i];
    if (p < 1) {
      C.Widths[i] = C.MinWidths[i];
      ++unspec;
      lastUnspec = c;
      spread += std::max(int64_t{C.MaxWidths[i]} - C.MinWidths[i], int64_t{0});
    } else {
      // 250 tenths of a width of 600 ask for 150. A column with a minimum of 180 gets 180 instead
      // and is fixed.
      const int w = MulDiv(TheWidth, p, 1000);
      if (C.MinWidths[i] < w) {
        C.Widths[i] = w;
        pctSum += p;
      } else {
        C.Widths[i] = C.MinWidths[i];
        fixed[i] = 1;
      }
    }
  }
  int64_t excess = int64_t{SumOf(C.Widths)} - TheWidth;
  // Reads fixed by reference, so a column drops out as soon as the loops below fix it.
  auto percentColumn = [&](size_t i) { return C.Percents[i] >= 1 && !fixed[i]; };
  if (excess < 0) {
    const int R = SaturateToInt(-excess);
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      int add = 0;
      if (unspec == 0) {
        // Every percentage column fixed leaves no base to share by.
        if (percentColumn(i) && pctSum > 0) add = MulDiv(R, C.Percents[i], SaturateToInt(pctSum));
      } else if (C.Percents[i] < 1) {
        // When the columns' ranges are small against the room, sharing by range would give nearly
        // all of it to a few, so it is shared evenly. With 400 to give, that happens for a spread
        // below 100.
        if (spread < 1 || spread < -excess / 4)
          add = R / unspec;
        else
          add = MulDiv(R, std::max(C.MaxWidths[i] - C.MinWidths[i], 0), SaturateToInt(spread));
      }
      C.Widths[i] = SaturateToInt(int64_t{C.Widths[i]} + add);
    }
  } else if (excess > 0) {
    // Fixing a column at its minimum changes the others' shares, hence the repeated passes. In a
    // width of 400, two columns at 500 tenths start at 200 and a third needs 60, so 60 must go. If
    // the first has a minimum of 190 it gives 10 and is fixed, and the second gives the other 50.
    for (int pass = 0; pass < 4; ++pass) {
      bool changed = false;
      for (int c = 0; c < n; ++c) {
        const auto i = static_cast<size_t>(c);
        if (!percentColumn(i) || pctSum <= 0) continue;
        const int cut = MulDiv(SaturateToInt(excess), C.Percents[i], SaturateToInt(pctSum));
        if (int64_t{C.Widths[i]} - cut < C.MinWidths[i]) {
          fixed[i] = 1;
          excess -= int64_t{C.Widths[i]} - C.MinWidths[i];
          pctSum -= C.Percents[i];
          C.Widths[i] = C.MinWidths[i];
          changed = true;
        }
      }
      if (!changed) break;
    }
    if (pctSum > 0) {
      const int ex = SaturateToInt(excess), ps = SaturateToInt(pctSum);
      for (int c = 0; c < n; ++c) {
        const auto i = static_cast<size_t>(c);
        if (percentColumn(i))
          C.Widths[i] = SaturateToInt(int64_t{C.Widths[i]} - MulDiv(ex, C.Percents[i], ps));
      }
    }
  }
  const int sum = SumOf(C.Widths);
  if (sum > TheWidth) {
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      if (fixed[i]) continue;
      C.Widths[i] = SaturateToInt(int64_t{C.Widths[i]} + TheWidth - sum);
      break;
    }
  } else {
    const int rest = TheWidth - sum;
    if (lastUnspec >= 0) {
      // The last column without a percentage absorbs the rest, so the percentage columns keep
      // their exact shares.
      C.Widths[static_cast<size_t>(lastUnspec)] += rest;
    } else {
      for (int c = 0; c < n; ++c)
        C.Widths[static_cast<size_t>(c)] += rest / n + (c < rest % n ? 1 : 0);
    }
  }
}

namespace {

// When the percentages cannot all be met in TheWidth they are scaled down,
// round by round, until the percentage columns and the minima of the others
// fit; a column whose share falls below its minimum loses its percentage.
// The rounds are bounded: each one lowers the room strictly, and a table
// that still does not fit after many of them is laid out from its minima.
void FitPercentages(ColumnWidths& C, int& TotalMin, int& TotalMax, int TheWidth) {
  constexpr int kMaxRounds = 64;
  const int n = C.Count();
  int prev = 0x0FFFFFFF;
  for (int round = 0; round < kMaxRounds; ++round) {
    int64_t rest = 0, pctW = 0;
    bool anyPercent = false;
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      if (C.Percents[i] >= 1) continue;
      rest += C.MinWidths[i];
    }
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      if (C.Percents[i] < 1) continue;
      const int w = MulDiv(TheWidth, C.Percents[i], 1000);
      if (w < C.MinWidths[i]) {
        // Without its percentage the column counts among the others, and its minimum joins rest
        // for this round and later ones.
        C.Percents[i] = 0;
        rest += C.MinWidths[i];
      } else {
        pctW += w;
        anyPercent = true;
      }
    }
    // Nothing is left to fit. MinWidths and MaxWidths have not been touched, so the caller's
    // totals still hold.
    if (!anyPercent || pctW <= 0) return;
    if (TheWidth < rest + pctW) {
      // The cap of prev - 1 makes each round's room smaller than the last. For TheWidth 500, a
      // column at 600 tenths wants 300 beside a minimum of 250; avail is 250, the percentage drops
      // to 500 tenths, and the next round fits exactly. A negative avail turns percentages
      // negative, which counts as having none.
      const int avail =
          SaturateToInt(std::min<int64_t>(int64_t{TheWidth} - rest, int64_t{prev} - 1));
      for (int c = 0; c < n; ++c) {
        int& p = C.Percents[static_cast<size_t>(c)];
        if (p >= 1) p = MulDiv(p, avail, SaturateToInt(pctW));
      }
      prev = avail;
      continue;
    }
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      if (C.Percents[i] < 1) continue;
      // Equal minimum and maximum pin the column, so the sharing by range in the caller adds
      // nothing to it.
      C.MinWidths[i] = C.MaxWidths[i] = MulDiv(TheWidth, C.Percents[i], 1000);
    }
    TotalMin = SumOf(C.MinWidths);
    TotalMax = SumOf(C.MaxWidths);
    return;
  }
}

}  // namespace

// Looks for the width at which the percentages hold and the content fits at its maximum, and uses
// it if TheWidth allows. Otherwise the percentages are reduced and TheWidth is filled from minima
// and maxima. Percentages adding up to more than 1000 are ignored altogether.
void FreeWidthWillFit(ColumnWidths& C, int TotalMin, int TotalMax, int TheWidth) {
  const int n = C.Count();
  if (n == 0) return;
  const int pctSum = SumOf(C.Percents);
  if (pctSum > 0 && pctSum <= 1000) {
    int need = 0;
    int64_t freeMax = 0;
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      if (C.Percents[i] >= 1)
        need = std::max(need, MulDiv(C.MaxWidths[i], 1000, C.Percents[i]));
      else
        freeMax += C.MaxWidths[i];
    }
    const int fm = SaturateToInt(freeMax);
    int wanted;
    // At a full 1000 no width leaves the other columns a share, and the division below would be by
    // zero, so a large fixed width is asked for if they have content.
    if (pctSum == 1000)
      wanted = fm >= 1 ? 30000 : 0;
    else
      wanted = MulDiv(fm, 1000, 1000 - pctSum);
    wanted = std::max(wanted, need);
    if (TheWidth >= wanted) {
      // A maximum of 120 at 250 tenths needs 480, and free columns of 300 in the other 750 need
      // 400. The table takes 480: 120 for the percentage column and 360 for the free ones.
      const int freeShare = MulDiv(wanted, 1000 - pctSum, 1000);
      for (int c = 0; c < n; ++c) {
        const auto i = static_cast<size_t>(c);
        if (C.Percents[i] >= 1)
          C.Widths[i] = MulDiv(wanted, C.Percents[i], 1000);
        else
          C.Widths[i] = fm < 1 ? 0 : MulDiv(C.MaxWidths[i], freeShare, fm);
      }
      return;
    }
    FitPercentages(C, TotalMin, TotalMax, TheWidth);
  }
  int target = 0;
  // Equal totals leave no range to divide by, so the room is split evenly.
  if (TotalMax == TotalMin) {
    const int each = SaturateToInt((int64_t{TheWidth} - TotalMin) / n);
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      C.Widths[i] = SaturateToInt(int64_t{C.MinWidths[i]} + each);
    }
  } else {
    const int room = SaturateToInt(int64_t{TheWidth} - TotalMin);
    const int range = SaturateToInt(int64_t{TotalMax} - TotalMin);
    int widest = 0;
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      const int d = SaturateToInt(int64_t{C.MaxWidths[i]} - C.MinWidths[i]);
      C.Widths[i] = SaturateToInt(int64_t{C.MinWidths[i]} + MulDiv(d, room, range));
      // The column with the widest range is remembered, as a few pixels of correction matter least
      // there.
      if (d > widest) {
        widest = d;
        target = c;
      }
    }
  }
  // Makes the sum match TheWidth. Three minima of 30 in 100 get 3 each, and the remaining pixel
  // makes the first column 34.
  const int64_t diff = int64_t{TheWidth} - SumOf(C.Widths);
  int& t = C.Widths[static_cast<size_t>(target)];
  t = SaturateToInt(t + diff);
}

}  // namespace norlo
