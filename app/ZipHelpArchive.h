#pragma once

#include "app/HelpArchive.h"

#include <string>
#include <vector>

namespace norlo::archive {
class TZipArchive19;
}

namespace norlo {

// The help archive as the zip component provides it. The component runs
// unattended: the window says what went wrong, once, instead of a box for
// every failed operation.
class ZipHelpArchive : public HelpArchive {
 public:
  // librarySearch: the folders the compression library is looked for in, in
  // order, for the message when it cannot be loaded.
  ZipHelpArchive(archive::TZipArchive19& zip, std::vector<std::string> librarySearch);

  void SetZipFileName(const std::string& path) override;
  bool Active() const override;
  void SetActive(bool active) override;
  bool DirectoryLoaded() const override;
  std::optional<std::span<const std::uint8_t>> ExtractFileToStream(
      const std::u16string& name) override;
  std::optional<std::u16string> LibraryFailure() const override;
  std::optional<std::u16string> ReadFailure() const override;
  std::u16string LastErrorText() const override;

 private:
  archive::TZipArchive19& FZip;
  std::vector<std::string> FLibrarySearch;
};

}  // namespace norlo
