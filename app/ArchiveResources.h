#pragma once

#include "app/HelpArchive.h"

#include <cstdint>
#include <functional>
#include <string>

namespace norlo {

// The style sheets and pictures that pages name, read from where the pages
// come from: first the open archive, then the folder beside it. The current
// folder plays no part, so the program reads the same wherever it is started.
class ArchiveResources {
public:
    // Sheets and pictures larger than this are not read.
    static constexpr std::int64_t MaxResourceBytes = 32 * 1024 * 1024;

    // archivePath: the archive file the run reads (asked at each fetch, since
    // another archive can be opened).
    ArchiveResources(HelpArchive& archive, std::function<std::string()> archivePath);

    // The member name that `name`, as a page called `page` writes it, stands
    // for: taken against the page's own folder, "." and ".." resolved, a query
    // or fragment dropped, %XX escapes decoded, "\" read as "/"; a leading "/"
    // starts at the archive's root. Empty when the name has a scheme (a web
    // address) or climbs above the archive's root.
    static std::u16string ResolveMemberName(const std::u16string& page, const std::u16string& name);

    // The bytes of a resolved member name: the archive's member, else the file
    // of that name in the archive's folder. False when neither can be read.
    bool Fetch(const std::u16string& member, std::string& bytes);

private:
    HelpArchive& FArchive;
    std::function<std::string()> FArchivePath;
};

} // namespace norlo
