/*
 * Fetch turns a member name into bytes in two tries, the loaded archive and then a file beneath
 * the archive's folder, with one size cap over both.
 */
#include "app/ArchiveResources.h"

#include "platform/CodePages.h"
#include "platform/SafeFile.h"

#include <algorithm>

namespace norlo {

ArchiveResources::ArchiveResources(HelpArchive& archive, std::function<std::string()> archivePath)
    : FArchive(archive), FArchivePath(std::move(archivePath)) {}

bool ArchiveResources::Fetch(const std::u16string& member, std::string& bytes,
                             std::int64_t maxBytes) {
  if (member.empty()) return false;
  const std::int64_t cap = std::min(maxBytes, MaxResourceBytes);
  if (FArchive.Active() && FArchive.DirectoryLoaded()) {
    if (const auto stream = FArchive.ExtractFileToStream(member)) {
      // An oversized member ends the fetch here, so a file of the same name on disk is not tried
      // in its place.
      if (static_cast<std::int64_t>(stream->size()) > cap) return false;
      bytes.assign(reinterpret_cast<const char*>(stream->data()), stream->size());
      return true;
    }
  }
  const std::string archivePath = FArchivePath();
  const auto slash = archivePath.rfind('/');
  // The slash stays in the folder: "/docs/a.zip" gives "/docs/".
  const std::string folder =
      slash == std::string::npos ? std::string(".") : archivePath.substr(0, slash + 1);
  return platform::ReadFileBeneath(folder, platform::EncodeUtf8(member), bytes, cap) ==
         platform::FileError::None;
}

}  // namespace norlo
