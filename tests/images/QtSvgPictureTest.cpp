// SVG pictures through the Qt backend (offscreen): the size they give
// themselves, drawing at the size the page asks, the size limits, and files
// outside the document that an SVG names but must not reach.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "html/core/TIDNameList.h"
#include "html/layout/ImageObj.h"
#include "html/layout/SectionList.h"
#include "html/viewer/SectionListDocument.h"
#include "html/viewer/TPageViewer.h"
#include "platform/headless/HeadlessViewerSurface.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/qt/OffscreenQtPlatform.h"

namespace norlo::testing {
namespace {

// Sends SVG text through the whole page path and judges it by laid-out sizes and painted pixels. A
// test fills Pictures first, then Load parses the HTML, and the viewer's picture requests are
// answered from that map. Paint draws the page into a 500 x 400 picture through the Qt platform,
// and after it the tests read sizes and positions from the objects that Image finds by id. Sampled
// pixels are compared with these plain colours.
constexpr platform::Color kRed = platform::Rgb(255, 0, 0);
constexpr platform::Color kBlue = platform::Rgb(0, 0, 255);
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);

// The xlink prefix has to be declared on the root, or an xlink:href in the body would be a
// namespace error instead of a reference to judge.
std::string Svg(const std::string& RootAttributes, const std::string& Body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' " +
         RootAttributes + ">" + Body + "</svg>";
}

using test::OffscreenQtPlatform;

class QtSvgPictureTest : public ::testing::Test {
 protected:
  QtSvgPictureTest() {
    auto Doc = std::make_unique<SectionListDocument>();
    // Taken before the document moves into the viewer, which owns it from then on; the pointer is
    // good only as long as Viewer lives.
    Document = Doc.get();
    Viewer = std::make_unique<TPageViewer>(Surface, std::move(Doc));
    Viewer->SetScrollBars(ssNone);
    Viewer->SetBorderStyle(htNone);
    Viewer->OnImageRequest = [this](const std::u16string& Src, TImageStream& Stream) {
      if (auto it = Pictures.find(Src); it != Pictures.end()) Stream.Assign(it->second);
    };
  }

  void Load(const std::string& Html) {
    Viewer->LoadFromStream(
        std::span(reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()), u"");
  }
  // Find may give nothing or an object of another kind. The cast turns both into null, and the
  // throw fails the test before a null is used.
  TImageObj& Image(const std::u16string& Id) {
    auto* image = dynamic_cast<TImageObj*>(Document->Root().IDNameList.Find(Id));
    if (!image) throw std::runtime_error("no image");
    return *image;
  }
  platform::Picture Paint() {
    // Starts as opaque white, so whatever the page leaves unpainted reads as kWhite.
    std::optional<platform::Picture> Page = platform::Picture::Create(kWidth, kHeight, 0xFFFFFFFF);
    {
      // The canvas is destroyed at the end of this block, which ends the painting before the
      // picture under it is moved out.
      std::unique_ptr<platform::Canvas> Canvas = Platform.CreatePictureCanvas(*Page);
      Surface.Client()->SurfacePaint(*Canvas, platform::Rect{0, 0, kWidth, kHeight});
    }
    return std::move(*Page);
  }
  static platform::Color ColorAt(const platform::Picture& P, int X, int Y) {
    return platform::Picture::ColorOf(P.Pixel(X, Y));
  }

  static constexpr int kWidth = 500, kHeight = 400;
  // Members are destroyed in reverse order, so the viewer goes before the surface it was built on,
  // and the platform goes last.
  OffscreenQtPlatform Platform;
  platform::headless::HeadlessViewerSurface Surface{kWidth, kHeight};
  SectionListDocument* Document = nullptr;
  std::unique_ptr<TPageViewer> Viewer;
  std::map<std::u16string, std::string> Pictures;
};

TEST_F(QtSvgPictureTest, SizeComesFromThePageOrElseFromTheDrawing) {
  Pictures[u"sized.svg"] = Svg("width='40' height='20'", "<rect width='40' height='20'/>");
  Pictures[u"box.svg"] = Svg("viewBox='0 0 30 10'", "<rect width='30' height='10'/>");
  Pictures[u"huge.svg"] = Svg("width='100000' height='100000'", "");
  Pictures[u"bad.svg"] = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4'";
  Load(
      "<p><img id=sized src=sized.svg><img id=box src=box.svg>"
      "<img id=wide src=sized.svg width=80><img id=given src=box.svg width=12 height=50>"
      "<img id=huge src=huge.svg><img id=bad src=bad.svg>"
      "<object id=object data=sized.svg type='image/svg+xml' width=20>fallback</object></p>");
  Paint();
  struct Case {
    const char16_t* Id;
    int W, H;
  };
  // With one dimension given, the other follows the drawing's proportions: 40 x 20 at width 80
  // gets height 40, and at width 20 gets height 10. With both given they win over the proportions,
  // so the 30 x 10 drawing becomes 12 x 50. With neither, the drawing's own width and height
  // count, or else its viewBox.
  const Case Cases[] = {{u"sized", 40, 20},
                        {u"box", 30, 10},
                        {u"wide", 80, 40},
                        {u"given", 12, 50},
                        {u"object", 20, 10}};
  for (const Case& C : Cases) {
    TImageObj& I = Image(C.Id);
    EXPECT_FALSE(I.ShowsBroken());
    EXPECT_EQ(I.ImageWidth, C.W);
    EXPECT_EQ(I.ImageHeight, C.H);
  }
  // Sizes beyond what a picture may hold, and documents that do not parse, are broken.
  EXPECT_TRUE(Image(u"huge").ShowsBroken());
  EXPECT_TRUE(Image(u"bad").ShowsBroken());
}

TEST_F(QtSvgPictureTest, DrawnAtTheSizeThePageAsksNotStretchedFromASmallOne) {
  // A circle filling a 20-unit drawing, shown 200 pixels wide. Stretched from a 20-pixel
  // picture its edge would run in 10-pixel steps; drawn at 200 pixels it is round.
  Pictures[u"dot.svg"] = Svg("width='20' height='20' viewBox='0 0 20 20'",
                             "<circle cx='10' cy='10' r='10' fill='red'/>");
  Load(
      "<body bgcolor=white style='margin:0'><img id=dot src=dot.svg width=200 height=200 "
      "border=0></body>");
  const platform::Picture Page = Paint();
  const TImageObj& Dot = Image(u"dot");
  // Half of the 200 asked for, measured from where the layout put the picture, so the checks do
  // not depend on its place on the page.
  const int CX = Dot.DrawXX + 100, CY = Dot.DrawYY + 100;
  EXPECT_EQ(ColorAt(Page, CX, CY), kRed);
  EXPECT_EQ(ColorAt(Page, CX + 95, CY), kRed);
  // The radius on the page is 100, so this point lies 2.4 inside the edge and the next one 3.2
  // outside. Both are clear of the pixels blended along the edge, which lets the test ask for
  // exact colours.
  EXPECT_EQ(ColorAt(Page, CX + 69, CY + 69), kRed);                  // 97.6 from the centre
  EXPECT_EQ(ColorAt(Page, CX + 73, CY + 73), kWhite);                // 103.2 from the centre
  EXPECT_EQ(ColorAt(Page, Dot.DrawXX + 2, Dot.DrawYY + 2), kWhite);  // transparent corner
}

// Each drawing that names a file lays it over a blue ground, so blue in the middle means the red
// file was not drawn. inside.svg carries its red picture as data and must come out red, which
// shows that picture elements do draw and that blue is not a general failure.
TEST_F(QtSvgPictureTest, FilesOutsideTheDocumentAreNotRead) {
  platform::testing::TempFolder Folder;
  QImage Red(8, 8, QImage::Format_RGB32);
  Red.fill(Qt::red);
  const std::string RedFile = Folder.File("red.png");
  ASSERT_TRUE(Red.save(QString::fromStdString(RedFile), "PNG"));
  // The same picture carried inside the document is drawn.
  Pictures[u"outside.svg"] = Svg("width='40' height='40'",
                                 "<rect width='40' height='40' fill='blue'/>"
                                 "<image width='40' height='40' xlink:href='" +
                                     RedFile +
                                     "'/>"
                                     "<image width='40' height='40' href='file://" +
                                     RedFile + "'/>");
  Pictures[u"inside.svg"] =
      Svg("width='40' height='40'",
          "<rect width='40' height='40' fill='blue'/><image width='40' height='40' xlink:href='"
          "data:image/"
          "png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/"
          "pLvAAAAAElFTkSuQmCC'/>");
  // An SVG carried inside the document as data would be drawn by a reader that
  // never saw the confinement, and its picture read from the file.
  const std::string Inner =
      QByteArray::fromStdString(Svg("width='40' height='40'",
                                    "<image width='40' height='40' xlink:href='" + RedFile + "'/>"))
          .toBase64()
          .toStdString();
  // The outer reference is data and does not name a file itself; only the SVG packed inside it
  // does.
  Pictures[u"nested.svg"] =
      Svg("width='40' height='40'",
          "<rect width='40' height='40' fill='blue'/>"
          "<image width='40' height='40' xlink:href='data:image/svg+xml;base64," +
              Inner + "'/>");
  // A picture element reads "#x" as the file of that name in the current folder.
  const std::filesystem::path Before = std::filesystem::current_path();
  // "#x" as a file name is relative, so the folder that holds it must be the current one while the
  // page is loaded and painted.
  std::filesystem::current_path(Folder.Path());
  // The name has no suffix to tell the format from, so it is given explicitly.
  ASSERT_TRUE(Red.save(QStringLiteral("#x"), "PNG"));
  Pictures[u"fragment.svg"] = Svg("width='40' height='40'",
                                  "<rect width='40' height='40' fill='blue'/>"
                                  "<image width='40' height='40' xlink:href='#x'/>");
  Load(
      "<body style='margin:0'><img id=outside src=outside.svg border=0>"
      "<img id=inside src=inside.svg border=0><img id=nested src=nested.svg border=0>"
      "<img id=fragment src=fragment.svg border=0></body>");
  const platform::Picture Page = Paint();
  // Put back only after Paint, so that a read during loading or during drawing would both find the
  // file. The setting belongs to the whole process, and the folder is temporary.
  std::filesystem::current_path(Before);
  for (const char16_t* Id : {u"outside", u"nested", u"fragment"}) {
    const TImageObj& Blue = Image(Id);
    // (20, 20) is the middle of a 40 x 40 drawing. The message shows the id's first letter, o, n
    // or f, because char16_t text cannot be streamed into it directly.
    EXPECT_EQ(ColorAt(Page, Blue.DrawXX + 20, Blue.DrawYY + 20), kBlue) << static_cast<char>(Id[0]);
  }
  const TImageObj& Inside = Image(u"inside");
  EXPECT_EQ(ColorAt(Page, Inside.DrawXX + 20, Inside.DrawYY + 20), kRed);
}

}  // namespace
}  // namespace norlo::testing
