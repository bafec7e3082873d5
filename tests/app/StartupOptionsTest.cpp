/*
 * Runs ParseStartupOptions over a table of command lines and fake environments, and checks whether
 * the program should open its window or print an answer and exit. Each row supplies the arguments
 * after the program name and the variables the lookup callback can find, so the real environment
 * plays no part. The result is compared field by field with the row, under a trace that names the
 * arguments.
 */
#include "app/StartupOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace norlo::testing {
namespace {

TEST(StartupOptionsTest, CommandLineDecidesBetweenTheWindowAndAnAnswer) {
  struct Case {
    std::vector<const char*> args;
    std::map<std::string, std::string> environment;
    bool exit;
    int code;
    std::string archive;
    std::string outputStart;
  };
  const std::map<std::string, std::string> x11{{"DISPLAY", ":0"}};
  // The rows also fix the order of the checks: --help with no display still exits with 0, while
  // a.zip with no display exits with 1. After "--" a name that starts with a dash is an archive,
  // and the word after -platform is not taken for one.
  const Case cases[] = {
      {{}, x11, false, 0, "", ""},
      {{"/srv/help/Other.zip"}, x11, false, 0, "/srv/help/Other.zip", ""},
      {{"--", "-odd.zip"}, x11, false, 0, "-odd.zip", ""},
      {{"--help"}, {}, true, 0, "", "Usage: norlo-api-loader [ARCHIVE]"},
      {{"a.zip", "-h"}, {}, true, 0, "", "Usage:"},
      {{"--version"}, {}, true, 0, "", "norlo-api-loader "},
      {{"--bogus"}, x11, true, 2, "", "norlo-api-loader: unknown option --bogus"},
      {{"a.zip", "b.zip"}, x11, true, 2, "", "norlo-api-loader: only one archive"},
      {{"a.zip"}, {}, true, 1, "", "norlo-api-loader: no display"},
      {{"a.zip"}, {{"DISPLAY", ""}}, true, 1, "", "norlo-api-loader: no display"},
      {{}, {{"WAYLAND_DISPLAY", "wayland-0"}}, false, 0, "", ""},
      {{}, {{"QT_QPA_PLATFORM", "offscreen"}}, false, 0, "", ""},
      {{"-platform", "offscreen", "a.zip"}, {}, false, 0, "a.zip", ""},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"norlo-api-loader"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::string trace;
    for (const char* arg : c.args) trace += std::string(arg) + " ";
    SCOPED_TRACE(trace);
    // An unset name gives a null pointer and DISPLAY set to nothing gives a pointer to an empty
    // string; the parser must treat both as no display.
    const auto getenv = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    const StartupOptions options =
        ParseStartupOptions(static_cast<int>(argv.size()), argv.data(), getenv);
    EXPECT_EQ(options.exit, c.exit);
    EXPECT_EQ(options.exitCode, c.code);
    EXPECT_EQ(options.archivePath, c.archive);
    // Only the start is compared, and substr cuts to what is there, so an output shorter than
    // expected fails the check and does not throw.
    EXPECT_EQ(options.output.substr(0, c.outputStart.size()), c.outputStart);
    if (c.exit) {
      // One line for the failures, so a launcher's log shows the reason whole.
      if (c.code == 1) {
        EXPECT_EQ(std::count(options.output.begin(), options.output.end(), '\n'), 1);
      }
      EXPECT_FALSE(options.output.empty());
    }
  }
}

}  // namespace
}  // namespace norlo::testing
