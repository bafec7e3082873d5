#include "app/Navigator.h"
#include "app/SettingsLocation.h"
#include "platform/IniFile.h"
#include "tests/app/NavigationFakes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

// Runs `body` in a child process as an ordinary user, so that permissions are
// obeyed even when the tests run as root; the child's failures end it with 1.
void AsOrdinaryUser(const std::function<void()>& body) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    body();
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

class SettingsLocationTest : public ::testing::Test {
 protected:
  SettingsLocationTest() {
    // Everyone may pass through and, where a test says so, write.
    chmod(FRoot.c_str(), 0777);
    fs::create_directories(program);
    fs::create_directories(config);
    chmod(program.c_str(), 0777);
    chmod(config.c_str(), 0777);
  }
  ~SettingsLocationTest() override {
    chmod(program.c_str(), 0777);
    chmod(config.c_str(), 0777);
    std::error_code ignored;
    fs::remove_all(FRoot, ignored);
  }

  static std::string MakeRoot() {
    std::string pattern = (fs::temp_directory_path() / "norlo-settings-XXXXXX").string();
    return std::string(mkdtemp(pattern.data())) + "/";
  }

  const std::string FRoot = MakeRoot();
  const std::string program = FRoot + "install/";
  const std::string config = FRoot + "config/";
  const std::string userFolder = config + "norlo-api-loader/";
};

TEST_F(SettingsLocationTest, WritableProgramFolderKeepsTheIniBesideTheProgram) {
  AsOrdinaryUser([&] {
    const SettingsLocation location = SettingsLocation::Choose(program, userFolder);
    EXPECT_EQ(location.iniPath, program + "NORLOAPILoader.ini");
    EXPECT_TRUE(location.writable);
    EXPECT_TRUE(location.problem.empty());
    EXPECT_FALSE(fs::exists(userFolder));
    // The probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(program));
  });
}

TEST_F(SettingsLocationTest, InstalledCopyKeepsItsSettingsInTheUsersFolder) {
  // As installed: the INI beside the program names the archive's folder,
  // and neither may be written by the user.
  platform::IniFile(program + "NORLOAPILoader.ini")
      .WriteString("APIPath", "APIPath", "/usr/share/norlo/");
  chmod((program + "NORLOAPILoader.ini").c_str(), 0644);
  chmod(program.c_str(), 0755);
  AsOrdinaryUser([&] {
    const SettingsLocation location = SettingsLocation::Choose(program, userFolder);
    EXPECT_EQ(location.iniPath, userFolder + "NORLOAPILoader.ini");
    EXPECT_TRUE(location.writable);
    EXPECT_TRUE(location.problem.empty());

    // The archive folder still comes from the program's INI, and the
    // user's file is not made up from it.
    Log log;
    FakeArchive archive{log};
    FakePageView nav{log, "nav"}, page{log, "page"};
    FakeForm form{log};
    Navigator navigator(archive, nav, page, form, program);
    navigator.SetSettingsFile(location.iniPath);
    EXPECT_EQ(navigator.ReadAPIPath(), "/usr/share/norlo/");
    EXPECT_FALSE(fs::exists(location.iniPath));

    // What the user sets there wins.
    platform::IniFile user(location.iniPath);
    EXPECT_TRUE(user.WriteString("APIPath", "APIPath", "/home/reader/docs/"));
    EXPECT_EQ(navigator.ReadAPIPath(), "/home/reader/docs/");
  });
}

TEST_F(SettingsLocationTest, NothingWritableIsSaidAndNothingIsWritten) {
  chmod(program.c_str(), 0555);
  chmod(config.c_str(), 0555);
  AsOrdinaryUser([&] {
    const SettingsLocation location = SettingsLocation::Choose(program, userFolder);
    EXPECT_FALSE(location.writable);
    EXPECT_NE(location.problem.find(u"not kept"), std::u16string::npos);
    EXPECT_FALSE(fs::exists(userFolder));
  });
  const SettingsLocation noHome = SettingsLocation::Choose(FRoot + "missing/", "");
  EXPECT_FALSE(noHome.writable);
}

TEST(SettingsUserFolderTest, FollowsXdgConfigHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Case cases[] = {
      {"/x/conf", "/home/r", "/x/conf/norlo-api-loader/"},
      {"/x/conf//", "/home/r", "/x/conf/norlo-api-loader/"},
      {"relative/conf", "/home/r", "/home/r/.config/norlo-api-loader/"},
      {"", "/home/r", "/home/r/.config/norlo-api-loader/"},
      {nullptr, "/home/r", "/home/r/.config/norlo-api-loader/"},
      {nullptr, nullptr, ""},
      {nullptr, "home", ""},
  };
  for (const Case& c : cases) {
    const auto getenv = [&](const char* name) -> const char* {
      return std::string_view(name) == "XDG_CONFIG_HOME" ? c.xdg
             : std::string_view(name) == "HOME"          ? c.home
                                                         : nullptr;
    };
    EXPECT_EQ(SettingsLocation::UserFolder(getenv), c.folder) << (c.xdg ? c.xdg : "(none)");
  }
}

}  // namespace
}  // namespace norlo::testing
