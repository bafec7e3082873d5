// Real pixels: a table laid out with Qt's fonts and painted through the Qt
// backend (offscreen), checked in its cells, its spacing and its frame.

#include <gtest/gtest.h>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "platform/CodePages.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/qt/OffscreenQtPlatform.h"

namespace norlo::test {
namespace {

using platform::Color;
using platform::Rgb;

TEST(QtTablePaint, CellsSpacingAndFrame) {
  OffscreenQtPlatform backend;
  TDocumentHost host;
  TSectionList root(&host);
  root.SetFonts(u"Arial", u"Courier New", 12, 0, Rgb(0, 0, 255), 0, 0, Rgb(255, 255, 255), false,
                true, platform::charset::kDefault, 0, 0);
  // Two cells of 50 and 30 pixels, 4 pixels of blue spacing, a 2-pixel red frame.
  ParseHtmlDocument(platform::DecodeUtf8Lenient(
                        "<body marginwidth=0 marginheight=0><table border=2 bordercolor=red "
                        "cellspacing=4 cellpadding=0 bgcolor=blue><tr>"
                        "<td width=50 height=30 bgcolor=lime style='border:none'></td>"
                        "<td width=30 height=30 bgcolor=yellow style='border:none'></td></table>"),
                    root);
  int scroll = 0, curs = 0;
  root.DoLogic(0, 200, 0, 0, scroll, curs);
  const Color white = Rgb(255, 255, 255);
  platform::Picture pic = *platform::Picture::Create(200, 60, platform::Picture::MakePixel(white));
  {
    platform::qt::QtCanvas canvas(pic);
    root.Draw(canvas, platform::Rect{0, 0, 200, 60}, 200, 0, 0, 0, 0);
  }
  auto at = [&pic](int x, int y) { return platform::Picture::ColorOf(pic.Pixel(x, y)); };
  struct Probe {
    const char* where;
    int x, y;
    Color expected;
  };
  // Frame 0..1, spacing 2..5, first cell 6..55, spacing 56..59, second 60..89.
  const Probe probes[] = {
      {"frame, left", 0, 20, Rgb(255, 0, 0)},
      {"frame, top", 40, 1, Rgb(255, 0, 0)},
      {"spacing left of the first cell", 4, 20, Rgb(0, 0, 255)},
      {"first cell", 30, 20, Rgb(0, 255, 0)},
      {"spacing between", 57, 20, Rgb(0, 0, 255)},
      {"second cell", 75, 20, Rgb(255, 255, 0)},
      {"right of the table", 150, 20, white},
  };
  for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.expected) << p.where;
}

}  // namespace
}  // namespace norlo::test
