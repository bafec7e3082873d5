/*
 * Reduces the alignment keywords of a style to two small sets, then turns free pixels into offsets
 * along one axis. The two arithmetic functions treat the writing and flex edge names exactly like
 * plain start and end, so a context whose axis runs backwards has to map those names before it
 * calls them.
 */
#include "html/layout/BoxAlignment.h"

#include <cmath>

namespace norlo {

ContentAlign ContentAlignOf(const StyleAlignment& Style) {
  switch (Style.Position) {
    case StyleAlign::Start:
    case StyleAlign::Left:
    case StyleAlign::SelfStart: return ContentAlign::WritingStart;
    case StyleAlign::End:
    case StyleAlign::Right:
    case StyleAlign::SelfEnd: return ContentAlign::WritingEnd;
    // Content alignment has no baseline value of its own: first baseline becomes FlexStart and
    // last baseline FlexEnd.
    case StyleAlign::FlexStart:
    case StyleAlign::Baseline: return ContentAlign::FlexStart;
    case StyleAlign::FlexEnd:
    case StyleAlign::LastBaseline: return ContentAlign::FlexEnd;
    case StyleAlign::Center: return ContentAlign::Center;
    case StyleAlign::SpaceBetween: return ContentAlign::SpaceBetween;
    case StyleAlign::SpaceAround: return ContentAlign::SpaceAround;
    case StyleAlign::SpaceEvenly: return ContentAlign::SpaceEvenly;
    case StyleAlign::Stretch: return ContentAlign::Stretch;
    default: return ContentAlign::Normal;
  }
}

SelfAlign SelfAlignOf(const StyleAlignment& Style) {
  switch (Style.Position) {
    case StyleAlign::Auto: return SelfAlign::Auto;
    case StyleAlign::Stretch: return SelfAlign::Stretch;
    case StyleAlign::Start:
    case StyleAlign::Left:
    case StyleAlign::SelfStart: return SelfAlign::WritingStart;
    case StyleAlign::End:
    case StyleAlign::Right:
    case StyleAlign::SelfEnd: return SelfAlign::WritingEnd;
    case StyleAlign::FlexStart: return SelfAlign::FlexStart;
    case StyleAlign::FlexEnd: return SelfAlign::FlexEnd;
    case StyleAlign::Center: return SelfAlign::Center;
    // Unlike in ContentAlignOf, the baselines stay distinct here, so a context can still line
    // boxes up by them.
    case StyleAlign::Baseline: return SelfAlign::Baseline;
    case StyleAlign::LastBaseline: return SelfAlign::LastBaseline;
    default: return SelfAlign::Normal;
  }
}

// With 60 pixels free and 3 boxes, space-between gives {0, 30}, space-around {10, 20} and
// space-evenly {15, 15}.
SpaceDistribution DistributeSpace(ContentAlign Align, double Free, std::size_t Count) {
  if (!std::isfinite(Free)) Free = 0;
  const double N = static_cast<double>(Count);
  switch (Align) {
    case ContentAlign::End:
    case ContentAlign::FlexEnd:
    case ContentAlign::WritingEnd: return {Free, 0};
    case ContentAlign::Center: return {Free / 2, 0};
    case ContentAlign::SpaceBetween:
      // The count test also keeps N - 1 from being zero: a single box stays at the start.
      if (Free <= 0 || Count < 2) return {0, 0};
      return {0, Free / (N - 1)};
    case ContentAlign::SpaceAround:
      if (Free <= 0 || Count == 0) return {Free / 2, 0};
      return {Free / N / 2, Free / N};
    case ContentAlign::SpaceEvenly:
      if (Free <= 0 || Count == 0) return {Free / 2, 0};
      return {Free / (N + 1), Free / (N + 1)};
    default: return {0, 0};
  }
}

double SelfOffset(SelfAlign Align, double Free) {
  // An infinite or NaN room counts as none, so it can't spread into box positions.
  if (!std::isfinite(Free)) return 0;
  switch (Align) {
    case SelfAlign::End:
    case SelfAlign::FlexEnd:
    case SelfAlign::WritingEnd: return Free;
    case SelfAlign::Center: return Free / 2;
    default: return 0;
  }
}

}  // namespace norlo
