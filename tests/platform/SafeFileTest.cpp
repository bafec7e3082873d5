/*
 * Checks the reading of files and the loading of shared libraries against real entries on disk:
 * regular files, pipes, folders, devices and symbolic links, mostly built inside a TempFolder. The
 * readers return an error value and fill a string passed in, so the tests look at both, because a
 * refused read must leave no old text behind. SafeFile itself is driven in order, from opening
 * through seeking and reading to a move. The library tests run the same way from opening to symbol
 * lookup, with the reason for a failure kept in the library object.
 */
#include "platform/SafeFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/SharedLibrary.h"
#include "tests/platform/TempFolder.h"

namespace norlo::platform {
namespace {

using testing::TempFolder;

TEST(SafeFileTest, ReadsRegularFilesWithinTheCap) {
  TempFolder folder;
  const std::string path = folder.Write("page.html", "<html>hello</html>");
  std::string content;
  EXPECT_EQ(ReadFileSafely(path, content), FileError::None);
  EXPECT_EQ(content, "<html>hello</html>");
  // The page is 18 characters long, so a cap of 5 refuses it. The text from the read before must
  // be gone, not cut to five characters.
  EXPECT_EQ(ReadFileSafely(path, content, 5), FileError::TooLarge);
  EXPECT_TRUE(content.empty());
  // An empty file is a successful read of nothing, unlike the missing file and the empty path
  // below.
  EXPECT_EQ(ReadFileSafely(folder.Write("empty", ""), content), FileError::None);
  EXPECT_EQ(ReadFileSafely(folder.File("missing"), content), FileError::NotFound);
  EXPECT_EQ(ReadFileSafely("", content), FileError::NotFound);
}

TEST(SafeFileTest, RefusesFifoDirectoryAndDeviceWithoutBlocking) {
  TempFolder folder;
  const std::string fifo = folder.File("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string content;
  // Nobody writes to the pipe: a blocking open would hang here forever.
  EXPECT_EQ(ReadFileSafely(fifo, content), FileError::NotRegular);
  EXPECT_EQ(ReadFileSafely(folder.Path(), content), FileError::NotRegular);
  // This device delivers bytes without end, so it has to be refused by its kind and not by reading
  // up to the cap.
  EXPECT_EQ(ReadFileSafely("/dev/zero", content), FileError::NotRegular);
  EXPECT_FALSE(IsRegularFile(fifo));
  EXPECT_TRUE(IsDirectory(folder.Path()));
}

TEST(SafeFileTest, ReadsBeneathAFolderWithoutLeavingIt) {
  TempFolder outside;
  const std::string secret = outside.Write("secret", "outside");
  std::filesystem::create_directories(outside.File("root/sub"));
  const std::string root = outside.File("root");
  // The unnamed stream closes at the end of the statement, so the text is on disk before any read
  // below.
  std::ofstream(root + "/sub/page.css") << "inside";
  // A relative link target is resolved from the folder holding the link, here root, so this one
  // stays inside.
  std::filesystem::create_symlink("sub/page.css", root + "/near.css");
  // An absolute target is accepted as well when it lands beneath root.
  std::filesystem::create_symlink(root + "/sub/page.css", root + "/named.css");
  std::filesystem::create_symlink(secret, root + "/far.css");
  // From root this leads to the secret file, which does exist. NotFound for it therefore comes
  // from the boundary and not from a missing file.
  std::filesystem::create_symlink("../secret", root + "/up.css");
  std::filesystem::create_symlink(outside.Path(), root + "/out");
  ASSERT_EQ(::mkfifo((root + "/pipe").c_str(), 0600), 0);
  struct Case {
    const char* relative;
    FileError error;
  } cases[] = {
      {"sub/page.css", FileError::None},
      {"sub//page.css", FileError::None},
      {"near.css", FileError::None},
      {"named.css", FileError::None},
      {"sub/../sub/page.css", FileError::None},
      {"far.css", FileError::NotFound},
      {"up.css", FileError::NotFound},
      {"out/secret", FileError::NotFound},
      {"../secret", FileError::NotFound},
      {"sub/../../secret", FileError::NotFound},
      {"/etc/passwd", FileError::NotFound},
      {"", FileError::NotFound},
      {"missing.css", FileError::NotFound},
      {"pipe", FileError::NotRegular},
      {"sub", FileError::NotRegular},
  };
  for (const Case& c : cases) {
    // Starting with old text shows that a failed read empties the string.
    std::string content = "stale";
    EXPECT_EQ(ReadFileBeneath(root, c.relative, content), c.error) << c.relative;
    EXPECT_EQ(content, c.error == FileError::None ? "inside" : "") << c.relative;
  }
  std::string content;
  // A root ending in a slash works too: the file is found, and its six characters exceed the cap
  // of 3.
  EXPECT_EQ(ReadFileBeneath(root + "/", "sub/page.css", content, 3), FileError::TooLarge);
  EXPECT_EQ(ReadFileBeneath(outside.File("none"), "x", content), FileError::NotFound);
}

TEST(SafeFileTest, SeeksAndReadsExactly) {
  TempFolder folder;
  SafeFile file;
  ASSERT_EQ(file.Open(folder.Write("data", "0123456789")), FileError::None);
  EXPECT_EQ(file.Size(), 10);
  ASSERT_TRUE(file.Seek(6));
  char buffer[8] = {};
  EXPECT_TRUE(file.ReadExact(buffer, 4));
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_FALSE(file.ReadExact(buffer, 1));  // at the end
  // Seeking past the end succeeds and the read after it gives 0 bytes. Only the negative offset is
  // refused.
  EXPECT_TRUE(file.Seek(100));
  EXPECT_EQ(file.Read(buffer, 8), 0);
  EXPECT_FALSE(file.Seek(-1));
  SafeFile moved = std::move(file);
  // The move hands over the open file, so the source must report itself closed.
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_GT(moved.ModificationTimeNs(), 0);
}

TEST(SafeFileTest, KnowsItsFolders) {
  const std::string exe = ExecutableDirectory();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe.back(), '/');
  EXPECT_TRUE(IsDirectory(exe));
  EXPECT_EQ(CurrentDirectory().back(), '/');
}

TEST(SharedLibraryTest, LoadsResolvesAndReportsFailures) {
  SharedLibrary library;
  ASSERT_TRUE(library.Open("libz.so.1")) << library.LastError();
  using VersionFunction = const char* (*)();
  const auto version = library.SymbolAs<VersionFunction>("zlibVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version()[0], '1');
  EXPECT_EQ(library.Symbol("no_such_symbol_here"), nullptr);
  EXPECT_FALSE(library.LastError().empty());

  SharedLibrary missing;
  EXPECT_FALSE(missing.Open("/nonexistent/libNothing.so"));
  EXPECT_FALSE(missing.LastError().empty());
  EXPECT_EQ(missing.Symbol("x"), nullptr);
  TempFolder folder;
  // The file exists here, so it is the content that makes loading fail.
  EXPECT_FALSE(missing.Open(folder.Write("libFake.so", "not an ELF file")));
}

}  // namespace
}  // namespace norlo::platform
