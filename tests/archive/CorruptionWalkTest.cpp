// Walks a small archive byte by byte, spoiling one byte at a time: every
// variant must open and extract without crashing, and an extraction that
// succeeds must deliver the member's true bytes.
#include <gtest/gtest.h>

#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

TEST(CorruptionWalkTest, EverySpoiledByteFailsCleanlyOrChangesNothing) {
  platform::headless::HeadlessPlatform platform;
  const std::string page = "<html><body>" + std::string(300, 'x') + "</body></html>";
  norlo::testing::ZipWriter w;
  w.Add("a.html", page);
  w.Add("b.html", "stored", 0);
  w.comment = "c";
  const std::string good = w.Build();
  for (size_t i = 0; i < good.size(); ++i) {
    for (const char spoil : {'\xFF', '\x00'}) {
      if (good[i] == spoil) continue;
      SCOPED_TRACE(i);
      std::string bytes = good;
      bytes[i] = spoil;
      norlo::testing::TempZipFile file(bytes);
      TZipArchive19 zip;
      zip.Unattended = true;
      zip.DLLDirectory = LibraryFolder("real");
      zip.SetZipFileName(file.Path16());
      zip.SetActive(true);
      if (MemoryStream* s = zip.ExtractFileToStream(u"a.html")) {
        EXPECT_EQ(std::string(s->Bytes().begin(), s->Bytes().end()), page);
      }
      if (MemoryStream* s = zip.ExtractFileToStream(u"b.html")) {
        EXPECT_EQ(std::string(s->Bytes().begin(), s->Bytes().end()), "stored");
      }
    }
  }
  EXPECT_TRUE(platform.DialogBoxes().Shown().empty());
}

}  // namespace
}  // namespace norlo::archive::test
