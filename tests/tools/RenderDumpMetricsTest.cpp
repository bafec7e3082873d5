// norlo-render --dump lays the page out with synthetic metrics by default (every glyph
// as wide as every other, the same on every machine) and, with --metrics=qt, with the
// installed fonts' real metrics, as the picture is laid out.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/tools/RunRenderer.h"

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

class RenderDumpMetricsTest : public ::testing::Test {
 protected:
  RenderDumpMetricsTest() {
    std::string Pattern = (fs::temp_directory_path() / "norlo-render-XXXXXX").string();
    Top = std::string(::mkdtemp(Pattern.data()));
    std::ofstream(Top + "/page.html")
        << "<p style='font-family: Liberation Sans'>iiiiiiiiiiiiiiiiiiii</p>"
           "<p style='font-family: Liberation Sans'>WWWWWWWWWWWWWWWWWWWW</p>";
  }
  ~RenderDumpMetricsTest() override {
    std::error_code Ignored;
    fs::remove_all(Top, Ignored);
  }
  // The widths of the page's two text fragments, narrow letters first.
  std::pair<int, int> Widths(const std::string& Options) {
    int Status = 0;
    const std::string Out = RunRenderer(Top, "--dump " + Options + " page.html", Status);
    EXPECT_EQ(Status, 0) << Out;
    const std::regex Text("text x=[0-9]+ w=([0-9]+) ");
    std::vector<int> Found;
    for (auto It = std::sregex_iterator(Out.begin(), Out.end(), Text); It != std::sregex_iterator();
         ++It)
      Found.push_back(std::stoi((*It)[1]));
    EXPECT_EQ(Found.size(), 2u) << Out;
    return Found.size() == 2 ? std::pair(Found[0], Found[1]) : std::pair(0, 0);
  }

  std::string Top;
};

TEST_F(RenderDumpMetricsTest, RealMetricsTellNarrowLettersFromWideOnes) {
  const auto [SyntheticNarrow, SyntheticWide] = Widths("");
  EXPECT_EQ(SyntheticNarrow, SyntheticWide);
  EXPECT_EQ(Widths("--metrics=synthetic"), std::pair(SyntheticNarrow, SyntheticWide));
  const auto [Narrow, Wide] = Widths("--metrics=qt");
  EXPECT_GT(Narrow, 0);
  EXPECT_GT(Wide, 3 * Narrow);
}

TEST_F(RenderDumpMetricsTest, MetricsAreNamedAndOnlyForTheDump) {
  for (const char* Arguments : {"--dump --metrics=exact page.html", "--dump --metrics= page.html",
                                "--metrics=qt page.html -o out.png"}) {
    int Status = 0;
    const std::string Out = RunRenderer(Top, Arguments, Status);
    EXPECT_NE(Status, 0) << Arguments;
    EXPECT_NE(Out.find("usage:"), std::string::npos) << Arguments << "\n" << Out;
    EXPECT_FALSE(fs::exists(Top + "/out.png"));
  }
}

}  // namespace
}  // namespace norlo::testing
