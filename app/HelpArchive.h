#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace norlo {

// What the main window needs of the archive component: name the file, open and
// close it, and pull one member into memory.
class HelpArchive {
 public:
  virtual ~HelpArchive() = default;

  virtual void SetZipFileName(const std::string& path) = 0;
  virtual bool Active() const = 0;
  // True opens the archive and reads its directory; False closes it.
  virtual void SetActive(bool active) = 0;
  // True when the last activation read the archive's directory; False when the
  // file is missing, unreadable or not a zip archive.
  virtual bool DirectoryLoaded() const = 0;
  // The bytes of the member called `name`, or nothing when the extraction
  // fails. The bytes belong to the component and stay valid only until its
  // next extraction, so callers hand them on at once.
  virtual std::optional<std::span<const std::uint8_t>> ExtractFileToStream(
      const std::u16string& name) = 0;
  // Set when the last extraction failed because the compression library could
  // not be loaded: a sentence naming the library and where it was looked for.
  virtual std::optional<std::u16string> LibraryFailure() const = 0;
  // Set when the last extraction failed although the member may well be in
  // the archive (the member or the file damaged, changed or gone, the
  // library failing on the way): the component's text for the failure.
  virtual std::optional<std::u16string> ReadFailure() const = 0;
  // The component's own text for its last failure (may be empty).
  virtual std::u16string LastErrorText() const = 0;
};

}  // namespace norlo
