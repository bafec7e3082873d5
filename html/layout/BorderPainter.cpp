#include "html/layout/BorderPainter.h"

#include <algorithm>
#include <vector>

#include "html/layout/ColorShades.h"
#include "html/layout/SectionList.h"
#include "platform/Canvas.h"

namespace norlo {
namespace {

using platform::Point;
using platform::Rect;

constexpr int kTopLimit = -200;
constexpr int kBottomLimit = 5000;

// Corners in the order bottom-left, top-left, top-right, bottom-right; side i
// runs from corner i to corner i + 1.
std::array<Point, 4> Corners(const Rect& r) {
  return {Point{r.left, r.bottom}, Point{r.left, r.top}, Point{r.right, r.top},
          Point{r.right, r.bottom}};
}

Point Mid(Point a, Point b) {
  return Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

void FillQuad(platform::Canvas& C, platform::Color color, Point a, Point b, Point c, Point d) {
  // No pen, so neighbouring quadrilaterals share an edge without an outline widening either of
  // them.
  C.SetPen(platform::Pen{color, 1, platform::PenStyle::None});
  C.SetBrush(platform::Brush{color, false});
  C.Polygon({a, b, c, d});
}

// Horizontal limits are wider than the vertical ones: -5000 to 20000 against -200 to 5000.
Rect Limit(Rect r) {
  r.top = std::clamp(r.top, kTopLimit, kBottomLimit);
  r.bottom = std::clamp(r.bottom, kTopLimit, kBottomLimit);
  r.left = std::clamp(r.left, -kBottomLimit, 4 * kBottomLimit);
  r.right = std::clamp(r.right, -kBottomLimit, 4 * kBottomLimit);
  return r;
}

bool OneColour(BorderStyleType Style) {
  return Style == bssSolid || Style == bssInset || Style == bssOutset;
}

// The colour a one-colour side is filled with.
platform::Color SideColour(BorderStyleType Style, platform::Color C, bool LeftTop) {
  switch (Style) {
    case bssInset: return LeftTop ? DarkenColor(C) : LightenColor(C);
    case bssOutset: return LeftTop ? LightenColor(C) : DarkenColor(C);
    default: return C;
  }
}

// A ring whose sides are each at most one pixel wide and filled with one
// colour, around a box at least two pixels each way: the mitred corners of
// such sides cover whole pixels, the left side taking its whole column, the
// top and bottom the rest of their rows and the right side what is left. So
// four rectangles paint exactly the pixels the side polygons would, at a
// fraction of the cost; this is the border of nearly every table cell.
bool PaintThinRing(platform::Canvas& Canvas, const Rect& Outer, const std::array<int, 4>& W,
                   const SideColors& Colors, const SideStyles& Styles) {
  if (Outer.Width() < 2 || Outer.Height() < 2) return false;
  for (int k = 0; k < 4; ++k)
    if (W[k] < 0 || W[k] > 1 || (W[k] == 1 && !OneColour(Styles[k]))) return false;
  const Rect sides[4] = {
      Rect{Outer.left, Outer.top, Outer.left + 1, Outer.bottom},
      Rect{Outer.left + W[0], Outer.top, Outer.right, Outer.top + 1},
      Rect{Outer.right - 1, Outer.top + W[1], Outer.right, Outer.bottom - W[3]},
      Rect{Outer.left + W[0], Outer.bottom - 1, Outer.right, Outer.bottom},
  };
  platform::Color fill[4]{};
  for (int k = 0; k < 4; ++k) {
    if (W[k] == 0) continue;
    fill[k] = SideColour(Styles[k], Colors[k], k == 0 || k == 1);
    // A rectangle of no colour paints nothing, a polygon of it something.
    if (fill[k] == platform::kColorNone) return false;
  }
  for (int k = 0; k < 4; ++k)
    if (W[k] == 1) Canvas.FillRect(sides[k], fill[k]);
  return true;
}

}  // namespace

void PaintBoxBorder(platform::Canvas& Canvas, const Rect& OuterIn, const Rect& InnerIn,
                    const SideColors& Colors, const SideStyles& Styles, platform::Color Background,
                    bool Print) {
  (void)Print;
  const Rect Outer = Limit(OuterIn);
  const Rect Inner = Limit(InnerIn);
  const std::array<int, 4> W = {Inner.left - Outer.left, Inner.top - Outer.top,
                                Outer.right - Inner.right, Outer.bottom - Inner.bottom};
  if (W[0] == 0 && W[1] == 0 && W[2] == 0 && W[3] == 0) return;
  if (PaintThinRing(Canvas, Outer, W, Colors, Styles)) return;
  const auto O = Corners(Outer);
  const auto I = Corners(Inner);
  std::array<Point, 4> M{};
  bool anyMiddle = false, anyDouble = false, anyGap = false;
  for (BorderStyleType s : Styles) {
    anyMiddle |= s == bssGroove || s == bssRidge || s == bssDashed || s == bssDotted;
    anyDouble |= s == bssDouble;
    anyGap |= s == bssDashed || s == bssDotted || s == bssDouble;
  }
  if (anyMiddle)
    for (int k = 0; k < 4; ++k) M[k] = Mid(O[k], I[k]);
  std::array<Point, 4> OT{}, IT{};
  if (anyDouble) {
    std::array<int, 4> T{};
    for (int k = 0; k < 4; ++k) T[k] = W[k] / 3 + (W[k] % 3 == 2 ? 1 : 0);
    OT =
        Corners(Rect{Outer.left + T[0], Outer.top + T[1], Outer.right - T[2], Outer.bottom - T[3]});
    IT =
        Corners(Rect{Inner.left - T[0], Inner.top - T[1], Inner.right + T[2], Inner.bottom + T[3]});
  }
  if (Background != platform::kColorNone && anyGap)
    for (int k = 0; k < 4; ++k) {
      const int n = (k + 1) % 4;
      if (W[k] > 0) FillQuad(Canvas, Background, O[k], O[n], I[n], I[k]);
    }
  for (int k = 0; k < 4; ++k) {
    if (W[k] <= 0) continue;
    const int n = (k + 1) % 4;
    const platform::Color C = Colors[k];
    const bool leftTop = k == 0 || k == 1;
    switch (Styles[k]) {
      case bssSolid:
      case bssInset:
      case bssOutset:
        FillQuad(Canvas, SideColour(Styles[k], C, leftTop), O[k], O[n], I[n], I[k]);
        break;
      case bssGroove:
      case bssRidge: {
        const bool groove = Styles[k] == bssGroove;
        const bool outerDark = groove == leftTop;
        FillQuad(Canvas, outerDark ? DarkenColor(C) : LightenColor(C), O[k], O[n], M[n], M[k]);
        FillQuad(Canvas, outerDark ? LightenColor(C) : DarkenColor(C), M[k], M[n], I[n], I[k]);
        break;
      }
      case bssDouble:
        FillQuad(Canvas, C, O[k], O[n], OT[n], OT[k]);
        FillQuad(Canvas, C, IT[k], IT[n], I[n], I[k]);
        break;
      default: break;
    }
  }
  // Dashed and dotted sides: strokes along the middle line; neighbours of
  // the same style, colour and width join into one path.
  auto stroked = [&](int k) {
    return W[k] > 0 && (Styles[k] == bssDashed || Styles[k] == bssDotted);
  };
  auto same = [&](int a, int b) {
    return Styles[a] == Styles[b] && Colors[a] == Colors[b] && W[a] == W[b];
  };
  int k = 0;
  while (k < 4) {
    if (!stroked(k)) {
      ++k;
      continue;
    }
    std::vector<Point> path{M[k], M[(k + 1) % 4]};
    int j = k + 1;
    while (j < 4 && stroked(j) && same(k, j)) {
      path.push_back(M[(j + 1) % 4]);
      ++j;
    }
    if (k == 0 && j == 4) path.back() = M[0];  // all four sides: a closed path
    Canvas.SetPen(
        platform::Pen{Colors[k], W[k],
                      Styles[k] == bssDashed ? platform::PenStyle::Dash : platform::PenStyle::Dot});
    Canvas.Polyline(path);
    k = j;
  }
}

SideColors FrameColors3D(const TSectionList& Root, bool Raised) {
  using platform::SystemColor;
  using platform::SystemColorValue;
  const platform::Color dark = SystemColorValue(SystemColor::ButtonShadow);
  const platform::Color bg = platform::ResolveColor(Root.BackGround);
  const bool whitePage = (bg & 0xFFFFFF) == 0xFFFFFF;
  const platform::Color light = (Root.Printing || whitePage)
                                    ? platform::Rgb(0xC0, 0xC0, 0xC0)
                                    : SystemColorValue(SystemColor::ButtonHighlight);
  if (Raised) return {light, light, dark, dark};
  return {dark, dark, light, light};
}

void PaintFrame3D(const TSectionList& Root, platform::Canvas& Canvas, int X1, int Y1, int X2,
                  int Y2, bool Raised, int W) {
  const Rect outer{X1, Y1, X2, Y2};
  const Rect inner{X1 + W, Y1 + W, X2 - W, Y2 - W};
  PaintBoxBorder(Canvas, outer, inner, FrameColors3D(Root, Raised),
                 {bssSolid, bssSolid, bssSolid, bssSolid}, platform::kColorNone, Root.Printing);
}

}  // namespace norlo
