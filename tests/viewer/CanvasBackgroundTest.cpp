// The page's canvas colour: the body's background colours the whole canvas, whether
// a body tag made the body or not (no tag at all, or one that came after content),
// and pages that give the body no background keep the viewer's default colour.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/RecordingCanvas.h"
#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::headless::CanvasOpKind;

constexpr platform::Color Theme = 0x202020;   // a dark desktop theme's base colour
constexpr platform::Color Yellow = 0x80FFFF;  // #ffff80, red in the low byte

class CanvasBackgroundTest : public EngineViewerTest {
 protected:
  CanvasBackgroundTest() { Viewer->SetDefBackground(Theme); }
};

TEST_F(CanvasBackgroundTest, TheBodysBackgroundColoursTheCanvas) {
  struct Case {
    const char* Name;
    std::string Html;
    platform::Color Expected;
  };
  const std::string Rule = "<style>body { background-color: #ffff80 }</style>";
  const Case Cases[] = {
      {"body tag and rule", "<html><head>" + Rule + "</head><body><p>Text</p></body></html>",
       Yellow},
      {"bgcolor attribute", "<body bgcolor=\"#ffff80\"><p>Text</p></body>", Yellow},
      {"no body tag", "<html><head>" + Rule + "</head><p>Text</p></html>", Yellow},
      {"rule after the content", "<p>Text</p>" + Rule, Yellow},
      {"late body tag's attribute", "<div>First</div><body bgcolor=\"#ffff80\"><p>Text</p></body>",
       Yellow},
      {"late body tag's style", "<div>First</div><body style=\"background-color:#ffff80\">",
       Yellow},
      {"late body tag and rule", Rule + "<div>First</div><body><p>Text</p></body>", Yellow},
      {"nothing set", "<html><body><p>Text</p></body></html>", Theme},
      {"nothing set, no body tag", "<p>Text</p>", Theme},
      {"only a block's background", "<div style=\"background-color:#ffff80\">Box</div>", Theme},
      {"a rule for another element", "<style>p { background-color: #ffff80 }</style><p>Text</p>",
       Theme},
  };
  for (const Case& C : Cases) {
    Load(C.Html);
    EXPECT_EQ(Document->Background(), C.Expected) << C.Name;
  }
}

TEST_F(CanvasBackgroundTest, TheWholePanelIsFilledWithIt) {
  Load("<html><head><style>body { background-color: #ffff80 }</style></head><p>Short.</p></html>");
  const auto Canvas = Surface.Paint();
  bool Filled = false;
  for (const auto& Op : Canvas->Ops())
    if (Op.kind == CanvasOpKind::FillRect && Op.color == Yellow &&
        Op.rect.Contains(Surface.PanelBounds()))
      Filled = true;
  EXPECT_TRUE(Filled);
}

}  // namespace
}  // namespace norlo::testing
