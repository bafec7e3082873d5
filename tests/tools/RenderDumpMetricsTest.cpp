// norlo-render --dump lays the page out with synthetic metrics by default (every glyph
// as wide as every other, the same on every machine) and, with --metrics=qt, with the
// installed fonts' real metrics, as the picture is laid out.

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

// Each test gets its own temporary folder, filled in the constructor and removed in the
// destructor, so the fixed file names used below cannot collide between tests that run at the same
// time.
class RenderDumpMetricsTest : public ::testing::Test {
 protected:
  RenderDumpMetricsTest() {
    // mkdtemp writes the final name over the six X's, so it needs a writable string that it can
    // change in place.
    std::string Pattern = (fs::temp_directory_path() / "norlo-render-XXXXXX").string();
    Top = std::string(::mkdtemp(Pattern.data()));
    // The stream is a temporary that closes at the end of the statement, so the page is on disk
    // before a renderer starts. Both paragraphs hold twenty letters, which makes their widths
    // equal when every glyph has the same width.
    std::ofstream(Top + "/page.html")
        << "<p style='font-family: Liberation Sans'>iiiiiiiiiiiiiiiiiiii</p>"
           "<p style='font-family: Liberation Sans'>WWWWWWWWWWWWWWWWWWWW</p>";
  }
  ~RenderDumpMetricsTest() override {
    // The error_code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code Ignored;
    fs::remove_all(Top, Ignored);
  }
  // The widths of the page's two text fragments, narrow letters first.
  std::pair<int, int> Widths(const std::string& Options) {
    // EXPECT is used throughout because ASSERT returns void and does not compile in a function
    // that returns a pair.
    int Status = 0;
    const std::string Out = RunRenderer(Top, "--dump " + Options + " page.html", Status);
    EXPECT_EQ(Status, 0) << Out;
    const std::regex Text("text x=[0-9]+ w=([0-9]+) ");
    std::vector<int> Found;
    for (auto It = std::sregex_iterator(Out.begin(), Out.end(), Text); It != std::sregex_iterator();
         ++It)
      Found.push_back(std::stoi((*It)[1]));
    // Any other count is recorded as a failure and answered with two zeros, so the caller never
    // indexes past the end of Found.
    EXPECT_EQ(Found.size(), 2u) << Out;
    return Found.size() == 2 ? std::pair(Found[0], Found[1]) : std::pair(0, 0);
  }

  std::string Top;
};

TEST_F(RenderDumpMetricsTest, RealMetricsTellNarrowLettersFromWideOnes) {
  const auto [SyntheticNarrow, SyntheticWide] = Widths("");
  EXPECT_EQ(SyntheticNarrow, SyntheticWide);
  // Naming the default must change nothing, so both widths are compared with those of the run
  // without the option.
  EXPECT_EQ(Widths("--metrics=synthetic"), std::pair(SyntheticNarrow, SyntheticWide));
  const auto [Narrow, Wide] = Widths("--metrics=qt");
  EXPECT_GT(Narrow, 0);
  // With a narrow width of 80 the wide one must be at least 241. The check for a positive narrow
  // width comes first, since three times zero would let almost any wide value pass.
  EXPECT_GT(Wide, 3 * Narrow);
}

// The lines of two documentation paragraphs as Chromium sets them (Range rectangles per
// word), which whole-pixel advances missed at the second line of each.
TEST_F(RenderDumpMetricsTest, ParagraphsBreakWhereChromiumBreaksThem) {
  // The expected lines are also the input: joined, they make the paragraph, and the layout has to
  // split it at the same places again.
  struct Case {
    const char* style;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"font-family: 'Liberation Serif'; font-size: 13px; width: 300px",
       {"Doxygen can also automatically generate links to",
        "existing documentation that was generated with doxygen",
        "or with Qt's non-public class browser generator. For a Qt",
        "based project this means that whenever you refer to",
        "members or classes belonging to the Qt toolkit, a link",
        "will be generated to the Qt documentation. This is done",
        "independent of where this documentation is located!"}},
      {"font-family: 'Liberation Serif'; font-size: 16px; width: 370px",
       {"The model is represented as a hierarchical tree of",
        "strongly-typed, columned data. In other words, the model",
        "can be seen as a tree where every node has different",
        "values depending on which column is being queried. The",
        "type of data found in a column is determined by using the",
        "GType system (ie. G_TYPE_INT,", "GTK_TYPE_BUTTON, G_TYPE_POINTER, etc). The",
        "types are homogeneous per column across all nodes. It is",
        "important to note that this interface only provides a way",
        "of examining a model and observing changes. The",
        "implementation of each individual model decides how", "and if changes are made."}},
  };
  for (const Case& c : cases) {
    std::string text;
    // Single spaces join the lines, so the page's source gives no hint of where a line should end.
    for (const std::string& line : c.lines) text += (text.empty() ? "" : " ") + line;
    // Both cases write the same file, one after the other. The style stands in double quotes, so
    // font names inside it must use single ones.
    std::ofstream(Top + "/paragraph.html", std::ios::trunc)
        << "<!DOCTYPE html><p style=\"" << c.style << "\">" << text << "</p>";
    // The 1000 given here exceeds both paragraphs' own widths of 300 and 370 px, which leaves the
    // style to decide where lines break.
    int Status = 0;
    const std::string Out =
        RunRenderer(Top, "--width 1000 --dump --metrics=qt paragraph.html", Status);
    ASSERT_EQ(Status, 0) << Out;
    std::vector<std::string> lines;
    // The lazy group followed by optional spaces drops blanks before the closing quote, so a space
    // left at a break does not count as a difference.
    const std::regex Line("\n *line y=[^\n]*? \"([^\n]*?) *\"\n");
    for (auto It = std::sregex_iterator(Out.begin(), Out.end(), Line); It != std::sregex_iterator();
         ++It)
      lines.push_back((*It)[1]);
    EXPECT_EQ(lines, c.lines) << c.style;
  }
}

// A box sized by its content holds that content on one line at every size, whatever
// fraction of a pixel its width ends on: content widths round up, fits are exact.
TEST_F(RenderDumpMetricsTest, BoxesSizedByTheirTextHoldIt) {
  std::string Page = "<!DOCTYPE html>";
  int Boxes = 0;
  // Eighteen sizes in two families, each with a table and a float, give 18 x 2 x 2 = 72 boxes in a
  // single run.
  for (int Size = 13; Size <= 30; ++Size)
    for (const char* Family : {"Liberation Sans", "Liberation Serif"}) {
      const std::string Font =
          "font-family: '" + std::string(Family) + "'; font-size: " + std::to_string(Size) + "px";
      Page += "<table><tr><td style=\"" + Font + "\">Author Command</td></tr></table>";
      Page += "<div style=\"float: left; " + Font + "\">Author Command</div>";
      // Clearing puts the next table below the float. Beside it, the table would have less room
      // and could wrap for a reason this test is not about.
      Page += "<div style='clear: both'></div>";
      Boxes += 2;
    }
  std::ofstream(Top + "/boxes.html") << Page;
  int Status = 0;
  const std::string Out = RunRenderer(Top, "--dump --metrics=qt boxes.html", Status);
  ASSERT_EQ(Status, 0) << Out;
  // Both words must stand in one line record. A box that wraps yields one line for each word,
  // neither matches, and the count falls below Boxes.
  const std::regex Whole("\\n *line y=[^\\n]*\"Author Command *\"");
  EXPECT_EQ(
      std::distance(std::sregex_iterator(Out.begin(), Out.end(), Whole), std::sregex_iterator()),
      Boxes);
}

TEST_F(RenderDumpMetricsTest, MetricsAreNamedAndOnlyForTheDump) {
  // The three misuses are an unknown name, an empty name, and metrics asked for without a dump.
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
