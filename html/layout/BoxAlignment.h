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
#include <optional>
#include <string_view>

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

// The keyword of justify-content or align-content, or nullopt for a value that
// is not one (the declaration is then ignored). "safe" and "unsafe" prefixes
// are read and dropped: overflowing boxes stay where the keyword puts them.
std::optional<ContentAlign> ParseContentAlign(std::u16string_view Value);
// The keyword of align-items, align-self or justify-self.
std::optional<SelfAlign> ParseSelfAlign(std::u16string_view Value);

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
