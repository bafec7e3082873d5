#pragma once
// A grid track's sizing function as a template or grid-auto-rows/-columns
// writes it: a minimum and a maximum breadth (a length, a percentage, a share
// of the free space in fr, or one of the content keywords), and the limit of
// fit-content().

#include <cstdint>

namespace norlo::grid {

// Tracks of one axis of a grid: the explicit ones a template makes and the
// implicit ones placement adds, together. Lines past this in either direction
// are clamped onto the last one, so a page cannot make a grid of millions of
// tracks.
inline constexpr int kMaxTracks = 100'000;
// Tracks one track list may write out (repeat() counts included). Areas are
// written out in full in their text, so they may reach kMaxTracks.
inline constexpr int kMaxExplicitTracks = 10'000;

enum class BreadthKind : uint8_t { Length, Percent, Flex, Auto, MinContent, MaxContent };

struct Breadth {
  BreadthKind Kind = BreadthKind::Auto;
  double Value = 0;  // pixels, percent or fr

  static Breadth Px(double V) { return {BreadthKind::Length, V}; }
  static Breadth Pct(double V) { return {BreadthKind::Percent, V}; }
  static Breadth Fr(double V) { return {BreadthKind::Flex, V}; }
  static Breadth Of(BreadthKind K) { return {K, 0}; }

  bool IsFixed() const { return Kind == BreadthKind::Length || Kind == BreadthKind::Percent; }
  bool IsFlex() const { return Kind == BreadthKind::Flex; }
  bool IsIntrinsic() const {
    return Kind == BreadthKind::Auto || Kind == BreadthKind::MinContent ||
           Kind == BreadthKind::MaxContent;
  }
  bool operator==(const Breadth&) const = default;
};

struct TrackSize {
  Breadth Min = Breadth::Of(BreadthKind::Auto);
  Breadth Max = Breadth::Of(BreadthKind::Auto);
  bool FitContent = false;  // fit-content(Limit): max-content, at most Limit
  Breadth Limit{};

  // One breadth as the whole function: a flexible one has an auto minimum.
  static TrackSize Single(Breadth B) {
    return B.IsFlex() ? TrackSize{Breadth::Of(BreadthKind::Auto), B} : TrackSize{B, B};
  }
  static TrackSize MinMax(Breadth Min, Breadth Max) { return {Min, Max}; }
  static TrackSize FitContentOf(Breadth Limit) {
    return {Breadth::Of(BreadthKind::Auto), Breadth::Of(BreadthKind::MaxContent), true, Limit};
  }
  bool operator==(const TrackSize&) const = default;
};

}  // namespace norlo::grid
