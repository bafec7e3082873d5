// Font sizes by the page's mode, laid out on the headless backend: a standards-mode
// page keeps sizes in fractions of a pixel, starts from the viewer's default in whole
// pixels (13 px for its 10 points) and reads size keywords by CSS's ratios; a page
// without a modern doctype keeps the whole-pixel sizes and the size table.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/tools/RunRenderer.h"

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

// The heights of the page's lines.
std::vector<int> LineHeights(const std::string& Page) {
  std::string Pattern = (fs::temp_directory_path() / "norlo-sizes-XXXXXX").string();
  const std::string Top(::mkdtemp(Pattern.data()));
  std::ofstream(Top + "/page.html") << Page;
  int Status = 0;
  const std::string Out = RunRenderer(Top, "--dump page.html", Status);
  EXPECT_EQ(Status, 0) << Out;
  std::error_code Ignored;
  fs::remove_all(Top, Ignored);
  std::vector<int> Heights;
  const std::regex Line("\\n *line y=-?[0-9]+ h=([0-9]+) ");
  for (auto It = std::sregex_iterator(Out.begin(), Out.end(), Line); It != std::sregex_iterator();
       ++It)
    Heights.push_back(std::stoi((*It)[1]));
  return Heights;
}

TEST(FontSizeModesTest, LineHeightsFollowTheSizesOfEachMode) {
  const std::string Body =
      "<p style='font-size: 87.5%; line-height: 1.5'>x</p>"
      "<p style='font-size: medium; line-height: 2'>x</p>"
      "<p style='font-size: small; line-height: 3'>x</p>"
      "<h1 style='line-height: 1'>x</h1>";
  // 11.375 px x 1.5 = 17.06; medium is 13 px; small 8/9 of 13 px x 3 = 34.67; h1 2em.
  EXPECT_EQ(LineHeights("<!DOCTYPE html>" + Body), (std::vector<int>{17, 26, 35, 26}));
  // 87.5 % of 10 pt is a 12 px font (x 1.5 = 18); medium and small are entries 4 and 3
  // of the size table (11.67 and 10 pt: 16 px and 13 px); h1 is 20 pt, a 27 px font.
  EXPECT_EQ(LineHeights(Body), (std::vector<int>{18, 32, 39, 27}));
}

}  // namespace
}  // namespace norlo::testing
