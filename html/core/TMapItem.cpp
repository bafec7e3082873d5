/*
 * Builds the clickable areas of an image map and finds the link under a point. AddArea turns the
 * shape and coords texts into a MapArea, which is stored with its link texts. GetURL then asks the
 * areas in the order they were added and stops at the first hit, so that order decides which of
 * two overlapping areas answers.
 */
#include "html/core/TMapItem.h"

#include <cstdint>

#include "html/core/TAttributeList.h"
#include "html/urls/UrlHelpers.h"
#include "platform/AsciiCase.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

using platform::Point;

class RectArea : public MapArea {
 public:
  explicit RectArea(platform::Rect R) : R_(R) {}
  bool Contains(Point P) const override { return R_.Contains(P); }

 private:
  platform::Rect R_;
};

// shape=default: the whole picture.
class WholeArea : public MapArea {
 public:
  bool Contains(Point) const override { return true; }
};

// An ellipse inscribed in a box; tested at pixel centres in doubled coordinates so that
// everything stays in integers.
class EllipseArea : public MapArea {
 public:
  explicit EllipseArea(platform::Rect Box) : Box_(Box) {}
  bool Contains(Point P) const override {
    const std::int64_t W = Box_.Width(), H = Box_.Height();
    if (W <= 0 || H <= 0) return false;
    // Twice the distance from the pixel's centre to the box's centre. For a box from 5 to 16,
    // pixel 15 gives 31 - 21 = 10 and 10/11 is inside; pixel 16 gives 12/11 and is outside.
    const std::int64_t Dx = 2 * std::int64_t(P.x) + 1 - (std::int64_t(Box_.left) + Box_.right);
    const std::int64_t Dy = 2 * std::int64_t(P.y) + 1 - (std::int64_t(Box_.top) + Box_.bottom);
    // (Dx / W)^2 + (Dy / H)^2 <= 1, in long double to stay clear of overflow on huge boxes
    const long double A = static_cast<long double>(Dx) / W;
    const long double B = static_cast<long double>(Dy) / H;
    return A * A + B * B <= 1.0L;
  }

 private:
  platform::Rect Box_;
};

// A polygon with the winding fill rule.
class PolygonArea : public MapArea {
 public:
  explicit PolygonArea(std::vector<Point> Points) : Points_(std::move(Points)) {}
  bool Contains(Point P) const override {
    // Pixel centre (x + 0.5, y + 0.5), doubled to stay in integers.
    const std::int64_t Px = 2 * std::int64_t(P.x) + 1, Py = 2 * std::int64_t(P.y) + 1;
    int Winding = 0;
    const std::size_t N = Points_.size();
    // Counts the edges crossing the pixel's row to its right, upward and downward ones with
    // opposite signs. Doubled corners are even and centres odd, so the row never passes through a
    // corner. In the square (0,0) (10,0) (10,10) (0,10), pixel (5,5) counts only the edge at x =
    // 10, which gives 1.
    for (std::size_t I = 0; I < N; ++I) {
      const Point& A = Points_[I];
      // The remainder joins the last point to the first; a polygon that already repeats its first
      // point only gains an edge of no length, which counts nothing.
      const Point& B = Points_[(I + 1) % N];
      const std::int64_t Ax = 2 * std::int64_t(A.x), Ay = 2 * std::int64_t(A.y);
      const std::int64_t Bx = 2 * std::int64_t(B.x), By = 2 * std::int64_t(B.y);
      const std::int64_t Cross = (Bx - Ax) * (Py - Ay) - (Px - Ax) * (By - Ay);
      if (Ay <= Py) {
        if (By > Py && Cross > 0) ++Winding;
      } else if (By <= Py && Cross < 0) {
        --Winding;
      }
    }
    return Winding != 0;
  }

 private:
  std::vector<Point> Points_;
};

// The whole piece must be an integer: "+7" gives 7, but "12px", "1.5" and "-" give 0, as does a
// magnitude above INT32_MAX.
int ToIntOrZero(std::u16string_view Piece) {
  if (Piece.empty()) return 0;
  std::size_t I = 0;
  bool Negative = false;
  if (Piece[0] == u'-' || Piece[0] == u'+') {
    Negative = Piece[0] == u'-';
    I = 1;
  }
  if (I >= Piece.size()) return 0;
  std::int64_t Value = 0;
  for (; I < Piece.size(); ++I) {
    const char16_t C = Piece[I];
    if (C < u'0' || C > u'9') return 0;
    Value = Value * 10 + (C - u'0');
    if (Value > INT32_MAX) return 0;
  }
  return static_cast<int>(Negative ? -Value : Value);
}

// Clamps to the int range, so edges computed from huge coordinates stop at the limit instead of
// wrapping round.
int Sat(std::int64_t V) {
  return static_cast<int>(V < INT32_MIN ? INT32_MIN : V > INT32_MAX ? INT32_MAX : V);
}

}  // namespace

// "10, 20,,30" gives 10, 20, 30, as a run of separators counts once. A leading comma still yields
// a 0 for the empty piece before it.
std::vector<int> ParseMapCoords(const std::u16string& Coords, int MaxCount) {
  std::vector<int> Out;
  const std::u16string Text = std::u16string(platform::TrimBlanks(Coords));
  std::size_t I = 0;
  while (I < Text.size() && static_cast<int>(Out.size()) < MaxCount) {
    std::size_t End = I;
    while (End < Text.size() && Text[End] != u',' && Text[End] != u' ') ++End;
    Out.push_back(ToIntOrZero(std::u16string_view(Text).substr(I, End - I)));
    while (End < Text.size() && (Text[End] == u',' || Text[End] == u' ')) ++End;
    I = End;
  }
  return Out;
}

void TMapItem::AddArea(const TAttributeList& Attributes) {
  auto Value = [&](Symb Sy) {
    const TAttribute* A = Attributes.Find(Sy);
    return A ? A->Name : std::u16string();
  };
  AddArea(Value(HrefSy), Value(TargetSy), Value(TitleSy), Value(ShapeSy), Value(CoordsSy),
          Attributes.Find(NoHrefSy) != nullptr);
}

void TMapItem::AddArea(const std::u16string& Href, const std::u16string& Target,
                       const std::u16string& Title, const std::u16string& Shape,
                       const std::u16string& Coords, bool NoHref) {
  if (AreaCount() >= kMaxAreas) return;
  // Four letters are enough to accept both "circ" and "circle", or "poly" and "polygon". Any other
  // text, an empty one included, is taken as a rectangle.
  const std::u16string Kind = platform::AsciiLowerCase(std::u16string_view(Shape).substr(0, 4));
  const std::vector<int> N = ParseMapCoords(Coords, kMaxCoords);
  std::unique_ptr<MapArea> Region;
  if (Kind == u"defa") {
    Region = std::make_unique<WholeArea>();
  } else if (Kind == u"circ") {
    if (N.size() < 3) return;
    const std::int64_t X = N[0], Y = N[1], R = N[2];
    // The extra 1 puts the box's centre on the centre of pixel (X, Y): X = 10, R = 5 gives 5 to
    // 16. A negative radius gives a box that holds no point.
    Region = std::make_unique<EllipseArea>(
        platform::Rect{Sat(X - R), Sat(Y - R), Sat(X + R + 1), Sat(Y + R + 1)});
  } else if (Kind == u"poly") {
    if (N.size() < 6) return;
    std::vector<platform::Point> Points;
    // A last x without its y is left out.
    for (std::size_t I = 0; I + 1 < N.size(); I += 2) Points.push_back({N[I], N[I + 1]});
    Region = std::make_unique<PolygonArea>(std::move(Points));
  } else {
    if (N.size() < 4) return;
    Region = std::make_unique<RectArea>(
        platform::Rect{N[0], N[1], Sat(std::int64_t(N[2]) + 1), Sat(std::int64_t(N[3]) + 1)});
  }
  // An empty Href marks an area without a link; it is stored all the same so that it can cover
  // later ones.
  FAreas.push_back(Area{NoHref ? std::u16string() : Href, Target, Title, std::move(Region)});
}

bool TMapItem::GetURL(int X, int Y, TUrlTarget& URLTarg, std::u16string& ATitle) const {
  for (const Area& A : FAreas) {
    if (!A.Region->Contains(platform::Point{X, Y})) continue;
    // Returns instead of trying the next area, which is how a linkless area hides those after it.
    // URLTarg and ATitle stay untouched whenever the result is false.
    if (A.Href.empty()) return false;
    URLTarg.Clear();
    URLTarg.URL = A.Href;
    URLTarg.Target = A.Target;
    ATitle = A.Title;
    return true;
  }
  return false;
}

}  // namespace norlo
