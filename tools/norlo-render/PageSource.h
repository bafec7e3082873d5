#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/core/TResourcePolicy.h"

namespace norlo::archive {
class TZipArchive19;
}

namespace norlo::render {

// The page to render and the style sheets and pictures it names, read from where the
// page comes from. For ARCHIVE.zip:MEMBER: the archive's members, then the files under
// the archive's own folder, as the browser reads them. For a page file: the files under
// its folder, or under Root when one is given (Root must hold the page). A name that
// leads out of that folder, a file: URL or a symbolic link out of it reads as missing,
// and nothing is read relative to the current folder.
class PageSource : public TResourcePolicy {
 public:
  // Throws std::runtime_error with a readable message when the page cannot be read.
  // The archive component needs a platform backend while the page is read.
  PageSource(const std::string& Input, const std::string& Root);
  ~PageSource() override;

  const std::vector<std::uint8_t>& Page() const { return FPage; }

  bool ReadResource(const std::u16string& Name, std::string& Bytes, std::int64_t MaxBytes) override;

 private:
  void ReadFromArchive(const std::string& ArchivePath, const std::string& Member);
  void ReadFromFile(const std::string& Path, const std::string& Root);

  std::vector<std::uint8_t> FPage;
  std::unique_ptr<archive::TZipArchive19> FZip;  // for a page in an archive
  std::u16string FPageName;  // the page's path under FFolder, or its member name
  std::string FFolder;       // the folder files are read under, with its "/"
};

}  // namespace norlo::render
