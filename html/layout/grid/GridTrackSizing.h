#pragma once
// The grid track sizing algorithm for one axis: base sizes and growth
// limits from the tracks' sizing functions, raised to fit the items in them
// (single-track items first, then spanning items by span, then items
// crossing flexible tracks), the free space handed out, fr tracks expanded
// and auto tracks stretched. Pure: items come as their contributions.

#include <vector>

#include "html/layout/BoxAlignment.h"
#include "html/layout/grid/GridTrackSize.h"

namespace norlo::grid {

struct SizingItem {
  int Start = 0, Span = 1;  // tracks
  // Outer sizes of the item: its min-content and max-content contributions,
  // and the smallest it may be (its minimum contribution).
  double MinContent = 0, MaxContent = 0, Minimum = 0;
};

enum class SizingMode {
  Definite,    // the container's size in the axis is known (Available)
  Indefinite,  // not known: tracks take their max-content sizes, fr from content
  MinContent,  // the container is as narrow as it can be
  MaxContent,  // the container is as wide as its content asks
};

struct AxisSizing {
  SizingMode Mode = SizingMode::Definite;
  double Available = 0;  // the content size in the axis, for Definite (and percentages)
  double Gap = 0;
  bool StretchAuto = true;  // content distribution normal or stretch: auto tracks take the rest
  // Tracks of an auto-fit repeat no item stands in: they size to 0 and
  // their gaps fold (may be empty: none collapse).
  std::vector<bool> Collapsed;
};

// The track sizes, one per track of Tracks.
std::vector<double> SizeTracks(const std::vector<TrackSize>& Tracks,
                               const std::vector<SizingItem>& Items, const AxisSizing& Axis);

// Where each track starts, from the content box's start, for tracks of
// those sizes with the gap between them and the extra space given out as
// justify-content or align-content says (Align, its edges already mapped
// onto the axis); one entry more than tracks, the grid's end. A collapsed
// track takes no gap.
std::vector<double> TrackLines(const std::vector<double>& Sizes, double Gap, double Available,
                               ContentAlign Align, const std::vector<bool>& Collapsed = {});

}  // namespace norlo::grid
