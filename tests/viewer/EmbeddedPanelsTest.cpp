// Object and panel elements that the program shows in panels of its own: what
// it is told, where the panels stand, when they show and when they go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/layout/SectionList.h"
#include "platform/EmbeddedPanel.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

using Lines = std::vector<std::u16string>;

class EmbeddedPanelsTest : public EngineViewerTest {
 protected:
  std::string Dump() { return Document->Root().Dump(); }
};

TEST_F(EmbeddedPanelsTest, AnObjectTheProgramTakesStandsInItsPanelWithoutItsFallback) {
  Lines Attributes, Params;
  platform::EmbeddedPanel* Shown = nullptr;
  Viewer->OnObjectTag = [&](platform::EmbeddedPanel& Panel, const Lines& A, const Lines& P,
                            bool& WantPanel) {
    Attributes = A;
    Params = P;
    Shown = &Panel;
    Panel.SetBounds(platform::Rect::FromSize(0, 0, 120, 40));  // the program's own size
    WantPanel = true;
  };
  Load(
      "<body style='margin:0'>before<object classid=clock data=x.clk>"
      "<param name=zone value=UTC>\n  <param name=ticking><param value=nameless>"
      "fallback words<object>inner</object> more fallback</object>after</body>");
  ASSERT_NE(Shown, nullptr);
  EXPECT_EQ(Attributes, (Lines{u"CLASSID=clock", u"DATA=x.clk"}));
  EXPECT_EQ(Params, (Lines{u"zone=UTC", u"ticking"}));
  const std::string D = Dump();
  EXPECT_EQ(D.find("fallback"), std::string::npos) << D;
  EXPECT_EQ(D.find("inner"), std::string::npos) << D;
  EXPECT_NE(D.find("after"), std::string::npos) << D;

  // Placed on its line by the first paint, at the program's size.
  EXPECT_FALSE(Shown->Visible());
  Surface.Paint();
  EXPECT_TRUE(Shown->Visible());
  const platform::Rect At = Shown->Bounds();
  EXPECT_EQ(At.Width(), 120);
  EXPECT_EQ(At.Height(), 40);
  EXPECT_GT(At.left, 0);  // after "before"
  EXPECT_GE(At.top, 0);
}

TEST_F(EmbeddedPanelsTest, AnObjectTheProgramDeclinesShowsItsFallbackAndItsPanelGoes) {
  int Destroyed = 0;
  Viewer->OnPanelDestroy = [&](platform::EmbeddedPanel&) { ++Destroyed; };
  Viewer->OnObjectTag = [](platform::EmbeddedPanel&, const Lines&, const Lines&, bool&) {};
  Load("<p>before<object data=movie.x><param name=a>fallback words</object>after</p>");
  const std::string D = Dump();
  EXPECT_NE(D.find("fallback words"), std::string::npos) << D;
  EXPECT_EQ(Destroyed, 1);
  EXPECT_TRUE(Document->Root().PanelList.empty());
}

TEST_F(EmbeddedPanelsTest, PanelsFollowTheirLinesHideWhenScrolledAwayAndGoWithThePage) {
  std::vector<std::u16string> Created;
  std::vector<platform::EmbeddedPanel*> Panels;
  int Destroyed = 0;
  Viewer->OnPanelCreate = [&](const std::u16string& Name, platform::EmbeddedPanel& Panel,
                              const std::u16string& Src, const std::u16string& Type) {
    Created.push_back(Name + u"|" + Src + u"|" + Type);
    Panels.push_back(&Panel);
  };
  Viewer->OnPanelDestroy = [&](platform::EmbeddedPanel&) { ++Destroyed; };
  std::string Html =
      "<body style='margin:0'><panel name=top src=a.x type=clock width=50% height=30>";
  for (int I = 0; I < 60; ++I) Html += "<p>line " + std::to_string(I) + "</p>";
  Html += "<panel name=low align=right width=60 height=25></body>";
  Load(Html);
  ASSERT_EQ(Created, (Lines{u"top|a.x|clock", u"low||"}));
  Surface.Paint();
  // A percentage is of the width the line may use; the far panel is not shown.
  EXPECT_TRUE(Panels[0]->Visible());
  EXPECT_EQ(Panels[0]->Bounds().Width(), Surface.PanelBounds().Width() / 2);
  EXPECT_EQ(Panels[0]->Bounds().Height(), 30);
  EXPECT_FALSE(Panels[1]->Visible());

  // At the end of the page the first panel is out of sight, the floating one at the right.
  Viewer->SetVScrollBarPosition(Viewer->VScrollBarRange());
  Surface.Paint();
  EXPECT_FALSE(Panels[0]->Visible());
  EXPECT_TRUE(Panels[1]->Visible());
  const platform::Rect Low = Panels[1]->Bounds();
  EXPECT_EQ(Low.Width(), 60);
  EXPECT_GT(Low.left, Surface.PanelBounds().Width() / 2);
  EXPECT_GE(Low.top, 0);
  EXPECT_LE(Low.bottom, Surface.PanelBounds().Height());

  Load("<p>another page");
  EXPECT_EQ(Destroyed, 2);
}

}  // namespace
}  // namespace norlo::testing
