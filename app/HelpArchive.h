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
    // The bytes of the member called `name`, or nothing when the extraction
    // fails (the component reports the failure itself). The bytes belong to the
    // component and stay valid only until its next extraction, so callers hand
    // them on at once.
    virtual std::optional<std::span<const std::uint8_t>>
    ExtractFileToStream(const std::u16string& name) = 0;
};

} // namespace norlo
