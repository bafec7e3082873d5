// Shared set-up of the component tests: the headless platform (recorded
// boxes, cursors, a manual event loop) and a component pointed at a chosen
// compression library folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/TZACenDir.h"
#include "archive/TZipArchive19.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::archive::test {

// Folders of the libraries the tests load (real, fake, and the variants).
inline std::u16string LibraryFolder(const std::string& variant) {
  const std::string folder = variant == "real" ? std::string(NORLO_TEST_BIN_DIR)
                                               : std::string(NORLO_TEST_ZIPLIBS) + "/" + variant;
  return std::u16string(folder.begin(), folder.end());
}

class ZipArchiveFixture : public ::testing::Test {
 protected:
  ZipArchiveFixture() { zip_.DLLDirectory = LibraryFolder("real"); }

  // Opens an archive built from `writer` (kept alive by the fixture).
  void Open(const testing::ZipWriter& writer) { OpenBytes(writer.Build()); }
  void OpenBytes(const std::string& bytes) {
    file_ = std::make_unique<norlo::testing::TempZipFile>(bytes);
    zip_.SetZipFileName(file_->Path16());
    zip_.SetActive(true);
  }

  std::string Extract(const std::u16string& name) {
    MemoryStream* stream = zip_.ExtractFileToStream(name);
    if (stream == nullptr) return "<none>";
    const auto bytes = stream->Bytes();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  const std::vector<platform::MessageBoxRequest>& Boxes() {
    return platform_.DialogBoxes().Shown();
  }
  std::u16string LastBoxText() { return Boxes().empty() ? u"<no box>" : Boxes().back().text; }

  std::vector<std::u16string> Names() {
    std::vector<std::u16string> names;
    for (int i = 0; i < zip_.Directory().Count(); ++i)
      names.push_back(zip_.Directory()[i].GetFileName());
    return names;
  }

  platform::headless::HeadlessPlatform platform_;
  std::unique_ptr<norlo::testing::TempZipFile> file_;
  TZipArchive19 zip_;
};

}  // namespace norlo::archive::test
