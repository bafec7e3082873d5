#pragma once

#include "app/HelpArchive.h"

namespace norlo::archive {
class TZipArchive19;
}

namespace norlo {

// The help archive as the zip component provides it.
class ZipHelpArchive : public HelpArchive {
public:
    explicit ZipHelpArchive(archive::TZipArchive19& zip) : FZip(zip) {}

    void SetZipFileName(const std::string& path) override;
    bool Active() const override;
    void SetActive(bool active) override;
    std::optional<std::span<const std::uint8_t>>
    ExtractFileToStream(const std::u16string& name) override;

private:
    archive::TZipArchive19& FZip;
};

} // namespace norlo
