// An archive made by an independent zip tool, read through the component
// and the library, and through the norlo-zip command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

const std::string kArchive = std::string(NORLO_TEST_DATA_DIR) + "/crosscheck.zip";

std::string Readme() {
  return "Norlo cross-check archive.\nMade by the zip command, read by our component.\n";
}

// Must match the archived page byte for byte: 200 lines numbered from 1, a newline after each, the
// last included.
std::string Page() {
  std::string page;
  for (int i = 1; i <= 200; ++i)
    page += "<p>Line " + std::to_string(i) + " of the cross-check page.</p>\n";
  return page;
}

class CrossCheckTest : public ZipArchiveFixture {};

TEST_F(CrossCheckTest, ArchiveFromTheZipCommandReadsBack) {
  // The path is widened one char at a time, which is right only while the test data directory has
  // an ASCII path.
  zip_.SetZipFileName(std::u16string(kArchive.begin(), kArchive.end()));
  zip_.SetActive(true);
  ASSERT_TRUE(zip_.DirectoryLoaded());
  // The component lists names with backslashes, while the command's listing in the next test has
  // slashes for the same members.
  EXPECT_EQ(Names(),
            (std::vector<std::u16string>{u"crosscheck\\readme.txt", u"crosscheck\\empty.txt",
                                         u"crosscheck\\page.html"}));
  EXPECT_EQ(Extract(u"crosscheck/readme.txt"), Readme());
  EXPECT_EQ(Extract(u"crosscheck\\page.html"), Page());
  // An empty member gives an empty string, which is different from a failed extraction.
  EXPECT_EQ(Extract(u"crosscheck/empty.txt"), "");
  EXPECT_TRUE(Boxes().empty());
}

struct ToolRun {
  int status;
  std::string out;
};

// The command goes through the shell, so callers must quote what the shell would change. Error
// output is merged into `out`. `status` is the raw value from pclose, good for comparing with 0
// but not an exit code as it stands; it stays -1 if the pipe cannot be opened.
ToolRun RunTool(const std::string& arguments) {
  const std::string command = std::string(NORLO_TEST_BIN_DIR) + "/norlo-zip " + arguments + " 2>&1";
  ToolRun run{-1, {}};
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, got);
  run.status = ::pclose(pipe);
  return run;
}

TEST(NorloZipToolTest, ListsAndExtractsLikeTheBrowser) {
  const ToolRun list = RunTool("list " + kArchive);
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out, "crosscheck/readme.txt\ncrosscheck/empty.txt\ncrosscheck/page.html\n");
  // The single quotes keep the shell from eating the backslash.
  const ToolRun page = RunTool("extract " + kArchive + " 'crosscheck\\page.html'");
  EXPECT_EQ(page.status, 0);
  EXPECT_EQ(page.out, Page());
}

TEST(NorloZipToolTest, FailuresExitNonZeroWithTheMessage) {
  const ToolRun missing = RunTool("extract " + kArchive + " crosscheck/none.txt");
  EXPECT_NE(missing.status, 0);
  EXPECT_NE(missing.out.find("File not found"), std::string::npos) << missing.out;
  const ToolRun noArchive = RunTool("list /nonexistent/archive.zip");
  EXPECT_NE(noArchive.status, 0);
  EXPECT_EQ(noArchive.out, "norlo-zip: Input file does not exist\n");
  // A file that exists but is no archive, so the failure is about its content and not about a
  // missing file.
  const ToolRun notZip =
      RunTool("list " + std::string(NORLO_TEST_DATA_DIR) + "/../ZipArchiveFixture.h");
  EXPECT_NE(notZip.status, 0);
  EXPECT_EQ(notZip.out, "norlo-zip: This archive is not a valid Zip archive\n");
  EXPECT_NE(RunTool("frobnicate").status, 0);
}

}  // namespace
}  // namespace norlo::archive::test
