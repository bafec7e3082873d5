// The viewer over the real document root and builder on the headless backend: what
// the page's source becomes on screen and under the mouse.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

class ViewerEngineTest : public EngineViewerTest {
 protected:
  std::string Dump() { return Document->Root().Dump(); }
};

TEST_F(ViewerEngineTest, ScriptTextNeverShowsAsPageText) {
  Load("<p>before<script>document.write('hidden');</script>after</p>");
  const std::string D = Dump();
  EXPECT_NE(D.find("\"beforeafter "), std::string::npos) << D;
  EXPECT_EQ(D.find("hidden"), std::string::npos) << D;
}

// Pages without a modern doctype start a cell's content at its top: the
// default margin of its first block goes, a margin the page gives stays.
TEST_F(ViewerEngineTest, QuirksModeCellsDropTheDefaultTopMarginOfTheirFirstBlock) {
  struct Case {
    const char* Page;
    int Margin;
  };
  const Case Cases[] = {
      {"<table><tr><td><h2>x</h2></td></tr></table>", 0},
      {"<table><tr><td><p>x<p>y</td></tr></table>", 0},
      // A standards-mode page keeps it: 0.83em of a 24 px heading.
      {"<!DOCTYPE html><table><tr><td><h2>x</h2><p>y</td></tr></table>", 20},
      {"<style>h2 { margin-top: 5px }</style><table><tr><td><h2>x</h2></td></tr></table>", 5},
      {"<table><tr><td>text<h2>x</h2></td></tr></table>", 19},
  };
  for (const Case& C : Cases) {
    Load(C.Page);
    const std::string Page = Dump();
    const std::size_t Heading = Page.find("\"x \"");
    const std::size_t Block = Page.rfind("TBlock ", Heading);
    ASSERT_NE(Block, std::string::npos) << Page;
    const std::string Margin = "margin=" + std::to_string(C.Margin) + ",";
    EXPECT_EQ(Page.find(Margin, Block), Page.find("margin=", Block)) << C.Page << "\n" << Page;
  }
}

TEST_F(ViewerEngineTest, TitleHashLinkAndAnchorOnTheRealDocument) {
  std::string Html = "<title>Doc</title><p><a href=\"#end\">jump</a></p>";
  for (int I = 0; I < 40; ++I) Html += "<p>line " + std::to_string(I) + "</p>";
  Html += "<p><a name=\"end\">End</a></p>";
  Load(Html);
  EXPECT_EQ(Viewer->DocumentTitle(), u"Doc");
  EXPECT_TRUE(Surface.VerticalBar().IsVisible());

  // A page is on screen before the mouse reaches it (the root learns where its links
  // are drawn when it paints).
  Surface.Paint();
  // Find the link from the top rows of the page and click it.
  std::optional<platform::Point> At;
  for (int Y = 0; Y < 60 && !At; ++Y)
    for (int X = 0; X < 200 && !At; X += 2)
      if (Viewer->GetURL(X, Y).Url) At = platform::Point{X, Y};
  ASSERT_TRUE(At.has_value()) << Dump();
  std::u16string Covered;
  Viewer->OnHotSpotCovered = [&](const std::u16string& S) { Covered = S; };
  Surface.MouseMove(At->x, At->y);
  EXPECT_EQ(Covered, u"#end");
  EXPECT_EQ(Surface.CurrentCursor(), platform::ViewerCursor::Hand);
  Surface.MouseDown(platform::MouseButton::Left, At->x, At->y, platform::kLeftButton);
  Surface.MouseUp(platform::MouseButton::Left, At->x, At->y);
  EXPECT_GT(Viewer->VScrollBarPosition(), 0);
  EXPECT_EQ(Viewer->VScrollBarPosition(),
            Viewer->VScrollBarRange());  // near the end: as far as it goes
  EXPECT_EQ(Viewer->VisitedList().front(), u"#end");

  // Painting draws the page's text through the document root.
  auto Canvas = Surface.Paint();
  EXPECT_FALSE(Canvas->TextRuns().empty());
}

// A fixed box stays where the view shows it as the page scrolls: painted there
// at every scroll position, found there by the mouse, and never moved with
// copied pixels. Placed by its right and bottom edges it is as wide as its
// content; percentages are of the visible area.
TEST_F(ViewerEngineTest, FixedBoxesStayInViewAsThePageScrolls) {
  std::string Html =
      "<style>#back { position: fixed; right: 10px; bottom: 10px; background: #ff0000 }"
      "#mid { position: fixed; top: 50%; left: 25%; width: 50px; height: 20px; background: #00ff00 "
      "}</style>"
      "<p><a name=start>Start</a></p>";
  for (int I = 0; I < 60; ++I) Html += "<p>line " + std::to_string(I) + "</p>";
  Html += "<div id=back><a href='#start'>Top</a></div><div id=mid></div>";
  Load(Html);
  const TSectionList& Root = Document->Root();
  ASSERT_GT(Root.ViewWidth, 0);
  const auto BoxOf = [](const platform::headless::RecordingCanvas& C, platform::Color Fill) {
    std::vector<platform::Rect> Boxes;
    for (const auto& Op : C.OpsOfKind(platform::headless::CanvasOpKind::FillRect))
      if (Op.color == Fill) Boxes.push_back(Op.rect);
    return Boxes;
  };
  const platform::Color Red = platform::Rgb(255, 0, 0), Green = platform::Rgb(0, 255, 0);

  const auto Top = Surface.Paint();
  const std::vector<platform::Rect> Back = BoxOf(*Top, Red);
  ASSERT_EQ(Back.size(), 1u) << Dump();
  EXPECT_EQ(Back[0].right, Root.ViewWidth - 10);
  EXPECT_EQ(Back[0].bottom, Root.VisibleHeight - 10) << Dump();
  EXPECT_LT(Back[0].right - Back[0].left, 60) << "shrinks to its content";
  EXPECT_GT(Back[0].right - Back[0].left, 0);
  EXPECT_EQ(BoxOf(*Top, Green),
            (std::vector<platform::Rect>{{Root.ViewWidth / 4, Root.ViewHeight / 2,
                                          Root.ViewWidth / 4 + 50, Root.ViewHeight / 2 + 20}}));
  const platform::Point Inside{(Back[0].left + Back[0].right) / 2,
                               (Back[0].top + Back[0].bottom) / 2};
  EXPECT_EQ(Viewer->GetURL(Inside.x, Inside.y).Target.URL, u"#start");

  Surface.ResetCounters();
  Surface.KeyDown(platform::ViewerKey::Down);
  Viewer->SetVScrollBarPosition(400);
  ASSERT_EQ(Viewer->VScrollBarPosition(), 400);
  EXPECT_TRUE(Surface.PixelScrolls().empty()) << "copied pixels would carry the box along";
  const auto Scrolled = Surface.Paint();
  EXPECT_EQ(BoxOf(*Scrolled, Red), Back);
  EXPECT_EQ(BoxOf(*Scrolled, Green), BoxOf(*Top, Green));
  EXPECT_EQ(Viewer->GetURL(Inside.x, Inside.y).Target.URL, u"#start");
  // Where the box was laid out, the page's own text is under the mouse now.
  EXPECT_EQ(Viewer->GetURL(Inside.x, Inside.y - 100).Target.URL, u"");
}

// Pictures and background pictures are asked for by file name: a version query or a
// fragment after it is not part of the file's name.
TEST_F(ViewerEngineTest, PictureNamesLoseTheirQueryAndFragment) {
  std::vector<std::u16string> Asked;
  Document->OnExpandFilename = [&](const std::u16string& Name) {
    Asked.push_back(Name);
    return Name;
  };
  TDocumentHost& Host = *Document->Root().Host;  // what the layout asks when it fetches a picture
  EXPECT_EQ(Host.ExpandName(u"logo.png#v2"), u"logo.png");
  EXPECT_EQ(Host.ExpandName(u"img/bg.gif?2022.1#x"), u"img/bg.gif");
  EXPECT_EQ(Host.ExpandName(u"plain%3F.png"), u"plain%3F.png");
  const std::vector<std::u16string> Expected{u"logo.png", u"img/bg.gif", u"plain%3F.png"};
  EXPECT_EQ(Asked, Expected);
}

}  // namespace
}  // namespace norlo::testing

namespace norlo::testing {
namespace {

// Pages of one set link the same sheet: the viewer reads it for the first and keeps it
// for the next ones, but still asks for it every time, so a sheet that changed under the
// same name restyles the next page, and nothing is kept once the program says its pages
// come from elsewhere.
TEST_F(ViewerEngineTest, ALinkedSheetIsReadOnceForThePagesThatShareIt) {
  // A bar that comes and goes would change the width @media queries see, and a sheet
  // read at another width is another sheet.
  Viewer->SetScrollBars(ssNone);
  std::string Sheet = "p { margin-top: 400px }";
  int Requests = 0;
  Viewer->OnhtStreamRequest = [&](const std::u16string& Src, std::string& Stream) {
    ++Requests;
    if (Src != u"set.css") return false;
    Stream = Sheet;
    return true;
  };
  const std::string Page = "<link rel=stylesheet href=\"set.css\"><p>text";
  Load(Page);
  const int Tall = Viewer->MaxVertical();
  EXPECT_GT(Tall, 400);
  Load("<style>p { color: red }</style>" + Page);
  EXPECT_EQ(Viewer->MaxVertical(), Tall) << "the kept sheet styles the next page as reading it did";
  EXPECT_EQ(Viewer->LinkedSheets().Count(), 1u);
  EXPECT_EQ(Requests, 2);

  Sheet = "p { margin-top: 0 }";
  Load(Page);
  EXPECT_LT(Viewer->MaxVertical(), 100) << "a changed sheet is read again";
  EXPECT_EQ(Viewer->LinkedSheets().Count(), 2u);

  Viewer->ForgetLinkedSheets();
  EXPECT_EQ(Viewer->LinkedSheets().Count(), 0u);
}

// The sample pages read one after another in one viewer, which keeps their sheets
// (norlo.css for most, a themed sheet that imports another for two), lay out as each
// page read in a viewer of its own.
TEST(KeptSheetsTest, TheSamplePagesReadInOneViewerLayOutAsEachReadAlone) {
  platform::headless::HeadlessPlatform Platform;
  const std::filesystem::path Samples(NORLO_SAMPLES_DIR);
  const auto Read = [](const std::filesystem::path& File) {
    std::ifstream In(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  };
  struct Pane {
    platform::headless::HeadlessViewerSurface Surface{400, 300};
    SectionListDocument* Document = nullptr;
    std::unique_ptr<TPageViewer> Viewer;
    explicit Pane(const std::filesystem::path& Folder,
                  const std::function<std::string(const std::filesystem::path&)>& Read) {
      auto Doc = std::make_unique<SectionListDocument>();
      Document = Doc.get();
      Viewer = std::make_unique<TPageViewer>(Surface, std::move(Doc));
      Viewer->OnhtStreamRequest = [Folder, Read](const std::u16string& Src, std::string& Stream) {
        const std::filesystem::path File = Folder / std::string(Src.begin(), Src.end());
        if (!std::filesystem::is_regular_file(File)) return false;
        Stream = Read(File);
        return true;
      };
    }
    std::string Show(const std::string& Html) {
      Viewer->LoadFromStream(std::span<const std::uint8_t>(
                                 reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()),
                             u"");
      return Document->Root().Dump();
    }
  };
  Pane Shared(Samples, Read);
  std::vector<std::filesystem::path> Pages;
  for (const auto& Entry : std::filesystem::directory_iterator(Samples / "pages"))
    Pages.push_back(Entry.path());
  std::sort(Pages.begin(), Pages.end());
  ASSERT_GE(Pages.size(), 10u);
  // Twice over, so that every page also meets the sheets kept from all the others.
  for (int Round = 0; Round < 2; ++Round)
    for (const std::filesystem::path& Page : Pages) {
      const std::string Html = Read(Page);
      Pane Alone(Samples, Read);
      EXPECT_EQ(Shared.Show(Html), Alone.Show(Html)) << Page;
    }
  EXPECT_GE(Shared.Viewer->LinkedSheets().Count(), 2u);
  EXPECT_LE(Shared.Viewer->LinkedSheets().Count(), 6u);
}

}  // namespace
}  // namespace norlo::testing
