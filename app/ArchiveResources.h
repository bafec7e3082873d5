#pragma once

#include "app/HelpArchive.h"

#include <cstdint>
#include <functional>
#include <string>

namespace norlo {

// The style sheets and pictures that pages name, read from where the pages
// come from: first the open archive, then the files under the archive's own
// folder, nothing else. The current folder plays no part, so the program reads
// the same wherever it is started.
class ArchiveResources {
 public:
  // Sheets and pictures larger than this are not read.
  static constexpr std::int64_t MaxResourceBytes = 32 * 1024 * 1024;

  // archivePath: the archive file the run reads (asked at each fetch, since
  // another archive can be opened).
  ArchiveResources(HelpArchive& archive, std::function<std::string()> archivePath);

  // The bytes of a member name (as ResolveResourceName gives it): the
  // archive's member, else the regular file of that name under the archive's
  // folder, reached without leaving it (a symbolic link that points out of
  // the folder reads as missing). False when neither can be read or it holds
  // more than maxBytes (at most MaxResourceBytes).
  bool Fetch(const std::u16string& member, std::string& bytes,
             std::int64_t maxBytes = MaxResourceBytes);

 private:
  HelpArchive& FArchive;
  std::function<std::string()> FArchivePath;
};

}  // namespace norlo
