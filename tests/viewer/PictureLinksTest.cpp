// Pictures under the mouse on the headless backend: links through client-side
// maps and server-side maps, the pointer and the clicks they give, and hover
// pictures that change frames while the mouse is over them.

#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

using platform::MouseButton;
using platform::ViewerCursor;
using PictureLinksTest = PicturePageTest;

// A 100 x 100 picture at the page's top-left corner with a map of every shape.
constexpr const char* kMappedPage =
    "<body style='margin:0'><img id=m src=m.gif usemap='#Shapes' border=0 title=picture>"
    "<map name=shapes>"
    "<area shape=rect coords='0,0,19,19' nohref>"
    "<area shape=rect coords='0,0,39,39' href='rect.html' title='The rectangle'>"
    "<area shape=circle coords='70,30,10' href='circle.html' target=side>"
    "<area shape=poly coords='0,60, 40,60, 0,99' href='poly.html'>"
    "<area shape=default href='rest.html' title=Elsewhere>"
    "</map>"
    "<p><img id=plain src=m.gif usemap=#nosuchmap border=0></p>"
    "<p><a href='link.html'><img id=server src=m.gif ismap border=0></a></p></body>";

TEST_F(PictureLinksTest, MapAreasAnswerThroughThePicture) {
  Pictures[u"m.gif"] = Gif(100, 100);
  Load(kMappedPage);
  Surface.Paint();
  const TImageObj& M = Image(u"m");
  struct Case {
    const char* Name;
    int X, Y;
    std::u16string Url, Title;
  };
  const Case Cases[] = {
      {"nohref hides what lies below", 5, 5, u"", u"picture"},
      {"rectangle", 30, 30, u"rect.html", u"The rectangle"},
      {"circle", 75, 35, u"circle.html", u"picture"},
      {"polygon", 5, 80, u"poly.html", u"picture"},
      {"default", 90, 90, u"rest.html", u"Elsewhere"},
  };
  for (const Case& C : Cases) {
    const DocumentHit Hit = Viewer->GetURL(M.DrawXX + C.X, M.DrawYY + C.Y);
    EXPECT_EQ(Hit.Url ? Hit.Target.URL : u"", C.Url) << C.Name;
    EXPECT_EQ(Hit.TitleText, C.Title) << C.Name;
    Surface.MouseMove(M.DrawXX + C.X, M.DrawYY + C.Y);
    EXPECT_EQ(Surface.CurrentCursor() == ViewerCursor::Hand, !C.Url.empty()) << C.Name;
  }
  EXPECT_EQ(Viewer->GetURL(M.DrawXX + 75, M.DrawYY + 35).Target.Target, u"side");

  // A map that does not exist leaves the picture without a link; a server-side map
  // inside a link sends the point with the link.
  const TImageObj& Plain = Image(u"plain");
  EXPECT_FALSE(Viewer->GetURL(Plain.DrawXX + 5, Plain.DrawYY + 5).Url);
  const TImageObj& Server = Image(u"server");
  const DocumentHit Hit = Viewer->GetURL(Server.DrawXX + 12, Server.DrawYY + 34);
  ASSERT_TRUE(Hit.Url);
  EXPECT_EQ(Hit.Target.URL, u"link.html?12,34");
}

TEST_F(PictureLinksTest, ClickOnAnAreaFollowsItsLink) {
  Pictures[u"m.gif"] = Gif(100, 100);
  Load(kMappedPage);
  Surface.Paint();
  std::vector<std::u16string> Clicked;
  Viewer->OnHotSpotClick = [&](const std::u16string& Url, bool& Handled) {
    Clicked.push_back(Url);
    Handled = true;
  };
  const TImageObj& M = Image(u"m");
  for (const auto& [X, Y] : {std::pair{30, 30}, {5, 5}, {75, 35}}) {
    Surface.MouseDown(MouseButton::Left, M.DrawXX + X, M.DrawYY + Y, platform::kLeftButton);
    Surface.MouseUp(MouseButton::Left, M.DrawXX + X, M.DrawYY + Y);
  }
  EXPECT_EQ(Clicked, (std::vector<std::u16string>{u"rect.html", u"circle.html"}));
}

TEST_F(PictureLinksTest, HoverPicturesShowTheirFramesWhileTheMouseIsOver) {
  Pictures[u"two.gif"] = Gif(20, 20, 2);
  Pictures[u"three.gif"] = Gif(20, 20, 3);
  Pictures[u"many.gif"] = Gif(20, 20, 5);
  Load(
      "<body style='margin:0'><img id=two src=two.gif active border=0>"
      "<img id=three src=three.gif active border=0><img id=many src=many.gif active border=0>"
      "<img id=still src=two.gif border=0></body>");
  Surface.Paint();
  TImageObj& Two = Image(u"two");
  TImageObj& Three = Image(u"three");
  TImageObj& Many = Image(u"many");
  ASSERT_TRUE(Two.Animation() && Three.Animation() && Many.Animation());
  // Hover pictures stand still on their first frame until the mouse comes.
  EXPECT_EQ(Two.Animation()->CurrentFrame(), 1);
  EXPECT_FALSE(Many.Animation()->Animate());

  Surface.MouseMove(Two.DrawXX + 5, Two.DrawYY + 5);
  EXPECT_EQ(Two.Animation()->CurrentFrame(), 2);
  Surface.MouseMove(Three.DrawXX + 5, Three.DrawYY + 5);
  EXPECT_EQ(Two.Animation()->CurrentFrame(), 1);
  EXPECT_EQ(Three.Animation()->CurrentFrame(), 2);
  Surface.MouseDown(MouseButton::Left, Three.DrawXX + 5, Three.DrawYY + 5, platform::kLeftButton);
  Surface.MouseMove(Three.DrawXX + 6, Three.DrawYY + 5, platform::kLeftButton);
  EXPECT_EQ(Three.Animation()->CurrentFrame(), 3);
  Surface.MouseUp(MouseButton::Left, Three.DrawXX + 6, Three.DrawYY + 5);

  // More frames: the animation runs while the mouse is over it and stops after.
  Surface.MouseMove(Many.DrawXX + 5, Many.DrawYY + 5);
  EXPECT_EQ(Three.Animation()->CurrentFrame(), 1);
  EXPECT_TRUE(Many.Animation()->Animate());
  Surface.Paint();
  Platform.Events().Advance(300);
  EXPECT_GT(Many.Animation()->CurrentFrame(), 1);
  Surface.MouseMove(390, 290);
  EXPECT_FALSE(Many.Animation()->Animate());

  // Leaving the window ends the hover too.
  Surface.MouseMove(Two.DrawXX + 5, Two.DrawYY + 5);
  EXPECT_EQ(Two.Animation()->CurrentFrame(), 2);
  Surface.SetPointer(platform::Point{-10, -10});
  Platform.Events().Advance(250);
  EXPECT_EQ(Two.Animation()->CurrentFrame(), 1);
}

}  // namespace
}  // namespace norlo::testing
