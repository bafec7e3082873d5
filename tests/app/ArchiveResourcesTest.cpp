#include "app/ArchiveResources.h"
#include "tests/app/NavigationFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveResourcesTest, ArchiveMemberComesFirstThenTheFileBesideTheArchive) {
  std::string pattern = (fs::temp_directory_path() / "norlo-res-XXXXXX").string();
  const std::string folder = std::string(mkdtemp(pattern.data())) + "/";
  std::ofstream(folder + "norlo.css") << "from disk";
  std::ofstream(folder + "only-on-disk.css") << "beside";

  Log log;
  FakeArchive archive{log};
  archive.members[u"norlo.css"] = Bytes("from archive");
  archive.SetActive(true);
  ArchiveResources resources(archive, [&] { return folder + "Norlo_API.zip"; });

  std::string bytes;
  EXPECT_TRUE(resources.Fetch(u"norlo.css", bytes));
  EXPECT_EQ(bytes, "from archive");
  EXPECT_TRUE(resources.Fetch(u"only-on-disk.css", bytes));
  EXPECT_EQ(bytes, "beside");
  EXPECT_FALSE(resources.Fetch(u"missing.css", bytes));
  EXPECT_FALSE(resources.Fetch(u"", bytes));

  // Files under the archive's folder are read only where a link in it stays inside.
  fs::create_directories(folder + "sub");
  std::ofstream(folder + "sub/deep.css") << "deep";
  fs::create_symlink(folder + "sub/deep.css", folder + "inside.css");
  fs::create_symlink("/etc/passwd", folder + "outside.css");
  EXPECT_TRUE(resources.Fetch(u"sub/deep.css", bytes));
  EXPECT_TRUE(resources.Fetch(u"inside.css", bytes));
  EXPECT_EQ(bytes, "deep");
  EXPECT_FALSE(resources.Fetch(u"outside.css", bytes));
  EXPECT_FALSE(resources.Fetch(u"sub", bytes));
  // The caller's cap holds for members and files alike.
  EXPECT_FALSE(resources.Fetch(u"norlo.css", bytes, 4));
  EXPECT_FALSE(resources.Fetch(u"only-on-disk.css", bytes, 4));

  // An archive that did not open leaves the files beside it.
  archive.directoryLoads = false;
  EXPECT_TRUE(resources.Fetch(u"norlo.css", bytes));
  EXPECT_EQ(bytes, "from disk");

  fs::remove_all(folder);
}

}  // namespace
}  // namespace norlo::testing
