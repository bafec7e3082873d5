// The track sizing algorithm, case by case: each row a template, the
// items' contributions and the space, with the sizes worked out by hand
// (they agree with Chromium's for boxes of those fixed sizes).
#include <gtest/gtest.h>

#include "html/layout/grid/GridTrackList.h"
#include "html/layout/grid/GridTrackSizing.h"

namespace norlo::grid {
namespace {

// Expands a template into its list of tracks. A negative Available means that the width is not
// known. A template that does not parse fails the expectation and gives an empty list, which then
// differs from the size the caller expects.
std::vector<TrackSize> Tracks(const char16_t* Template, double Available = -1, double Gap = 0,
                              std::vector<bool>* AutoFit = nullptr) {
  const std::optional<TrackList> L = ParseTrackList(Template, LengthBasis{});
  EXPECT_TRUE(L.has_value()) << "template does not read";
  if (!L) return {};
  // The number of automatic repetitions depends on the width and gap, so it is worked out before
  // the list is written out.
  ExplicitTracks E = Expand(*L, AutoRepeatCount(*L, Available, Gap));
  if (AutoFit) *AutoFit = E.AutoFit;
  return E.Tracks;
}

// Start is a track from 0 and Span a number of tracks. Min is passed twice, so the item's last
// value equals its smallest contribution and a case states only one minimum.
SizingItem Item(int Start, int Span, double Min, double Max) {
  return SizingItem{Start, Span, Min, Max, Min};
}

// Each case runs the whole algorithm, so an expected size is the outcome of several steps. In
// "auto tracks share what there is", the tracks start at their minimums of 50 and 30, and the 40
// left of 120 is split evenly: 70 and 50. Neither reaches its maximum of 100 or 60, so nothing
// remains to stretch.
TEST(GridTrackSizing, SizesMatchHandWorkedCases) {
  struct Case {
    const char* name;
    const char16_t* tracks;
    // A spanning item adds only what its tracks and the gaps between them lack. Over 50px and auto
    // with a gap of 10, an item of 150 leaves 90 for the auto track. After single items of 80 and
    // 20, a spanning item of 200 lacks 100, which is shared evenly: 130 and 70.
    std::vector<SizingItem> items;
    SizingMode mode;
    // Outside the definite mode the 0 given as available space is no limit. At max-content, 1fr
    // 2fr with contents of 50 and 40 needs fr sizes of 50 and 20; the larger wins, giving 50 and
    // 100.
    double available, gap;
    // Whether auto tracks take up the space left after they have grown. Sizes of 100 and 60 in 300
    // leave 140, so stretching adds 70 to each: 170 and 130.
    bool stretch;
    std::vector<double> expected;
  };
  const SizingMode D = SizingMode::Definite;
  // In "member summary columns", 15% of 800 is 120, the starting size of both tracks. They grow to
  // their max-content sizes of 180 and 420, and the remaining 200 goes to the one track whose
  // maximum is auto: 620. At a width of 400 they start at 60 and grow together until the first
  // stops at 180; the second takes the last 40 and ends at 220.
  const Case cases[] = {
      {"fixed", u"100px 50px", {}, D, 300, 0, true, {100, 50}},
      {"fr shares", u"1fr 2fr", {}, D, 300, 0, true, {100, 200}},
      {"fr after the gaps", u"1fr 1fr", {}, D, 310, 10, true, {150, 150}},
      {"fixed and fr", u"100px 1fr", {}, D, 300, 0, true, {100, 200}},
      {"percent of the container", u"25% 1fr", {}, D, 400, 0, true, {100, 300}},
      {"fr keeps its content's minimum",
       u"1fr 1fr",
       {Item(0, 1, 250, 250)},
       D,
       300,
       0,
       true,
       {250, 50}},
      {"min-content minimum",
       u"minmax(min-content, 1fr) 1fr",
       {Item(0, 1, 250, 250)},
       D,
       300,
       0,
       true,
       {250, 50}},
      {"zero minimum lets content overflow",
       u"minmax(0, 1fr) 1fr",
       {Item(0, 1, 250, 250)},
       D,
       300,
       0,
       true,
       {150, 150}},
      {"auto tracks grow, then stretch",
       u"auto auto",
       {Item(0, 1, 50, 100), Item(1, 1, 30, 60)},
       D,
       300,
       0,
       true,
       {170, 130}},
      {"auto tracks share what there is",
       u"auto auto",
       {Item(0, 1, 50, 100), Item(1, 1, 30, 60)},
       D,
       120,
       0,
       true,
       {70, 50}},
      {"auto tracks unstretched",
       u"auto auto",
       {Item(0, 1, 50, 100), Item(1, 1, 30, 60)},
       D,
       300,
       0,
       false,
       {100, 60}},
      {"minmax grows to its maximum", u"minmax(100px, 200px)", {}, D, 500, 0, true, {200}},
      {"minmax within the space", u"minmax(100px, 200px)", {}, D, 150, 0, true, {150}},
      {"minmax never under its minimum", u"minmax(100px, 200px)", {}, D, 50, 0, true, {100}},
      {"fit-content clamps", u"fit-content(100px)", {Item(0, 1, 40, 150)}, D, 500, 0, true, {100}},
      {"fit-content below its limit",
       u"fit-content(100px)",
       {Item(0, 1, 40, 60)},
       D,
       500,
       0,
       true,
       {60}},
      {"content keywords",
       u"min-content max-content",
       {Item(0, 1, 40, 100), Item(1, 1, 30, 80)},
       D,
       500,
       0,
       true,
       {40, 80}},
      {"spanning item shared", u"auto auto", {Item(0, 2, 100, 200)}, D, 1000, 0, false, {100, 100}},
      {"spanning item over a fixed track",
       u"50px auto",
       {Item(0, 2, 150, 150)},
       D,
       1000,
       0,
       false,
       {50, 100}},
      {"spanning item and the gap",
       u"50px auto",
       {Item(0, 2, 150, 150)},
       D,
       1000,
       10,
       false,
       {50, 90}},
      {"spanning after single items",
       u"auto auto",
       {Item(0, 1, 80, 80), Item(1, 1, 20, 20), Item(0, 2, 200, 200)},
       D,
       1000,
       0,
       false,
       {130, 70}},
      {"fr from content, max-content",
       u"1fr 2fr",
       {Item(0, 1, 20, 50), Item(1, 1, 20, 40)},
       SizingMode::MaxContent,
       0,
       0,
       true,
       {50, 100}},
      {"fr at min-content",
       u"1fr 1fr",
       {Item(0, 1, 20, 50), Item(1, 1, 30, 40)},
       SizingMode::MinContent,
       0,
       0,
       true,
       {20, 30}},
      {"percent without a size is auto",
       u"25% 100px",
       {Item(0, 1, 30, 70)},
       SizingMode::Indefinite,
       0,
       0,
       true,
       {70, 100}},
      {"member summary columns",
       u"minmax(15%, max-content) minmax(15%, auto)",
       {Item(0, 1, 60, 180), Item(1, 1, 100, 420)},
       D,
       800,
       0,
       true,
       {180, 620}},
      {"member summary, narrow",
       u"minmax(15%, max-content) minmax(15%, auto)",
       {Item(0, 1, 60, 180), Item(1, 1, 100, 420)},
       D,
       400,
       0,
       true,
       {180, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AxisSizing axis;
    axis.Mode = c.mode;
    axis.Available = c.available;
    axis.Gap = c.gap;
    axis.StretchAuto = c.stretch;
    const std::vector<double> sizes = SizeTracks(Tracks(c.tracks), c.items, axis);
    ASSERT_EQ(sizes.size(), c.expected.size());
    // Shares come from divisions of doubles, so the sizes are compared with a small tolerance.
    for (size_t i = 0; i < sizes.size(); ++i) EXPECT_NEAR(sizes[i], c.expected[i], 1e-6) << i;
  }
}

// The count is the largest n for which n tracks and n - 1 gaps fit: in 350, three tracks take 320
// and a fourth would need 430. At exactly 430 the fourth fits.
TEST(GridTrackSizing, AutoRepeatFillsTheWidth) {
  struct Case {
    const char16_t* tracks;
    double available, gap;
    size_t count;
    double size;
  };
  // A flexible track is counted by its minimum and then shares the space: 500 / 120 gives 4 tracks
  // of 125. Tracks of 0px would fit without end, yet give a single repetition; a very wide
  // container stops at kMaxExplicitTracks.
  const Case cases[] = {
      {u"repeat(auto-fill, 100px)", 350, 10, 3, 100},
      {u"repeat(auto-fill, 100px)", 430, 10, 4, 100},
      {u"repeat(auto-fill, 100px)", 50, 10, 1, 100},  // at least one repetition
      {u"repeat(auto-fill, minmax(120px, 1fr))", 500, 0, 4, 125},
      {u"repeat(auto-fill, minmax(120px, 1fr))", -1, 0, 1, 120},  // no width known
      {u"repeat(auto-fill, 0px)", 500, 0, 1, 0},
      {u"repeat(auto-fill, 1px)", 1e9, 0, kMaxExplicitTracks, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.tracks, c.tracks + 10) << " " << c.available);
    const std::vector<TrackSize> tracks = Tracks(c.tracks, c.available, c.gap);
    ASSERT_EQ(tracks.size(), c.count);
    AxisSizing axis;
    // With no known width there is no space to share, so the 1fr track stays at its minimum of
    // 120.
    axis.Mode = c.available < 0 ? SizingMode::Indefinite : SizingMode::Definite;
    axis.Available = c.available;
    axis.Gap = c.gap;
    const std::vector<double> sizes = SizeTracks(tracks, {}, axis);
    // The case of 1e9 is there for its count alone; its track size is not compared.
    if (c.available < 1e6) {
      EXPECT_NEAR(sizes[0], c.size, 1e-6);
    }
  }
}

TEST(GridTrackSizing, AutoFitCollapsesEmptyRepetitions) {
  std::vector<bool> autoFit;
  const std::vector<TrackSize> tracks =
      Tracks(u"repeat(auto-fit, minmax(100px, 1fr))", 500, 10, &autoFit);
  ASSERT_EQ(tracks.size(), 4u);  // 4 * 100 + 3 * 10 <= 500
  AxisSizing axis;
  axis.Available = 500;
  axis.Gap = 10;
  // Collapsed tracks lose their gaps as well as their size, so the two remaining tracks share 500
  // - 10, 245 each.
  axis.Collapsed = {false, false, true, true};  // two items
  const std::vector<double> sizes = SizeTracks(tracks, {}, axis);
  EXPECT_NEAR(sizes[0], 245, 1e-6);
  EXPECT_NEAR(sizes[1], 245, 1e-6);
  EXPECT_EQ(sizes[2], 0);
  // The same flags go to TrackLines, which would otherwise put gaps around the empty tracks. The
  // second track starts at 245 + 10 = 255 and ends at 500, where the lines of the collapsed ones
  // all fall.
  const std::vector<double> lines = TrackLines(sizes, 10, 500, ContentAlign::Start, axis.Collapsed);
  EXPECT_EQ(lines, (std::vector<double>{0, 255, 500, 500, 500}));
}

// Two tracks of 100 and a gap of 10 leave 90 of the 300 to distribute, on top of the gap.
// Space-around gives each track 45, half on either side: the first starts at 22.5 and the second
// at 22.5 + 100 + 10 + 45 = 177.5. Space-evenly makes three parts of 30.
TEST(GridTrackSizing, ContentDistributionPlacesTheTracks) {
  const std::vector<double> sizes{100, 100};
  struct Case {
    ContentAlign d;
    // One more entry than there are tracks: an inner entry is where the next track starts, after
    // the gap, and the last is where the final track ends.
    std::vector<double> lines;
  };
  const Case cases[] = {
      {ContentAlign::Start, {0, 110, 210}},
      {ContentAlign::End, {90, 200, 300}},
      {ContentAlign::Center, {45, 155, 255}},
      {ContentAlign::SpaceBetween, {0, 200, 300}},
      {ContentAlign::SpaceAround, {22.5, 177.5, 277.5}},
      {ContentAlign::SpaceEvenly, {30, 170, 270}},
  };
  // Exact comparison works because every value is a whole or a half, which a double holds exactly.
  for (const Case& c : cases) EXPECT_EQ(TrackLines(sizes, 10, 300, c.d), c.lines);
}

// Sums of such contributions can pass the range of a double. Both bounds are checked for each
// size, and a NaN would fail them too, as it compares false with everything.
TEST(GridTrackSizing, HugeValuesSaturate) {
  AxisSizing axis;
  axis.Available = 1e300;
  const std::vector<double> sizes =
      SizeTracks(Tracks(u"999999999999px 99999999999fr 1fr"), {Item(0, 3, 1e308, 1e308)}, axis);
  for (double s : sizes) {
    EXPECT_GE(s, 0);
    EXPECT_LE(s, 900'000'000);
  }
}

}  // namespace
}  // namespace norlo::grid
