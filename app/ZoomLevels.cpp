/*
 * Moves a zoom along the ascending step table, one entry per step in either direction, and stays
 * at the first or last entry once there.
 */
#include "app/ZoomLevels.h"

#include <algorithm>
#include <iterator>

namespace norlo {

int StepZoom(int currentPercent, int steps) {
  constexpr int count = static_cast<int>(std::size(ZoomStepsPercent));
  // Past `count` steps every zoom sits at an end.
  steps = std::clamp(steps, -count, count);
  int result = currentPercent;
  for (; steps > 0; --steps) {
    int next = ZoomStepsPercent[count - 1];
    for (const int step : ZoomStepsPercent)
      if (step > result) {
        next = step;
        break;
      }
    result = next;
  }
  for (; steps < 0; ++steps) {
    int previous = ZoomStepsPercent[0];
    // Keeps the last entry below result: one step down from 105 gives 100.
    for (const int step : ZoomStepsPercent)
      if (step < result) previous = step;
    result = previous;
  }
  return result;
}

}  // namespace norlo
