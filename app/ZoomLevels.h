#pragma once

namespace norlo {

// The zoom steps of Ctrl+plus and Ctrl+minus, in percent, from the smallest
// to the largest the window offers.
inline constexpr int ZoomStepsPercent[] = {50,  67,  75,  80,  90,  100, 110,
                                           125, 150, 175, 200, 250, 300};

// The zoom `steps` steps away from `currentPercent` (positive: larger),
// stopping at the ends. A zoom between two steps moves to the neighbouring one.
int StepZoom(int currentPercent, int steps);

}  // namespace norlo
