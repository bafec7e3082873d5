/*
 * Checks the URL and path helpers on strings alone, mostly by tables of input and expected output,
 * where a loop reports every failing row with its input. The expected values fix the helpers' own
 * rules, which differ in places from what a browser does: a base without a final slash still
 * counts as a folder, and a bare name is split as a host. The tests share no state and can run in
 * any order.
 */
#include "html/urls/UrlHelpers.h"
#include "platform/TrimBlanks.h"

#include <gtest/gtest.h>

#include <string>

namespace norlo {
namespace {

// One row for a helper that takes one string and returns one.
struct Pair {
  std::u16string In;
  std::u16string Out;
};

// Every case of a table through one helper.
template <typename F, size_t N>
void ExpectEach(const Pair (&Cases)[N], F Helper) {
  // EXPECT lets the loop go on after a mismatch, so one run lists all failing rows. N is deduced
  // from the array, so rows can be added without changing a count.
  for (const auto& C : Cases)
    EXPECT_EQ(Helper(C.In), C.Out) << std::string(C.In.begin(), C.In.end());
}

TEST(UrlBaseOf, CutsAfterTheLastFolderSlashBeforeTheQuery) {
  // In the first row the last slash before the query follows folder, so the cut falls there. Where
  // there is no folder slash one is appended, even to an empty address, and blanks at both ends
  // are dropped.
  const Pair Cases[] = {
      {u"http://server/folder/page.html?x=a/b", u"http://server/folder/"},
      {u"  http://server/a/b/page.html  ", u"http://server/a/b/"},
      {u"page.html", u"page.html/"},
      {u"", u"/"},
      {u"dir/sub/page.html", u"dir/sub/"},
      {u"page.html?q=a/b", u"page.html?q=a/b/"},  // slashes after the "?" never count
      // Scheme and server only: the server stays part of the base.
      {u"http://server", u"http://server/"},
      {u"http://server?x=1", u"http://server/"},
  };
  ExpectEach(Cases, [](std::u16string_view S) { return UrlBaseOf(S); });
}

// The four calls cover a backslash on both sides, on the left, on the right and on neither: one is
// dropped in the first and one added in the last.
TEST(JoinDosPath, PutsExactlyOneBackslashBetween) {
  EXPECT_EQ(JoinDosPath(u"C:\\docs\\", u"\\a.html"), u"C:\\docs\\a.html");
  EXPECT_EQ(JoinDosPath(u"C:\\docs\\", u"a.html"), u"C:\\docs\\a.html");
  EXPECT_EQ(JoinDosPath(u"C:\\docs", u"\\a.html"), u"C:\\docs\\a.html");
  EXPECT_EQ(JoinDosPath(u"C:\\docs", u"a.html"), u"C:\\docs\\a.html");
}

TEST(ResolveRelativeUrl, ResolvesAgainstAFolderAddress) {
  struct Case {
    std::u16string Base;
    std::u16string Rel;
    std::u16string Out;
  };
  // From /a/b/ two parent steps reach the server's root and a third has no effect, so the server
  // is never removed. Two leading slashes replace the server but keep the scheme. Dots within the
  // base are resolved too: /a/./b/../c/ becomes /a/c/.
  const Case Cases[] = {
      {u"http://server/a/b/", u"../c.html", u"http://server/a/c.html"},
      {u"http://server/a/b/", u"../../../c.html", u"http://server/c.html"},
      {u"http://server", u"../../x.html", u"http://server/x.html"},
      {u"http://server/", u"../../x.html", u"http://server/x.html"},
      {u"http://server/a/b/", u"/x.html", u"http://server/x.html"},
      {u"http://server/a/b/", u"//other/x.html", u"http://other/x.html"},
      {u"http://server/a/b/", u"./x.html", u"http://server/a/b/x.html"},
      {u"http://server/a/b", u"x.html", u"http://server/a/b/x.html"},
      {u"http://server/a/b/", u"", u"http://server/a/b/"},
      {u"http://server/a/./b/../c/", u"d.html", u"http://server/a/c/d.html"},
      {u"file:///C:/docs/", u"../x.gif", u"file:///C:/x.gif"},
      {u"file:///C:/docs/", u"//srv/x.gif", u"file://///srv/x.gif"},
      {u"docs", u"x.gif", u"docs/x.gif"},
      {u" http://s/a/ ", u"  b/./c.gif ", u"http://s/a/b/c.gif"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ResolveRelativeUrl(C.Base, C.Rel), C.Out)
        << std::string(C.Base.begin(), C.Base.end()) << " + "
        << std::string(C.Rel.begin(), C.Rel.end());
}

TEST(ResolveRelativeUrl, ManyParentStepsStayLinearAndAtTheRoot) {
  // Only the first of the 200000 steps has a folder to remove; the others meet the root and must
  // cost little. Work that grew with the square of these 600001 characters would show as a very
  // slow run.
  std::u16string Rel;
  for (int I = 0; I < 200000; ++I) Rel += u"../";
  Rel += u"x";
  EXPECT_EQ(ResolveRelativeUrl(u"http://s/a/", Rel), u"http://s/x");
}

TEST(HasFullScheme, NeedsSchemeBeforeTheFirstSlashOrAMailto) {
  const std::pair<std::u16string, bool> Cases[] = {
      {u"a/b.html", false},        {u"http://x/y", true},
      {u"ftp://x", true},          {u"a/b://c", false},
      {u"MAILTO:someone@x", true}, {u"x?http://y", false},
      {u"write mailto:x", true},   {u"", false},
  };
  for (const auto& [In, Out] : Cases)
    EXPECT_EQ(HasFullScheme(In), Out) << std::string(In.begin(), In.end());
}

TEST(SplitUrlParts, SplitsEveryPart) {
  struct Case {
    std::u16string Url;
    UrlParts Out;
  };
  // The expected parts are listed as protocol, user, password, host, port and path. A leading
  // slash means protocol http with no host, and of two leading slashes one is dropped, so //host/p
  // yields the path /host/p. The query stays in the path, and the protocol keeps its letter case.
  const Case Cases[] = {
      {u"http://user:pw@host:8080/a/b?c", {u"http", u"user", u"pw", u"host", u"8080", u"/a/b?c"}},
      {u"HTTPS://host/x", {u"HTTPS", u"", u"", u"host", u"", u"/x"}},
      {u"ftp://me@host", {u"ftp", u"me", u"", u"host", u"", u""}},
      {u"ftp://host:21", {u"ftp", u"", u"", u"host", u"21", u""}},
      {u"ftp://a:b@host", {u"ftp", u"a", u"b", u"host", u"", u""}},
      {u"/abs/path", {u"http", u"", u"", u"", u"", u"/abs/path"}},
      {u"//host/p", {u"http", u"", u"", u"", u"", u"/host/p"}},
      {u"http:/x", {u"http", u"", u"", u"", u"", u"/x"}},
      {u"mailto:me@host", {u"mailto", u"me", u"", u"host", u"", u""}},
      {u"page.html", {u"", u"", u"", u"page.html", u"", u""}},
      {u"", {}},
  };
  for (const auto& C : Cases) {
    const UrlParts P = SplitUrlParts(C.Url);
    const std::string Name(C.Url.begin(), C.Url.end());
    // Comparing field by field makes a failure name the part that is wrong.
    EXPECT_EQ(P.Protocol, C.Out.Protocol) << Name;
    EXPECT_EQ(P.User, C.Out.User) << Name;
    EXPECT_EQ(P.Password, C.Out.Password) << Name;
    EXPECT_EQ(P.Host, C.Out.Host) << Name;
    EXPECT_EQ(P.Port, C.Out.Port) << Name;
    EXPECT_EQ(P.Path, C.Out.Path) << Name;
  }
  // Unlike SplitUrlParts, this helper returns the protocol in lower case. A scheme found only
  // after the question mark does not count.
  EXPECT_EQ(UrlProtocolOf(u"HTTP://x/y?z://w"), u"http");
  EXPECT_EQ(UrlProtocolOf(u"a.html?q=ftp://x"), u"");
}

TEST(SmallHelpers, PositionsAreOneBasedAndZeroWhenAbsent) {
  // In a:b:c the last colon is the fourth character, so the answer is 4. Zero can mean absent
  // because no position is zero.
  EXPECT_EQ(LastDelimiterPos(u":", u"a:b:c"), 4);
  EXPECT_EQ(LastDelimiterPos(u"@", u"abc"), 0);
  // The matches start at 3 and 7. A search from 4 has passed the first one and finds 7, and one
  // from 8 has only the last b left. A start of 0 acts like 1, and a start past the end finds
  // nothing.
  EXPECT_EQ(PosFrom(u"ab", u"xxabxxab", 0), 3);
  EXPECT_EQ(PosFrom(u"ab", u"xxabxxab", 1), 3);
  EXPECT_EQ(PosFrom(u"ab", u"xxabxxab", 4), 7);
  EXPECT_EQ(PosFrom(u"ab", u"xxabxxab", 8), 0);
  EXPECT_EQ(PosFrom(u"ab", u"xxabxxab", 99), 0);
  // The control character at the end is trimmed like a blank, while the space between x and y
  // stays.
  EXPECT_EQ(std::u16string(platform::TrimBlanks(u"\t\r\n x y \x01")), u"x y");
  EXPECT_EQ(std::u16string(platform::TrimBlanks(u" \t ")), u"");
}

TEST(SplitFragment, SplitsAtTheFirstHash) {
  // The fragment keeps its hash, so name and fragment joined give back the input. Later hashes
  // stay inside the fragment.
  auto F = SplitFragment(u"#top");
  EXPECT_EQ(F.Name, u"");
  EXPECT_EQ(F.Fragment, u"#top");
  F = SplitFragment(u"page.html#a#b");
  EXPECT_EQ(F.Name, u"page.html");
  EXPECT_EQ(F.Fragment, u"#a#b");
  F = SplitFragment(u"page.html");
  EXPECT_EQ(F.Name, u"page.html");
  EXPECT_EQ(F.Fragment, u"");
}

TEST(WithoutQueryOrFragment, KeepsOnlyTheFileName) {
  // The cut falls at whichever mark comes first, so a/b.css#x?y ends before the hash. An escaped
  // question mark is not decoded and remains part of the name, and so do folders.
  EXPECT_EQ(WithoutQueryOrFragment(u"theme.css?2022.1"), u"theme.css");
  EXPECT_EQ(WithoutQueryOrFragment(u"logo.png#v2"), u"logo.png");
  EXPECT_EQ(WithoutQueryOrFragment(u"a/b.css#x?y"), u"a/b.css");
  EXPECT_EQ(WithoutQueryOrFragment(u"a%3Fb.css"), u"a%3Fb.css");
  EXPECT_EQ(WithoutQueryOrFragment(u"#only"), u"");
  EXPECT_EQ(WithoutQueryOrFragment(u""), u"");
}

TEST(HexDigitValue, ReportsNonDigits) {
  EXPECT_EQ(HexDigitValue(u'0'), 0);
  EXPECT_EQ(HexDigitValue(u'9'), 9);
  EXPECT_EQ(HexDigitValue(u'a'), 10);
  EXPECT_EQ(HexDigitValue(u'F'), 15);
  std::u16string Error;
  // A failed call gives a result that tests as false and fills the error text, which is compared
  // word for word. The calls above leave the error argument out.
  EXPECT_FALSE(HexDigitValue(u'g', &Error));
  EXPECT_EQ(Error, u"Not a valid escape character: 'g'");
}

TEST(DecodePercentEscapes, DecodesUntilTheFirstBadEscape) {
  // In %2541 the first escape yields a percent sign, which joins the 41 behind it to make A. In
  // %25x1%20 the new percent sign starts a bad escape, so decoding stops there and the later %20
  // stays as written.
  const Pair Cases[] = {
      {u"a%20b", u"a b"},
      {u"%41%42", u"AB"},
      {u"abc%4", u"abc%4"},
      {u"abc%", u"abc%"},
      {u"a%zz%20b", u"a%zz%20b"},
      {u"%2541", u"A"},  // the "%" made from %25 starts a new escape
      {u"%25", u"%"},
      {u"%25x1%20", u"%x1%20"},
      {u"", u""},
  };
  ExpectEach(Cases, [](std::u16string_view S) { return DecodePercentEscapes(S); });
}

TEST(UrlToDosPath, TurnsFileUrlsIntoBackslashPaths) {
  // The scheme may have one, two or three slashes and any letter case, and the bar after a drive
  // letter becomes a colon. A bad escape stays as it is, but the slashes around it are still
  // turned.
  const Pair Cases[] = {
      {u"file:///C|/My%20Docs/a.html", u"C:\\My Docs\\a.html"},
      {u"FILE:///c:/x/y.gif", u"c:\\x\\y.gif"},
      {u"file://C:/x", u"C:\\x"},
      {u"file:/C|/x", u"C:\\x"},
      // A rooted POSIX path keeps its root.
      {u"file:///home/x/a.html", u"\\home\\x\\a.html"},
      {u"file:/home/x", u"\\home\\x"},
      {u"img/a%20b.gif", u"img\\a b.gif"},
      {u"a/b%zzc/d", u"a\\b%zzc\\d"},
      {u"plain%20name.gif", u"plain name.gif"},
      {u"x|y", u"x|y"},  // no "/": decoded only
  };
  ExpectEach(Cases, [](std::u16string_view S) { return UrlToDosPath(S); });
}

TEST(DosPathWithRoot, PutsRootedNamesUnderTheRoot) {
  // Only a name with a single leading slash is put under the root. Relative names, file URLs with
  // a drive and names that start with two slashes ignore it.
  EXPECT_EQ(DosPathWithRoot(u"/img/a.gif", u"C:\\site"), u"C:\\site\\img\\a.gif");
  EXPECT_EQ(DosPathWithRoot(u" /img/a.gif ", u""), u"\\img\\a.gif");
  EXPECT_EQ(DosPathWithRoot(u"img/a.gif", u"C:\\site"), u"img\\a.gif");
  EXPECT_EQ(DosPathWithRoot(u"file:///C|/a.gif", u"C:\\site"), u"C:\\a.gif");
  EXPECT_EQ(DosPathWithRoot(u"//server/share/a.gif", u"C:\\site"), u"\\\\server\\share\\a.gif");
  // An empty name stays empty and does not turn into the root itself.
  EXPECT_EQ(DosPathWithRoot(u"", u"C:\\site"), u"");
}

}  // namespace
}  // namespace norlo
