#pragma once
// Box alignment, shared by the flex and grid formatting contexts: how a
// container spreads the free space of a row of boxes along one axis (content
// distribution: justify-content, align-content) and where one box stands in
// the space it is given (self alignment: align-self, justify-self).
//
// Both work on one axis in its own forward sense: Start is the edge the axis
// starts from. A context maps the keywords that name a writing-mode edge
// (start, end, left, right) or a flex-relative edge (flex-start, flex-end)
// onto these before it asks.

#include <cstddef>

#include "html/styles/BoxLayoutStyle.h"

namespace norlo {

enum class ContentAlign : unsigned char {
  Normal,  // as stretch for the contexts that stretch, else as start
  Start,
  End,
  Center,
  SpaceBetween,
  SpaceAround,
  SpaceEvenly,
  Stretch,
  // Edges named by the flex container's axes, before a context maps them.
  FlexStart,
  FlexEnd,
  // Edges named by the writing mode (left-to-right, top-to-bottom).
  WritingStart,
  WritingEnd,
};

enum class SelfAlign : unsigned char {
  Auto,  // the container's default (align-items) decides
  Normal,
  Stretch,
  Start,
  End,
  Center,
  Baseline,
  LastBaseline,
  FlexStart,
  FlexEnd,
  WritingStart,
  WritingEnd,
};

// The alignment a box's style gives (justify-content, align-content), as a
// context lays boxes out by it. "safe" is not kept: an overflowing box stays
// where the keyword puts it.
ContentAlign ContentAlignOf(const StyleAlignment& Style);
// The alignment of one box (align-items, align-self, justify-self).
SelfAlign SelfAlignOf(const StyleAlignment& Style);

// Where the first box of a run stands and what goes between two of them, for
// Free pixels left over by Count boxes. Negative free space falls back as the
// distributed keywords do: space-between and stretch to start, space-around
// and space-evenly to center. Normal is start here.
struct SpaceDistribution {
  double Leading = 0;
  double Between = 0;
};
SpaceDistribution DistributeSpace(ContentAlign Align, double Free, std::size_t Count);

// Offset of a box inside its slot for Free pixels of room (negative when the
// box overflows it). Stretch, normal and the baselines are start here: the
// context sizes and lines them up itself.
double SelfOffset(SelfAlign Align, double Free);

}  // namespace norlo
