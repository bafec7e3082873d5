// Client-side image map areas: shapes, coordinates, order and nohref.

#include <gtest/gtest.h>

#include "html/core/TMapItem.h"

namespace norlo {
namespace {

// Checks which link a client-side image map gives for a point. A list of area specs goes through
// MapOf into a TMapItem, and HitAt turns GetURL's answer into one string that the tests compare.
// The first test gives each shape a map of its own, the second overlaps three areas so that their
// order decides, and the last feeds in oversized input to pin the limits.
struct AreaSpec {
  std::u16string Href;
  std::u16string Shape;
  std::u16string Coords;
  bool NoHref = false;
};

// Areas are added in list order, which is also the order of precedence, so reordering a list
// changes the expected hits.
TMapItem MapOf(std::initializer_list<AreaSpec> Areas) {
  TMapItem Map;
  for (const AreaSpec& A : Areas)
    Map.AddArea(A.Href, u"frame", u"title " + A.Href, A.Shape, A.Coords, A.NoHref);
  return Map;
}

// A nohref area and a point outside the areas both read as "-", because GetURL returns false for
// both.
std::u16string HitAt(const TMapItem& Map, int X, int Y) {
  TUrlTarget T;
  std::u16string Title;
  return Map.GetURL(X, Y, T, Title) ? T.URL : u"-";
}

TEST(ImageMapTest, ShapesContainTheirEdgePixels) {
  struct Case {
    const char* Name;
    AreaSpec Area;
    int X, Y;
    bool Inside;
  };
  // Edges count as inside: for the circle 50,50,10 the point 60,50 is exactly 10 away and hits,
  // while 58,58 gives 64 + 64 = 128, more than 100, and misses.
  const Case Cases[] = {
      {"rect corner", {u"r", u"rect", u"0,0,10,10"}, 10, 10, true},
      {"rect beyond", {u"r", u"rect", u"0,0,10,10"}, 11, 11, false},
      {"rect origin", {u"r", u"RECTANGLE", u"0 0 10 10"}, 0, 0, true},
      {"no shape is a rect", {u"r", u"", u"5,5,6,6"}, 6, 6, true},
      {"circle edge", {u"c", u"circle", u"50,50,10"}, 60, 50, true},
      {"circle top edge", {u"c", u"circ", u"50,50,10"}, 50, 40, true},
      {"circle outside", {u"c", u"circle", u"50,50,10"}, 58, 58, false},
      {"triangle inside", {u"p", u"polygon", u"0,0, 20,0, 0,20"}, 3, 3, true},
      {"triangle outside", {u"p", u"poly", u"0,0,20,0,0,20"}, 15, 15, false},
      {"odd count drops the last", {u"p", u"poly", u"0,0,20,0,0,20,99"}, 3, 3, true},
      {"too few for a rect", {u"r", u"rect", u"0,0,10"}, 1, 1, false},
      {"too few for a circle", {u"c", u"circle", u"5,5"}, 5, 5, false},
      {"too few for a polygon", {u"p", u"poly", u"0,0,9,9"}, 1, 1, false},
      {"junk numbers count 0", {u"r", u"rect", u"x,y,4,4"}, 0, 0, true},
      {"default covers the picture", {u"d", u"default", u""}, 5000, 7, true},
  };
  for (const Case& C : Cases) {
    const TMapItem Map = MapOf({C.Area});
    EXPECT_EQ(HitAt(Map, C.X, C.Y) != u"-", C.Inside) << C.Name;
  }
}

TEST(ImageMapTest, FirstAreaWinsAndNohrefHidesWhatIsBelow) {
  const TMapItem Map = MapOf({
      {u"", u"rect", u"0,0,9,9", true},
      {u"first", u"rect", u"0,0,49,49"},
      {u"second", u"rect", u"0,0,99,99"},
  });
  // The point 5,5 lies in all three rectangles, and the nohref one, being first, ends the search.
  EXPECT_EQ(HitAt(Map, 5, 5), u"-");
  EXPECT_EQ(HitAt(Map, 20, 20), u"first");
  EXPECT_EQ(HitAt(Map, 70, 70), u"second");
  EXPECT_EQ(HitAt(Map, 200, 200), u"-");

  TUrlTarget T;
  std::u16string Title;
  ASSERT_TRUE(Map.GetURL(20, 20, T, Title));
  EXPECT_EQ(T.Target, u"frame");
  EXPECT_EQ(Title, u"title first");
}

TEST(ImageMapTest, AreaAndCoordinateCountsAreBounded) {
  TMapItem Map;
  for (int I = 0; I < 1005; ++I) Map.AddArea(u"x", u"", u"", u"rect", u"0,0,1,1", false);
  EXPECT_EQ(Map.AreaCount(), TMapItem::kMaxAreas);

  std::u16string Many;
  for (int I = 0; I < 1000; ++I) Many += u"1,";
  EXPECT_EQ(ParseMapCoords(Many, TMapItem::kMaxCoords).size(), 301u);
  // Blank items between commas are skipped and do not become 0, unlike junk text.
  EXPECT_EQ(ParseMapCoords(u"  1, ,2  3,,", 10), (std::vector<int>{1, 2, 3}));
  // Huge values neither overflow nor crash.
  const TMapItem Huge = MapOf({{u"h", u"circle", u"2147483647,2147483647,2147483647"}});
  // The origin is about 1.41 radii from the centre, so the right answer is a miss.
  EXPECT_EQ(HitAt(Huge, 0, 0), u"-");
}

}  // namespace
}  // namespace norlo
