/*
 * Checks ResolveResourceName on strings alone: each table row gives a page's path, a name used in
 * that page and the path expected under the root. Results use forward slashes and have no leading
 * one. An empty result means that the name resolves to nothing, which covers climbs above the
 * root, names with a scheme and names with no file part.
 */
#include "html/urls/ResourceNames.h"

#include <gtest/gtest.h>

#include <string>

namespace norlo {
namespace {

// Cuts each UTF-16 unit to one char, which garbles text beyond ASCII, so it serves failure
// messages only.
std::string Narrow(const std::u16string& S) {
  return std::string(S.begin(), S.end());
}

TEST(ResolveResourceName, TakesNamesAgainstThePagesFolderAndNeverAboveTheRoot) {
  struct Case {
    std::u16string Page;
    std::u16string Name;
    std::u16string Path;
  };
  // For the third row the page's folder is api/calls; the step up drops calls and the single dot
  // adds nothing, which leaves api/shared/style.css.
  const Case Cases[] = {
      {u"Overview.html", u"norlo.css", u"norlo.css"},
      {u"api/calls/Open.html", u"pic.png", u"api/calls/pic.png"},
      {u"api/calls/Open.html", u"../shared/./style.css", u"api/shared/style.css"},
      {u"api/Open.html", u"/norlo.css", u"norlo.css"},
      {u"api\\Open.html", u"img\\a.gif", u"api/img/a.gif"},
      {u"a.html", u"My%20Picture.png?v=2#x", u"My Picture.png"},
      {u"a.html", u"100%.png", u"100%.png"},
      {u"a.html", u"caf%C3%A9.gif", u"caf\u00E9.gif"},
      {u"a.html", u"img//a.gif", u"img/a.gif"},
      {u"api/a.html", u"%2e%2e/b.css", u"b.css"},
      // An absolute file name is read under the root, never as itself.
      {u"a.html", u"/etc/passwd", u"etc/passwd"},
      {u"a.html", u"\\\\server\\share\\x.css", u"server/share/x.css"},
      // Names outside the root's reach resolve to nothing, however they spell the climb.
      {u"a.html", u"../secret.css", u""},
      {u"api/a.html", u"../../etc/passwd", u""},
      {u"a.html", u"%2e%2e/secret.css", u""},
      {u"a.html", u"%2E%2E%2Fsecret.css", u""},
      {u"a.html", u"..%5csecret.css", u""},
      {u"a.html", u"..\\..\\secret.css", u""},
      {u"a.html", u"img/../../secret.css", u""},
      {u"a.html", u"/../secret.css", u""},
      {u"a.html", u"http://example.org/x.css", u""},
      {u"a.html", u"file:///etc/passwd", u""},
      {u"a.html", u"FILE:/etc/passwd", u""},
      {u"a.html", u"file%3A///etc/passwd", u""},
      {u"a.html", u"", u""},
      {u"a.html", u"#only", u""},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ResolveResourceName(C.Page, C.Name), C.Path)
        << Narrow(C.Page) << " + " << Narrow(C.Name);
}

}  // namespace
}  // namespace norlo
