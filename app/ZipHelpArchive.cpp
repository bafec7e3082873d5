#include "app/ZipHelpArchive.h"

#include "archive/TZipArchive19.h"
#include "archive/ZipLibraryLoader.h"
#include "archive/ZipMessageCatalogue.h"
#include "platform/CodePages.h"

namespace norlo {

ZipHelpArchive::ZipHelpArchive(archive::TZipArchive19& zip, std::vector<std::string> librarySearch)
    : FZip(zip), FLibrarySearch(std::move(librarySearch)) {
  FZip.Unattended = true;
}

void ZipHelpArchive::SetZipFileName(const std::string& path) {
  // Paths are UTF-8 here and UTF-16 in the component; a path that is not valid
  // UTF-8 cannot name the file anyway, so its bad bytes become U+FFFD.
  FZip.SetZipFileName(platform::DecodeUtf8Lenient(path));
}

bool ZipHelpArchive::Active() const {
  return FZip.Active();
}

void ZipHelpArchive::SetActive(bool active) {
  FZip.SetActive(active);
}

bool ZipHelpArchive::DirectoryLoaded() const {
  return FZip.DirectoryLoaded();
}

std::optional<std::span<const std::uint8_t>> ZipHelpArchive::ExtractFileToStream(
    const std::u16string& name) {
  archive::MemoryStream* stream = FZip.ExtractFileToStream(name);
  if (stream == nullptr) return std::nullopt;
  return stream->Bytes();
}

std::optional<std::u16string> ZipHelpArchive::LibraryFailure() const {
  const int code = FZip.ErrCode();
  if (code != archive::ZM_FailedToLoad && code != archive::ZM_OldOrCorrupt) return std::nullopt;
  std::u16string text =
      u"The compression library " + platform::DecodeUtf8Lenient(archive::kZipLibraryName) +
      (code == archive::ZM_OldOrCorrupt ? u" is too old or damaged." : u" could not be loaded.");
  text += u" Looked in: ";
  for (const std::string& folder : FLibrarySearch)
    text += platform::DecodeUtf8Lenient(folder) + u", ";
  text += u"and the system's library folders.";
  return text;
}

std::optional<std::u16string> ZipHelpArchive::ReadFailure() const {
  // The library's "file not found" is a member the archive does not hold.
  constexpr int FileNotFound = archive::ZM_LibraryBase + 15;
  const int code = FZip.ErrCode();
  if (code == 0 || code == FileNotFound || LibraryFailure()) return std::nullopt;
  const std::u16string text = FZip.ErrMessage();
  return text.empty() ? u"error " + platform::DecodeUtf8Lenient(std::to_string(code)) : text;
}

std::u16string ZipHelpArchive::LastErrorText() const {
  return FZip.ErrMessage();
}

}  // namespace norlo
