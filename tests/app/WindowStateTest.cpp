/*
 * Checks that WindowState survives a round trip through an INI file, that values it cannot use
 * turn into defaults, and that StepZoom moves along its fixed steps. The fixture gives each file
 * test a fresh temporary folder and a path in it. The tests put text there directly with a stream
 * or through WindowState::Write, then look at what WindowState::Read returns. The zoom steps need
 * no file and so no fixture.
 */
#include "app/WindowState.h"
#include "app/ZoomLevels.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

class WindowStateTest : public ::testing::Test {
 protected:
  WindowStateTest() {
    std::string pattern = (fs::temp_directory_path() / "norlo-state-XXXXXX").string();
    // mkdtemp replaces the six X in place and creates the folder, so the buffer must be writable.
    // The result points into pattern and is copied to FFolder before pattern goes away.
    FFolder = mkdtemp(pattern.data());
    FPath = FFolder + "/NORLOAPILoader.ini";
  }
  ~WindowStateTest() override {
    std::error_code ignored;
    // The overload with an error code does not throw for a file system error; an exception leaving
    // a destructor would end the whole test program.
    fs::remove_all(FFolder, ignored);
  }

  std::string FFolder;
  std::string FPath;
};

TEST_F(WindowStateTest, WrittenStateReadsBackAndLeavesTheArchiveFolderAlone) {
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // IniFile opens it. The section stands for settings that Write must not touch.
  std::ofstream(FPath) << "[APIPath]\nAPIPath=/srv/help/\n";
  WindowState state;
  // A negative left edge is valid and must not be taken for an absurd value.
  state.geometry = WindowState::Geometry{-40, 30, 1024, 700};
  state.maximized = false;
  state.navWidth = 260;
  state.historyWidth = 140;
  state.historyVisible = true;
  state.zoomPercent = 125;
  state.archive = "/srv/help/Norlo_API.zip";
  state.page = u"sub/Caf\u00E9.html";
  state.fragment = u"usage";
  state.position = 812;
  state.printMarginsMm[0] = 5;
  state.printMarginsMm[3] = 35;
  state.printScalePercent = 80;
  state.printHeaderAndFooter = false;
  state.printBackgrounds = true;
  platform::IniFile ini(FPath);
  state.Write(ini);

  const WindowState read = WindowState::Read(ini);
  ASSERT_TRUE(read.geometry.has_value());
  EXPECT_EQ(read.geometry->left, -40);
  EXPECT_EQ(read.geometry->width, 1024);
  EXPECT_EQ(read.geometry->height, 700);
  EXPECT_FALSE(read.maximized);
  EXPECT_EQ(read.navWidth, 260);
  EXPECT_EQ(read.historyWidth, 140);
  EXPECT_TRUE(read.historyVisible);
  EXPECT_EQ(read.zoomPercent, 125);
  EXPECT_EQ(read.printMarginsMm[0], 5);
  // Only margins 0 and 3 were set above, so this one shows the default of 20 passing through
  // unchanged.
  EXPECT_EQ(read.printMarginsMm[1], 20);
  EXPECT_EQ(read.printMarginsMm[3], 35);
  EXPECT_EQ(read.printScalePercent, 80);
  EXPECT_FALSE(read.printHeaderAndFooter);
  EXPECT_TRUE(read.printBackgrounds);
  EXPECT_EQ(read.archive, "/srv/help/Norlo_API.zip");
  EXPECT_EQ(read.page, u"sub/Caf\u00E9.html");
  EXPECT_EQ(read.fragment, u"usage");
  EXPECT_EQ(read.position, 812);
  EXPECT_EQ(ini.ReadString("APIPath", "APIPath", ""), "/srv/help/");

  // Without a page the old one is forgotten, not left to come back later.
  state.page.clear();
  state.Write(ini);
  EXPECT_TRUE(WindowState::Read(ini).page.empty());
  EXPECT_FALSE(WindowState::Read(ini).position.has_value());
}

// One bad part is enough to drop the whole geometry: Left and Top are usable here, Width and
// Height are not. The right margin is not in the file at all and gets 20 like the three rejected
// ones.
TEST_F(WindowStateTest, AbsurdValuesGiveTheDefaults) {
  std::ofstream(FPath)
      << "[Window]\nLeft=10\nTop=10\nWidth=-500\nHeight=99999999999\nMaximized=banana\n"
         "NavigationWidth=-3\nHistoryWidth=0\nZoom=100000\n"
         "[Print]\nMarginLeft=-1\nMarginTop=101\nScale=24\nMarginBottom=1e9\n"
         "[LastPage]\nPosition=-20\n";
  const WindowState state = WindowState::Read(platform::IniFile(FPath));
  EXPECT_FALSE(state.geometry.has_value());
  EXPECT_TRUE(state.maximized);
  EXPECT_FALSE(state.navWidth.has_value());
  EXPECT_FALSE(state.historyWidth.has_value());
  EXPECT_EQ(state.zoomPercent, 100);
  EXPECT_FALSE(state.position.has_value());
  for (const int margin : state.printMarginsMm) EXPECT_EQ(margin, 20);
  EXPECT_EQ(state.printScalePercent, 100);

  // 49 and 301 lie just outside the range from 50 to 300. Opening the stream empties the file, so
  // each round sees its own zoom alone.
  for (const char* zoom : {"49", "301", "x", "-100", ""}) {
    std::ofstream(FPath) << "[Window]\nZoom=" << zoom << "\n";
    EXPECT_EQ(WindowState::Read(platform::IniFile(FPath)).zoomPercent, 100) << zoom;
  }
}

// From a value between two steps, the first move goes to the neighbour: 105 gives 110 upwards and
// 100 downwards. Huge counts stop at 300 and 50 like small ones, so the sum of place and count
// must not overflow.
TEST(ZoomLevelsTest, StepsMoveAlongTheLadderAndStopAtItsEnds) {
  EXPECT_EQ(StepZoom(100, 1), 110);
  EXPECT_EQ(StepZoom(100, -1), 90);
  EXPECT_EQ(StepZoom(100, 3), 150);
  EXPECT_EQ(StepZoom(300, 1), 300);
  EXPECT_EQ(StepZoom(50, -1), 50);
  EXPECT_EQ(StepZoom(105, 1), 110);  // between steps
  EXPECT_EQ(StepZoom(105, -1), 100);
  EXPECT_EQ(StepZoom(100, 1000000000), 300);
  EXPECT_EQ(StepZoom(100, -1000000000), 50);
}

}  // namespace
}  // namespace norlo::testing
