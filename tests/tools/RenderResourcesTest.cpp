// norlo-render reads a page's sheets where the page comes from: beside a page file
// (never above its folder unless --root or NORLO_RENDER_ROOT says so), or from the archive and the
// archive's folder for ARCHIVE.zip:MEMBER; never from the current folder, never through a link out.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/zip/ZipWriter.h"
#include "tests/tools/RunRenderer.h"

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

// A sheet that applies shows as a first paragraph pushed down to y=300.
constexpr const char* kSheet = "p { margin-top: 300px }";

// Tells whether the sheet was read from where the first line lands. The run itself must succeed in
// either case: a sheet that is not found or not allowed is no error.
bool SheetApplied(const std::string& Cwd, const std::string& Arguments,
                  const std::string& Environment = "") {
  int Status = 0;
  const std::string Out = RunRenderer(Cwd, "--dump " + Arguments, Status, Environment);
  EXPECT_EQ(Status, 0) << Arguments << "\n" << Out;
  // The dump must hold its section list, so that a false answer means the sheet was not applied
  // and not that the output was empty.
  EXPECT_NE(Out.find("TSectionList"), std::string::npos) << Arguments << "\n" << Out;
  // The space after 300 keeps a longer number such as 3000 from matching.
  return Out.find("line y=300 ") != std::string::npos;
}

class RenderResourcesTest : public ::testing::Test {
 protected:
  // The same rule is placed above the page, beside it, in the current folder and in the archive's
  // folder. A href that reaches any of these files therefore shows up as y=300.
  RenderResourcesTest() {
    std::string Pattern = (fs::temp_directory_path() / "norlo-render-XXXXXX").string();
    Top = std::string(::mkdtemp(Pattern.data()));
    for (const char* Folder : {"/site", "/cwd", "/arch/pages"})
      fs::create_directories(Top + Folder);
    std::ofstream(Top + "/up.css") << kSheet;
    std::ofstream(Top + "/site/here.css") << kSheet;
    std::ofstream(Top + "/cwd/cwd.css") << kSheet;
    std::ofstream(Top + "/arch/pages/beside.css") << kSheet;
    // A link's relative target counts from the folder holding the link, so this one leads out of
    // site to up.css in Top.
    fs::create_symlink("../up.css", Top + "/site/link.css");
  }
  ~RenderResourcesTest() override {
    std::error_code Ignored;
    fs::remove_all(Top, Ignored);
  }
  // Overwrites the one page file with a single link, so each call replaces the case before it. The
  // path returned is absolute because the renderer runs in another folder.
  std::string Page(const std::string& Href) {
    const std::string Path = Top + "/site/page.html";
    std::ofstream(Path, std::ios::trunc) << "<link rel=stylesheet href=\"" + Href + "\"><p>x</p>";
    return Path;
  }

  std::string Top;
};

TEST_F(RenderResourcesTest, APageFileReadsOnlyUnderItsFolderOrTheRootItIsGiven) {
  struct Case {
    std::string Href;
    bool WithRoot;
    bool Applied;
  };
  // Rows that differ only in WithRoot show that the root alone decides: up.css is refused from
  // site and read once Top is the root. The last row ends at a file inside Top, but its second
  // step up already leaves the root, so it is refused.
  const Case Cases[] = {
      {"here.css", false, true},
      {"../up.css", false, false},
      {"../up.css", true, true},
      {"%2e%2e/up.css", false, false},
      {"..\\up.css", false, false},
      {Top + "/up.css", false, false},
      {"file://" + Top + "/up.css", false, false},
      {"link.css", false, false},
      {"link.css", true, true},
      {"cwd.css", false, false},
      {"../../../../../../../../" + Top + "/up.css", true, false},
  };
  for (const Case& C : Cases) {
    const std::string Path = Page(C.Href);
    const std::string Root = C.WithRoot ? "--root '" + Top + "' " : "";
    // Running in cwd, which holds cwd.css, would expose any lookup in the current folder.
    EXPECT_EQ(SheetApplied(Top + "/cwd", Root + "'" + Path + "'"), C.Applied)
        << C.Href << " " << Root;
    // A script that cannot pass the option names the root in the environment.
    if (C.WithRoot) {
      EXPECT_EQ(SheetApplied(Top + "/cwd", "'" + Path + "'", "NORLO_RENDER_ROOT='" + Top + "'"),
                C.Applied)
          << C.Href << " in the environment";
    }
  }
}

TEST_F(RenderResourcesTest, AnArchivePageReadsTheArchiveThenTheArchivesFolder) {
  // Only member.css is in the archive. beside.css lies on disk under arch/pages, so it is found
  // through the archive's folder joined with the member's own folder.
  ZipWriter Zip;
  Zip.Add("pages/member.html", "<link rel=stylesheet href=\"member.css\"><p>x</p>");
  Zip.Add("pages/member.css", kSheet);
  Zip.Add("pages/beside.html", "<link rel=stylesheet href=\"beside.css\"><p>x</p>");
  Zip.Add("pages/up.html", "<link rel=stylesheet href=\"../../up.css\"><p>x</p>");
  Zip.Add("pages/cwd.html", "<link rel=stylesheet href=\"cwd.css\"><p>x</p>");
  const std::string Archive = Top + "/arch/Norlo_API.zip";
  // Binary mode keeps the archive's bytes unchanged where text mode would translate line ends.
  std::ofstream(Archive, std::ios::binary) << Zip.Build();
  const std::string Cwd = Top + "/cwd";
  EXPECT_TRUE(SheetApplied(Cwd, "'" + Archive + ":pages/member.html'"));
  EXPECT_TRUE(SheetApplied(Cwd, "'" + Archive + ":pages/beside.html'"));
  // From pages, two steps up lead past arch to Top, where up.css does exist, so the false answer
  // comes from the limit and not from an absent file.
  EXPECT_FALSE(SheetApplied(Cwd, "'" + Archive + ":pages/up.html'"));
  EXPECT_FALSE(SheetApplied(Cwd, "'" + Archive + ":pages/cwd.html'"));
}

}  // namespace
}  // namespace norlo::testing
