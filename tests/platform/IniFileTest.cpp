/*
 * Checks how IniFile reads and rewrites settings files, using real files in a temporary folder.
 * Reading tests cover matching and fallback to the caller's default, and writing tests compare the
 * complete file text, so that changes to comments, blank lines, line endings or neighbouring
 * sections show up. The last tests use POSIX calls to look at failure and file modes: a rewrite
 * must either succeed as a whole or leave the old file in place, and it must keep the permissions.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "tests/platform/TempFolder.h"

namespace norlo::platform {
namespace {

using testing::TempFolder;

TEST(IniFileTest, ReadsWithCaseQuotesAndFirstMatch) {
  TempFolder folder;
  // Each line stands for one parsing rule: a key before the first section, blanks around key and
  // value, a repeated key, a comment containing an equals sign, matching and mismatched quotes, a
  // line with no equals sign, and a section repeated in another case.
  const std::string path = folder.Write("a.ini",
                                        "stray=before any section\r\n"
                                        "[APIPath]\r\n"
                                        "  APIPath = /docs/api  \r\n"
                                        "apipath=/second/ignored\r\n"
                                        "; comment=not a key\r\n"
                                        "Quoted=\"  spaced value  \"\r\n"
                                        "Single='x'\r\n"
                                        "Unbalanced=\"x'\r\n"
                                        "Number= 42 \r\n"
                                        "NotNumber=4x\r\n"
                                        "noequals\r\n"
                                        "[apipath]\r\n"
                                        "Other=in the duplicate section\r\n"
                                        "[Empty]\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("apipath", "APIPATH", "?"), "/docs/api");
  // Blanks outside the quotes are trimmed, but those inside are part of the value. Quotes are
  // removed only as a matching pair, so the mismatched value keeps both of its marks.
  EXPECT_EQ(ini.ReadString("APIPath", "Quoted", "?"), "  spaced value  ");
  EXPECT_EQ(ini.ReadString("APIPath", "Single", "?"), "x");
  EXPECT_EQ(ini.ReadString("APIPath", "Unbalanced", "?"), "\"x'");
  EXPECT_EQ(ini.ReadString("APIPath", "Other", "default"), "default");  // first section wins
  EXPECT_EQ(ini.ReadString("APIPath", "; comment", "none"), "none");
  EXPECT_EQ(ini.ReadString("Missing", "x", "dflt"), "dflt");
  // A key ahead of the first section belongs to no section, and an empty section name does not
  // reach it either.
  EXPECT_EQ(ini.ReadString("", "stray", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadInteger("APIPath", "Number", -1), 42);
  // The whole value must be a number: 4x gives the default, not 4.
  EXPECT_EQ(ini.ReadInteger("APIPath", "NotNumber", -1), -1);
  EXPECT_TRUE(ini.ReadBool("APIPath", "Number", false));
  EXPECT_TRUE(ini.SectionExists("EMPTY"));
  EXPECT_FALSE(ini.ValueExists("Empty", "x"));
  // The repeated section is listed once, with the spelling of its first appearance.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"APIPath", "Empty"}));
  // Keys, unlike sections, are listed with their repeats, although reading returns the first one.
  // The comment and the line without an equals sign are not keys.
  EXPECT_EQ(ini.ReadSectionKeys("apipath"),
            (std::vector<std::string>{"APIPath", "apipath", "Quoted", "Single", "Unbalanced",
                                      "Number", "NotNumber"}));
}

// The file is replaced behind the live IniFile halfway through, so the later writes must start
// from what is on disk and not from what the object wrote earlier.
TEST(IniFileTest, WriteCreatesMissingFileAndKeepsTheRest) {
  TempFolder folder;
  const std::string path = folder.File("NORLOAPILoader.ini");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("APIPath", "APIPath", "none"), "none");
  ASSERT_TRUE(ini.WriteString("APIPath", "APIPath", "/opt/norlo/"));
  EXPECT_EQ(TempFolder::Read(path), "[APIPath]\nAPIPath=/opt/norlo/\n");
  EXPECT_EQ(ini.ReadString("APIPath", "APIPath", "none"), "/opt/norlo/");

  // Replacing keeps the key's spelling; a new key joins its section before blank lines;
  // a new section goes to the end after a blank line.
  folder.Write("NORLOAPILoader.ini", "; settings\r\n[Main]\r\nWidth=1\r\n\r\n[Other]\r\nA=1\r\n");
  // Section and key match without regard to case, and the added lines take over the CRLF endings
  // of the file, whereas a newly created file uses plain line feeds.
  ASSERT_TRUE(ini.WriteString("MAIN", "width", "640"));
  ASSERT_TRUE(ini.WriteInteger("main", "Height", 480));
  ASSERT_TRUE(ini.WriteBool("New", "Flag", true));
  EXPECT_EQ(TempFolder::Read(path),
            "; settings\r\n[Main]\r\nWidth=640\r\nHeight=480\r\n\r\n[Other]\r\nA=1\r\n\r\n"
            "[New]\r\nFlag=1\r\n");
}

// A bracket or line break in a section name, or an equals sign in a key, would be read back as
// different structure, so the write is refused. An empty key is refused as well.
TEST(IniFileTest, RefusesNamesThatWouldCorruptTheFile) {
  TempFolder folder;
  IniFile ini(folder.File("x.ini"));
  EXPECT_FALSE(ini.WriteString("a]b", "k", "v"));
  EXPECT_FALSE(ini.WriteString("s", "k=x", "v"));
  EXPECT_FALSE(ini.WriteString("s", "", "v"));
  EXPECT_FALSE(ini.WriteString("s\n[t]", "k", "v"));
  // A line break in a value is not refused but turned into a space, so the text after it cannot
  // become a line of its own. Equals signs and brackets may stay, since they follow the first
  // equals sign.
  ASSERT_TRUE(ini.WriteString("s", "k", "line1\nline2=[x]"));
  EXPECT_EQ(ini.ReadString("s", "k", ""), "line1 line2=[x]");
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"s"});
}

TEST(IniFileTest, EraseAndDelete) {
  TempFolder folder;
  const std::string path = folder.Write("e.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
  IniFile ini(path);
  ASSERT_TRUE(ini.DeleteKey("a", "X"));
  ASSERT_TRUE(ini.EraseSection("b"));
  // Erasing a section that is not there counts as success, because the file already is as asked.
  ASSERT_TRUE(ini.EraseSection("missing"));
  EXPECT_EQ(TempFolder::Read(path), "[A]\ny=2\n");
}

// Writing does not create missing parent folders. A path that names a folder reads as if it had no
// settings and refuses writes.
TEST(IniFileTest, UnwritableOrNonRegularFiles) {
  TempFolder folder;
  IniFile inFolderThatIsMissing(folder.File("no/such/dir/x.ini"));
  EXPECT_FALSE(inFolderThatIsMissing.WriteString("s", "k", "v"));
  IniFile directory(folder.Path());
  EXPECT_EQ(directory.ReadString("s", "k", "d"), "d");
  EXPECT_FALSE(directory.WriteString("s", "k", "v"));
}

// Runs Write in a child process that may not make files larger than Limit
// bytes, as on a full disk; the child's exit status is 0 when Write failed.
bool WriteFailsOnAFullDisk(const std::function<bool()>& Write, rlim_t Limit) {
  // The limit is set in a child because it applies to the whole process and would otherwise hit
  // the rest of the test run. SIGXFSZ would kill the child by default; when it is ignored, the
  // oversized write returns an error that the code under test can handle. _exit leaves without
  // running the parent's exit handlers or flushing its copied buffers a second time.
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{Limit, Limit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(Write() ? 1 : 0);
  }
  int status = 0;
  // A failed fork, a failed wait or a child killed by a signal gives false, so a crash is not
  // mistaken for a reported write error.
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

TEST(IniFileTest, AFullDiskLeavesTheFileAsItWasAndNoTemporaryBehind) {
  TempFolder folder;
  const std::string original = "[APIPath]\nAPIPath=/opt/norlo/\n[Window]\nZoom=125\n";
  const std::string path = folder.Write("x.ini", original);
  IniFile ini(path);
  // The value alone is larger than the 512 bytes allowed. The erase would leave 30 bytes, so its
  // limit of 16 makes even a shrinking rewrite fail.
  const std::string large(4096, 'v');
  EXPECT_TRUE(WriteFailsOnAFullDisk([&] { return ini.WriteString("Window", "Big", large); }, 512));
  EXPECT_TRUE(WriteFailsOnAFullDisk([&] { return ini.EraseSection("Window"); }, 16));
  EXPECT_EQ(TempFolder::Read(path), original);
  // Listing the folder would reveal a temporary file left by either failed attempt.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"x.ini"});
  // With room again the same write goes through.
  EXPECT_TRUE(ini.WriteString("Window", "Big", large));
  EXPECT_EQ(ini.ReadString("Window", "Big", ""), large);
}

// A rewrite that puts a new file in place of the old one would get default permissions unless they
// were carried over, and settings private to their owner could become readable to others.
TEST(IniFileTest, RewritingKeepsThePermissionsOfTheFile) {
  TempFolder folder;
  const std::string path = folder.Write("private.ini", "[A]\nx=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  IniFile ini(path);
  ASSERT_TRUE(ini.WriteString("A", "x", "2"));
  // The word struct is needed because a function named stat exists as well and would hide the
  // type.
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
}

}  // namespace
}  // namespace norlo::platform
