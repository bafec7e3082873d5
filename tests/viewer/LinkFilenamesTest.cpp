// File kinds by extension and link names made into full file names.

#include <gtest/gtest.h>

#include "html/viewer/LinkFilenames.h"

namespace norlo {
namespace {

// Letter case must not matter, and the last case shows that a dot in a folder name before a
// backslash does not count as an extension.
TEST(LinkFilenamesTest, FileTypeByExtension) {
  const std::pair<const char16_t*, THtmlFileType> Cases[] = {
      {u"a.html", HTMLType}, {u"A.HTM", HTMLType},  {u"s.css", HTMLType},
      {u"x.php", HTMLType},  {u"p.gif", ImgType},   {u"p.JPeG", ImgType},
      {u"p.png", ImgType},   {u"p.bmp", ImgType},   {u"t.txt", TextType},
      {u"d.pdf", OtherType}, {u"noext", OtherType}, {u"dir.html\\file", OtherType},
  };
  for (const auto& [Name, Type] : Cases) EXPECT_EQ(FileTypeOfName(Name), Type) << (int)Type;
}

TEST(LinkFilenamesTest, LinkNamesBecomeFullFileNames) {
  // Holds what the cases share; the process folder matters only where neither a current file nor a
  // server root applies.
  ExpandContext C;
  C.CurrentFolder = u"/work/";
  struct Case {
    const char* Name;
    std::u16string In;
    std::u16string CurrentFile;
    std::u16string Base;
    std::u16string ServerRoot;
    std::u16string Out;
  };
  // In the dot steps case, the folder of the current file is /docs/sub/, ".." goes up to /docs/,
  // and "." adds nothing, which leaves /docs/up/c.html. The DosPath base takes precedence over the
  // current file's folder.
  const Case Cases[] = {
      {"web address", u"http://x.org/a.html", u"", u"", u"", u"http://x.org/a.html"},
      {"relative to the process folder", u"a.html", u"", u"", u"", u"/work/a.html"},
      {"beside the current file", u"b.html", u"/docs/a.html", u"", u"", u"/docs/b.html"},
      {"dot steps", u"../up/./c.html", u"/docs/sub/a.html", u"", u"", u"/docs/up/c.html"},
      {"dos path base keeps it relative", u"a.html", u"/docs/x.html", u"DosPath", u"", u"a.html"},
      {"server root", u"/top.html", u"", u"", u"/srv", u"/srv/top.html"},
  };
  for (const Case& K : Cases) {
    // A fresh copy for each case keeps one case's settings out of the next.
    ExpandContext Ctx = C;
    Ctx.CurrentFile = K.CurrentFile;
    Ctx.Base = K.Base;
    Ctx.ServerRoot = K.ServerRoot;
    EXPECT_EQ(ExpandLinkFilename(K.In, Ctx), K.Out) << K.Name;
  }
  // Backslashes turn into forward slashes in the path used for opening.
  EXPECT_EQ(FilePathForOpen(u"\\srv\\top.html"), "/srv/top.html");
}

}  // namespace
}  // namespace norlo
