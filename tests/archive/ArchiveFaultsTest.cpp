// Faults on the way from the archive file to a member in memory: a library
// that fails in the middle of an extraction, and an archive that is truncated,
// deleted or replaced while the component has it open. Each ends in an error
// with its message and no stream, never in part of a member given as whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

using norlo::testing::ZipWriter;

std::string Page(char fill, size_t size) {
  std::string page = "<html><body><p>";
  uint32_t x = static_cast<uint32_t>(fill);
  while (page.size() < size)
    page += static_cast<char>('a' + ((x = x * 1103515245u + 12345u) >> 16) % 26);
  return page + "</p></body></html>";
}

ZipWriter Pages() {
  ZipWriter w;
  w.Add("small.html", "<h1>Small</h1>");
  w.Add("deflated.html", Page('d', 200000));
  w.Add("stored.html", Page('s', 100000), 0);
  return w;
}

// Sets NORLO_ZIP_FAULT for the faulty library while it lives.
class FaultScope {
 public:
  explicit FaultScope(const std::string& spec) { setenv("NORLO_ZIP_FAULT", spec.c_str(), 1); }
  ~FaultScope() { unsetenv("NORLO_ZIP_FAULT"); }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
};

class ArchiveFaultsTest : public ZipArchiveFixture {
 protected:
  // The member fails with a message in a box and nothing in the stream.
  void ExpectFailure(const std::u16string& name) {
    platform_.DialogBoxes().ClearShown();
    EXPECT_EQ(zip_.ExtractFileToStream(name), nullptr);
    EXPECT_EQ(zip_.ZipStream().Size(), 0);
    EXPECT_NE(zip_.ErrCode(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(Boxes()[0].text.empty());
  }
};

TEST_F(ArchiveFaultsTest, ALibraryFailingInTheMiddleLeavesNoHalfMember) {
  const ZipWriter site = Pages();
  Open(site);
  zip_.DLLDirectory = LibraryFolder("faulty");
  for (const std::string fault : {"write:1000", "abort:1000", "write:0", "abort:90000"}) {
    SCOPED_TRACE(fault);
    for (const char16_t* name : {u"deflated.html", u"stored.html"}) {
      SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
      // The stream holds a whole member before; it must not keep it either.
      ASSERT_NE(zip_.ExtractFileToStream(u"small.html"), nullptr);
      FaultScope scope(fault);
      ExpectFailure(name);
    }
  }
  // The same library without a fault gives every member whole.
  EXPECT_EQ(Extract(u"deflated.html"), Page('d', 200000));
  EXPECT_EQ(Extract(u"stored.html"), Page('s', 100000));
}

TEST_F(ArchiveFaultsTest, AnArchiveTruncatedWhileOpenFailsEveryMember) {
  const std::string bytes = Pages().Build();
  OpenBytes(bytes);
  // Cut in the middle of a member, inside the first header, and to nothing:
  // the directory at the end is gone with the rest, and no member is given in
  // part, not even the one still whole on disk.
  for (const size_t size : {bytes.size() / 2, size_t{10}, size_t{0}}) {
    SCOPED_TRACE(size);
    std::filesystem::resize_file(file_->Path(), size);
    for (const char16_t* name : {u"small.html", u"deflated.html", u"stored.html"})
      ExpectFailure(name);
  }
}

TEST_F(ArchiveFaultsTest, AnArchiveDeletedOrReplacedWhileOpenFailsWithAMessage) {
  Open(Pages());
  std::filesystem::remove(file_->Path());
  ExpectFailure(u"small.html");
  // Something that is no archive takes its place.
  ZipWriter::WriteFile(file_->Path(), std::string(5000, 'x'));
  ExpectFailure(u"small.html");
  // A folder of the same name.
  std::filesystem::remove(file_->Path());
  std::filesystem::create_directory(file_->Path());
  ExpectFailure(u"small.html");
  std::filesystem::remove(file_->Path());
  // The archive back in place serves its members again.
  ZipWriter::WriteFile(file_->Path(), Pages().Build());
  EXPECT_EQ(Extract(u"small.html"), "<h1>Small</h1>");
}

}  // namespace
}  // namespace norlo::archive::test
