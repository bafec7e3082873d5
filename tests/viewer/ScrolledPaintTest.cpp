// A screen painted at any scroll position shows exactly the rows that painting
// the whole page at once puts there: what a paint pass leaves out of a screen
// must lie outside it. Real pixels, Qt backend offscreen.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "html/reader/DocumentDecoder.h"
#include "html/viewer/SectionListDocument.h"
#include "platform/Picture.h"
#include "platform/qt/QtCanvas.h"
#include "tests/support/qt/OffscreenQtPlatform.h"

namespace norlo::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScreenHeight = 150;
constexpr int kStep = 97;  // not a divisor of anything the pages use
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Borders are drawn only within a window's reach of its top (5000 rows), so
// the whole page painted at once is compared above that.
constexpr int kWholeRows = 4800;

std::string ReadFile(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  std::stringstream S;
  S << In.rdbuf();
  return S.str();
}

// The sample pages link the archive's style sheet; here it comes inline.
std::string WithSampleSheet(std::string Html) {
  const std::string Sheet =
      "<style>" + ReadFile(fs::path(NORLO_SAMPLES_DIR) / "norlo.css") + "</style>";
  const auto Head = Html.find("<head>");
  return Head == std::string::npos ? Sheet + Html : Html.insert(Head + 6, Sheet);
}

// Everything that paints outside its own flow height, many screens long.
std::string OverflowPage() {
  std::string Page =
      "<html><head><style>"
      ".box { border: 2px solid red; background: #eeeeff }"
      ".up { position: relative; top: -150px; padding-top: 80px; background: #ffcccc }"
      ".down { position: relative; top: 170px; padding-bottom: 80px; background: #ccffcc; z-index: "
      "2 }"
      ".neg { margin-top: -80px; background: #ccffcc }"
      ".abs { position: absolute; top: 900px; left: 30px; width: 200px; background: #ccccff }"
      ".fl { float: left; width: 60px; height: 400px; background: #888888 }"
      ".big { font-size: 40px }"
      ".clip { overflow: hidden; height: 30px; background: #ffffcc }"
      "</style></head><body>";
  for (int I = 0; I < 60; ++I) {
    Page +=
        "<p>Paragraph " + std::to_string(I) +
        " has words enough to wrap at a narrow width, so that its lines stand on several rows.</p>";
    switch (I % 10) {
      case 1:
        Page +=
            "<div class=\"box\"><p>Inner</p><div class=\"up\">Moved up into the text "
            "above.</div></div>";
        break;
      case 2:
        Page += "<div class=\"box\"><div class=\"down\">Moved down over what follows.</div></div>";
        break;
      case 3: Page += "<div class=\"neg\">Pulled up by a negative margin.</div>"; break;
      case 5:
        Page +=
            "<div style=\"height: 20px\"><div class=\"fl\"></div>A short box, a tall float.</div>";
        break;
      case 6: Page += "<ol class=\"big\"><li>Big marker</li><li>Second</li></ol>"; break;
      case 7: Page += "<div class=\"abs\">Placed far below its place in the text.</div>"; break;
      case 8:
        Page += "<div class=\"clip\"><p>Clipped first line</p><p>and a hidden second</p></div>";
        break;
      case 9:
        Page +=
            "<table border=\"1\"><tr><td>cell</td><td>a cell with more words</td></tr>"
            "<tr><td colspan=\"2\"><ul><li>a list</li><li>in a cell</li></ul></td></tr></table>";
        break;
      default: break;
    }
  }
  return Page + "</body></html>";
}

class ScrolledPaint : public ::testing::Test {
 protected:
  void Load(const std::string& Html, int Width) {
    ViewerFontDefaults Defaults;
    Defaults.FontName = u"Times New Roman";
    Defaults.PreFontName = u"Courier New";
    Defaults.FontSize = 10;
    Defaults.Background = platform::Rgb(255, 255, 255);
    Doc.Clear();
    Doc.SetFonts(Defaults);
    Doc.BuildHtml(DecodeDocumentBytes(Html), BuildHandlers{});
    auto Scratch = *platform::Picture::Create(1, 1);
    platform::qt::QtCanvas Canvas(Scratch);
    int ScrollWidth = 0, Curs = 0;
    Height =
        std::min(Doc.DoLogic(Canvas, 0, Width, kScreenHeight, 0, ScrollWidth, Curs), kWholeRows);
    this->Width = Width;
  }

  platform::Picture Paint(int YOff, int Rows) {
    platform::Picture Pic = *platform::Picture::Create(Width, Rows, kWhite);
    {
      platform::qt::QtCanvas Canvas(Pic);
      Doc.Root().SetYOffset(YOff);
      Doc.Root().Draw(Canvas, platform::Rect{0, 0, Width, Rows}, Width, 0, 0, 0, 0);
    }
    return Pic;
  }

  // Paints screen after screen down the page; returns the first row, in
  // document rows, where a screen differs from the whole page, or -1.
  int FirstDifferingRow() {
    const platform::Picture Whole = Paint(0, Height);
    for (int Top = 0; Top < Height; Top += kStep) {
      const platform::Picture Screen = Paint(Top, kScreenHeight);
      for (int Y = 0; Y < kScreenHeight && Top + Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
          if (Screen.Pixel(X, Y) != Whole.Pixel(X, Top + Y)) return Top + Y;
    }
    return -1;
  }

  OffscreenQtPlatform Platform;
  SectionListDocument Doc;
  int Width = 0;
  int Height = 0;
};

TEST_F(ScrolledPaint, ContentOutsideItsBoxIsOnEveryScreenItReaches) {
  for (const int W : {800, 300}) {
    Load(OverflowPage(), W);
    ASSERT_GT(Height, 10 * kScreenHeight);
    EXPECT_EQ(FirstDifferingRow(), -1) << "width " << W;
  }
}

TEST_F(ScrolledPaint, SamplePagesLookTheSameScrolled) {
  std::vector<fs::path> Pages;
  for (const auto& E : fs::directory_iterator(fs::path(NORLO_SAMPLES_DIR) / "pages"))
    if (E.path().extension() == ".html") Pages.push_back(E.path());
  std::sort(Pages.begin(), Pages.end());
  ASSERT_FALSE(Pages.empty());
  for (const fs::path& P : Pages) {
    Load(WithSampleSheet(ReadFile(P)), 500);
    EXPECT_EQ(FirstDifferingRow(), -1) << P.filename();
  }
}

}  // namespace
}  // namespace norlo::test
