#include "app/ZipHelpArchive.h"

#include "archive/TZipArchive19.h"
#include "platform/CodePages.h"

namespace norlo {

void ZipHelpArchive::SetZipFileName(const std::string& path)
{
    // Paths are UTF-8 here and UTF-16 in the component; a path that is not valid
    // UTF-8 cannot name the file anyway, so its bad bytes become U+FFFD.
    FZip.SetZipFileName(platform::DecodeUtf8Lenient(path));
}

bool ZipHelpArchive::Active() const
{
    return FZip.Active();
}

void ZipHelpArchive::SetActive(bool active)
{
    FZip.SetActive(active);
}

std::optional<std::span<const std::uint8_t>>
ZipHelpArchive::ExtractFileToStream(const std::u16string& name)
{
    archive::MemoryStream* stream = FZip.ExtractFileToStream(name);
    if (stream == nullptr)
        return std::nullopt;
    return stream->Bytes();
}

} // namespace norlo
