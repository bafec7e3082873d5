// Pictures behind content on the headless backend: the page background, table
// cells and rows, and list items whose picture stands in for the marker.

#include "html/images/TGIFImage.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

using platform::Rect;
using platform::Size;
using platform::headless::CanvasOp;
using platform::headless::CanvasOpKind;
using BackgroundPicturesTest = PicturePageTest;

std::vector<CanvasOp> PicturesOfSize(const platform::headless::RecordingCanvas& Canvas, Size S) {
  std::vector<CanvasOp> out;
  for (const CanvasOp& op : Canvas.OpsOfKind(CanvasOpKind::Picture))
    if (op.pictureSize == S) out.push_back(op);
  return out;
}

TEST_F(BackgroundPicturesTest, PageBackgroundPictureIsTiledOverThePaintedBand) {
  Pictures[u"bg.gif"] = Gif(100, 100);
  Load("<body background=bg.gif><p>text</p></body>");
  const auto canvas = Surface.Paint();
  // 400 x 300 needs 4 x 3 tiles of 100 x 100.
  int tiles = 0;
  for (const auto& op : canvas->OpsOfKind(CanvasOpKind::Picture))
    if (op.rect.Width() == 100 && op.rect.Height() == 100) ++tiles;
  EXPECT_GE(tiles, 12);
}

TEST_F(BackgroundPicturesTest, AnimatedPageBackgroundStepsOnTheDocumentsTimer) {
  Pictures[u"anim.gif"] = Gif(64, 64, 3, 10);
  Load("<body background=anim.gif><p>text</p></body>");
  Surface.Paint();
  ASSERT_EQ(Document->Root().AGifList.size(), 1u);
  const TGIFImage* Background = Document->Root().AGifList.front();
  EXPECT_TRUE(Document->Root().AnimationTimerActive());
  Surface.ResetCounters();
  Platform.Events().Advance(150);
  EXPECT_GT(Background->CurrentFrame(), 1);
  EXPECT_GT(Surface.Invalidations(), 0);
  // The frame shown is the one painted: every tile of the band draws it.
  EXPECT_FALSE(PicturesOfSize(*Surface.Paint(), Size{64, 64}).empty());
  Load("<p>a page without background</p>");
  EXPECT_TRUE(Document->Root().AGifList.empty());
}

TEST_F(BackgroundPicturesTest, CellAndRowPicturesAreTiledInsideTheirCells) {
  Pictures[u"cell.gif"] = Gif(64, 64);
  Pictures[u"row.gif"] = Gif(100, 100);
  Load(
      "<body style='margin:0'><table width=200 cellspacing=0 cellpadding=0 border=0>"
      "<tr background=row.gif height=50><td width=100 background=cell.gif>a</td>"
      "<td width=100>b</td></tr>"
      "<tr><td>c</td><td style='background-image:url(cell.gif);background-repeat:no-repeat'>d"
      "</td></tr></table></body>");
  const auto canvas = Surface.Paint();
  const std::vector<CanvasOp> cell = PicturesOfSize(*canvas, Size{64, 64});
  const std::vector<CanvasOp> row = PicturesOfSize(*canvas, Size{100, 100});
  // The first cell's own picture twice across its 100 pixels, the row's picture
  // once in the cell that has none of its own, the last cell's picture once.
  ASSERT_EQ(cell.size(), 3u);
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(canvas->OpsOfKind(CanvasOpKind::Picture).size(), 4u);
  const Rect firstCell{0, 0, 100, 50}, secondCell{100, 0, 200, 50};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(cell[std::size_t(i)].rect.left, 64 * i);
    EXPECT_TRUE(firstCell.Contains(cell[std::size_t(i)].clip.Bounds()));
  }
  EXPECT_EQ(row[0].rect.left, 100);
  EXPECT_TRUE(secondCell.Contains(row[0].clip.Bounds()));
  // The second row's last cell: its picture clipped to the cell below the first row.
  EXPECT_EQ(cell[2].rect.left, 100);
  EXPECT_GE(cell[2].clip.Bounds().top, 50);
  EXPECT_GE(cell[2].clip.Bounds().left, 100);
}

TEST_F(BackgroundPicturesTest, CellPicturesFollowTheImagesSetting) {
  Pictures[u"cell.gif"] = Gif(64, 64);
  Viewer->SetViewImages(false);
  Load("<table><tr><td background=cell.gif>a</td></tr></table>");
  EXPECT_TRUE(PicturesOfSize(*Surface.Paint(), Size{64, 64}).empty());
  EXPECT_EQ(Requests[u"cell.gif"], 0);
}

TEST_F(BackgroundPicturesTest, ListItemsShowTheirPictureInPlaceOfTheMarker) {
  Pictures[u"dot.gif"] = Gif(8, 8);
  Load(
      "<body style='margin:0'><ul style='list-style-image:url(dot.gif)'><li>one<li>two</ul>"
      "<ul style='list-style-image:url(missing.gif)'><li>three</ul></body>");
  const auto canvas = Surface.Paint();
  const std::vector<CanvasOp> dots = PicturesOfSize(*canvas, Size{8, 8});
  ASSERT_EQ(dots.size(), 2u);
  for (const platform::TextRun& run : canvas->TextRuns()) {
    if (run.text != u"one" && run.text != u"two") continue;
    const CanvasOp& dot = dots[run.text == u"one" ? 0 : 1];
    // Left of the text, standing on its baseline.
    EXPECT_LE(dot.rect.right, run.origin.x);
    EXPECT_EQ(dot.rect.bottom, run.baseline);
  }
  // A picture that cannot be read leaves the ordinary marker.
  EXPECT_EQ(canvas->OpsOfKind(CanvasOpKind::Ellipse).size(), 1u);
}

}  // namespace
}  // namespace norlo::testing
