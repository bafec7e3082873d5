/*
 * Does the integer arithmetic of table rows: raising the rows under a span until they hold its
 * cell, filling a table height, and placing content vertically in a cell. SpreadRowSpan edits the
 * plan in place and DistributeHeights only reads it, so spans have to be spread before heights are
 * distributed. Sums are taken in 64 bits so that large rows cannot wrap.
 */
#include "html/tables/RowHeights.h"

#include <algorithm>
#include <cstdint>

#include "platform/Arithmetic.h"

namespace norlo {

using platform::SaturateToInt;

namespace {

int64_t Sum(const std::vector<int>& V, size_t First, size_t Count) {
  int64_t s = 0;
  for (size_t i = First; i < First + Count && i < V.size(); ++i) s += V[i];
  return s;
}

// S must be at least 1, which SpreadRowSpan checks. Three rows of 10 that need 50 lack 20: each
// gets 6 and the last 2 more, giving 16, 16 and 18.
void GrowTo(std::vector<int>& V, size_t First, int S, int64_t Need, int64_t Have) {
  if (Have >= Need) return;
  const int64_t more = Need - Have;
  const int64_t each = more / S;
  for (size_t i = First; i < First + static_cast<size_t>(S); ++i) V[i] = SaturateToInt(V[i] + each);
  const size_t last = First + static_cast<size_t>(S) - 1;
  V[last] = SaturateToInt(V[last] + more % S);
}

}  // namespace

void SpreadRowSpan(RowHeightPlan& Plan, int First, int S, int Min, int Desired, bool Specified) {
  const auto first = static_cast<size_t>(First);
  const auto count = static_cast<size_t>(S);
  // A span reaching past the last row is dropped whole, not clipped.
  if (S < 1 || first + count > Plan.MinHt.size()) return;
  const int64_t sumMin = Sum(Plan.MinHt, first, count), sumDes = Sum(Plan.DesHt, first, count);
  if (Specified)
    for (size_t i = first; i < first + count; ++i) Plan.Fixed[i] = 1;
  GrowTo(Plan.MinHt, first, S, Min, sumMin);
  GrowTo(Plan.DesHt, first, S, Desired, sumDes);
}

std::vector<int> DistributeHeights(const RowHeightPlan& Plan, int H) {
  const size_t n = Plan.MinHt.size();
  if (n == 0) return {};
  const int64_t sumMin = Sum(Plan.MinHt, 0, n), sumDes = Sum(Plan.DesHt, 0, n);
  // Rows are not squeezed below their minimum, so the result may add up to more than H.
  if (sumMin >= H) return Plan.MinHt;
  std::vector<int> heights(n, 0);
  int64_t given = 0;
  // Taking what is left of H, instead of its own rounded share, keeps rounding errors out of the
  // total.
  const auto giveLast = [&] { heights[n - 1] = SaturateToInt(H - given); };
  // Rows move the same fraction q from minimum to desired. With minimums 10 and 10, desired 20 and
  // 40 and H 40, q is 0.5 and the rows get 15 and 25.
  if (sumDes >= H) {
    // sumDes >= H > sumMin, so the base is positive.
    const double q = static_cast<double>(H - sumMin) / static_cast<double>(sumDes - sumMin);
    for (size_t i = 0; i + 1 < n; ++i) {
      heights[i] = SaturateToInt(
          int64_t{platform::RoundHalfEven(q * (Plan.DesHt[i] - Plan.MinHt[i]))} + Plan.MinHt[i]);
      given += heights[i];
    }
    giveLast();
    return heights;
  }
  size_t freeRows = 0;
  for (char f : Plan.Fixed) freeRows += f ? 0 : 1;
  if (freeRows == 0) {
    for (size_t i = 0; i + 1 < n; ++i) {
      // Rows that all want nothing share the height evenly.
      heights[i] = sumDes > 0 ? platform::RoundHalfEven(static_cast<double>(H) /
                                                        static_cast<double>(sumDes) * Plan.DesHt[i])
                              : SaturateToInt(H / static_cast<int64_t>(n));
      given += heights[i];
    }
    giveLast();
    return heights;
  }
  heights = Plan.DesHt;
  const int64_t extra = H - sumDes;
  const int64_t each = extra / static_cast<int64_t>(freeRows);
  size_t seen = 0;
  int64_t handed = 0;
  for (size_t i = 0; i < n; ++i) {
    if (Plan.Fixed[i]) continue;
    ++seen;
    // The last free row takes the remainder: 10 extra pixels over three free rows go out as 3, 3
    // and 4.
    const int64_t add = seen == freeRows ? extra - handed : each;
    heights[i] = SaturateToInt(heights[i] + add);
    handed += add;
  }
  return heights;
}

int CellYIndent(AlignmentType VAlign, int Room, int Current) {
  switch (VAlign) {
    case ATop: return 0;
    case AMiddle: return Room / 2;
    case ABaseline:
    case ABottom: return Room;
    default: return Current;
  }
}

}  // namespace norlo
