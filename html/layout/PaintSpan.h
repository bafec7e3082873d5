#pragma once
// The band of document rows an item can paint into: its own box, the overflow
// of its content, its list marker, whatever lies outside its flow height.
// Painting skips an item whose band stays clear of the rows being painted.

#include <algorithm>
#include <climits>

namespace norlo {

// Rows this far outside the painted rectangle are still painted, so that
// glyphs that reach beyond their line box are never cut by a skip.
inline constexpr int kPaintSlack = 40;

struct PaintSpan {
  int Top = INT_MAX;  // empty until something is added
  int Bottom = INT_MIN;

  // Everywhere: for items whose place on the page is decided while painting.
  static PaintSpan Everywhere() { return PaintSpan{INT_MIN, INT_MAX}; }
  static PaintSpan Rows(int From, int To) {
    return PaintSpan{std::min(From, To), std::max(From, To)};
  }

  bool Empty() const { return Top > Bottom; }
  bool Unbounded() const { return Top == INT_MIN || Bottom == INT_MAX; }
  void Add(const PaintSpan& Other) {
    Top = std::min(Top, Other.Top);
    Bottom = std::max(Bottom, Other.Bottom);
  }
  // The same rows moved down by Dy (up when negative), saturating.
  PaintSpan Shifted(int Dy) const;
  bool Meets(long long From, long long To) const { return !Empty() && Top <= To && From <= Bottom; }
};

inline PaintSpan PaintSpan::Shifted(int Dy) const {
  if (Empty()) return *this;
  auto move = [Dy](int v) {
    if (v == INT_MIN || v == INT_MAX) return v;
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(v) + Dy, INT_MIN + 1LL, INT_MAX - 1LL));
  };
  return PaintSpan{move(Top), move(Bottom)};
}

}  // namespace norlo
