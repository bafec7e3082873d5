/*
 * Checks how a page's resources are found: first how a name written in a page becomes a member
 * name, then which source Fetch takes the bytes from. The second test sets a fake archive against
 * real files in a temporary folder and tells the sources apart by their contents.
 */
#include "app/ArchiveResources.h"
#include "tests/app/NavigationFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

TEST(ArchiveResourcesTest, NamesAreTakenAgainstThePagesOwnMember)
{
    struct Case {
        std::u16string page;
        std::u16string name;
        std::u16string member;
    };
    // In the third case the page's folder is api/calls; ".." drops "calls" and "." changes
    // nothing, which leaves api/shared/style.css. The percent sign in "100%.png" has no two hex
    // digits after it and stays as written.
    const Case cases[] = {
        {u"Overview.html", u"norlo.css", u"norlo.css"},
        {u"api/calls/Open.html", u"pic.png", u"api/calls/pic.png"},
        {u"api/calls/Open.html", u"../shared/./style.css", u"api/shared/style.css"},
        {u"api/Open.html", u"/norlo.css", u"norlo.css"},
        {u"api\\Open.html", u"img\\a.gif", u"api/img/a.gif"},
        {u"a.html", u"My%20Picture.png?v=2#x", u"My Picture.png"},
        {u"a.html", u"100%.png", u"100%.png"},
        {u"a.html", u"caf%C3%A9.gif", u"caf\u00E9.gif"},
        // Names outside the archive's reach resolve to nothing.
        {u"a.html", u"../secret.css", u""},
        {u"api/a.html", u"../../etc/passwd", u""},
        {u"a.html", u"http://example.org/x.css", u""},
        {u"a.html", u"file:///etc/passwd", u""},
        {u"a.html", u"", u""},
        {u"a.html", u"#only", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArchiveResources::ResolveMemberName(c.page, c.name), c.member)
            << Utf8(c.page) << " + " << Utf8(c.name);
}

TEST(ArchiveResourcesTest, ArchiveMemberComesFirstThenTheFileBesideTheArchive)
{
    std::string pattern = (fs::temp_directory_path() / "norlo-res-XXXXXX").string();
    // mkdtemp writes the final name into the pattern itself, so it needs a writable string.
    const std::string folder = std::string(mkdtemp(pattern.data())) + "/";
    std::ofstream(folder + "norlo.css") << "from disk";
    std::ofstream(folder + "only-on-disk.css") << "beside";

    Log log;
    FakeArchive archive{log};
    archive.members[u"norlo.css"] = Bytes("from archive");
    archive.SetActive(true);
    // The zip named here is never created; its path only tells which folder to look in.
    ArchiveResources resources(archive, [&] { return folder + "Norlo_API.zip"; });

    std::string bytes;
    EXPECT_TRUE(resources.Fetch(u"norlo.css", bytes));
    EXPECT_EQ(bytes, "from archive");
    EXPECT_TRUE(resources.Fetch(u"only-on-disk.css", bytes));
    EXPECT_EQ(bytes, "beside");
    EXPECT_FALSE(resources.Fetch(u"missing.css", bytes));
    EXPECT_FALSE(resources.Fetch(u"", bytes));

    // An archive that did not open leaves the files beside it.
    archive.directoryLoads = false;
    // The name that came from the archive before now comes from the disk.
    EXPECT_TRUE(resources.Fetch(u"norlo.css", bytes));
    EXPECT_EQ(bytes, "from disk");

    fs::remove_all(folder);
}

} // namespace
} // namespace norlo::testing
