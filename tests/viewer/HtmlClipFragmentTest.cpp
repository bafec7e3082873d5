// The HTML fragment a copy puts on the clipboard, built from the page source and the
// source indexes of the selection's ends.

#include <gtest/gtest.h>

#include <string>

#include "html/viewer/HtmlClipFragment.h"

namespace norlo::testing {
namespace {

constexpr std::u16string_view kMeta = u"<meta charset=\"utf-8\">";

// The source index of the first character of Text in Source.
int At(std::u16string_view Source, std::u16string_view Text) {
  const size_t I = Source.find(Text);
  EXPECT_NE(I, std::u16string_view::npos);
  return static_cast<int>(I);
}

TEST(HtmlClipFragmentTest, TheFragmentStandsAloneWithTheElementsItStartsIn) {
  struct Case {
    const char* Name;
    std::u16string Source;
    std::u16string StartAt;  // the selection starts at this text
    std::u16string EndAt;    // and ends before this text (empty: runs to the end)
    int StartShift = 0;      // moves the start index (into a tag or a reference)
    int EndShift = 0;
    std::u16string Expected;  // after the charset meta element
  };
  const std::u16string Page =
      u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>T</title>"
      u"<style>p {color: red}</style></head><body>"
      u"<p>Hello <b>big</b> world &amp; more</p>\r\n</body></html>\r\n";
  const Case Cases[] = {
      // The head, the doctype and the body stay behind; the paragraph and the bold
      // the selection starts in open it, and both are closed after it.
      {"inside inline markup", Page, u"ig", u" world", 0, 0, u"<p><b>ig</b></p>"},
      {"to the end", Page, u"world", u"", 0, 0, u"<p>world &amp; more</p>"},
      {"start inside a tag", Page, u"<b>", u" world", 1, 0, u"<p><b>big</b></p>"},
      {"end inside a reference", Page, u"world", u"amp;", 0, 1, u"<p>world</p>"},
      {"end after a reference", Page, u"world", u" more", 0, 0, u"<p>world &amp;</p>"},
      {"reversed", Page, u"world", u"Hello", 0, 0, u"<p></p>"},
      // Inline code at the start of the selection comes along.
      {"code first", u"<p>Use <code>Get(x)</code> here.</p>", u"Get", u".", 0, 0,
       u"<p><code>Get(x)</code> here</p>"},
      // A list item and a table cell the selection starts in.
      {"list item", u"<ol><li>One</li><li>Two</li></ol>", u"ne", u"o<", 0, 0,
       u"<ol><li>ne</li><li>Tw</li></ol>"},
      {"table cell", u"<table><tr><td>Key</td><td>K1</td></tr><tr><td>M</td></tr></table>", u"ey",
       u"</td></tr><tr>", 0, 0, u"<table><tr><td>ey</td><td>K1</td></tr></table>"},
      // End tags the reader supplies itself close elements just as written ones do.
      {"implied ends", u"<ul><li>a<li>b c</ul><p>one<p>two three", u"b", u" c", 0, 0,
       u"<ul><li>b</li></ul>"},
      {"implied paragraph end", u"<p>one<p>two three", u"two", u" three", 0, 0, u"<p>two</p>"},
      {"row ends its cells", u"<table><tr><td>a<tr><td>b c</table>", u"b c", u" c", 0, 0,
       u"<table><tr><td>b</td></tr></table>"},
      // Tags inside a script's text open nothing.
      {"script text", u"<script>var a = \"<b>\";</script><p>x y</p>", u"x", u" y", 0, 0,
       u"<p>x</p>"},
      {"comments", u"<p>a <!-- <b> --> b c</p>", u"b c", u"", 0, 0, u"<p>b c</p>"},
      // The page's meta elements inside the selection stay behind.
      {"meta inside", u"<p>a</p><meta name=x><p>b</p>", u"a", u"", 0, 0, u"<p>a</p><p>b</p>"},
      // Characters outside the Basic Multilingual Plane pass whole.
      {"surrogates", u"<p>a \U0001F600 b</p>", u"\U0001F600", u" b", 0, 0, u"<p>\U0001F600</p>"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    HtmlClipSelection Range;
    Range.StartSource = At(C.Source, C.StartAt) + C.StartShift;
    Range.EndSource = C.EndAt.empty() ? -1 : At(C.Source, C.EndAt) + C.EndShift;
    EXPECT_EQ(BuildHtmlClipFragment(C.Source, Range, nullptr), std::u16string(kMeta) + C.Expected);
  }
}

TEST(HtmlClipFragmentTest, StartTagsCarryTheirTextsStylesBeforeTheirOwn) {
  const std::u16string Source =
      u"<div><p style='margin: 0'>a <b class=k>b</b></p><p style=x:\"y\">c</p><br>d</div>";
  // Every element answers with its name and where its text starts.
  const HtmlClipStyles Styles = [&](std::u16string_view Element, int AfterTag, int NextTag) {
    EXPECT_EQ(Source[static_cast<size_t>(AfterTag) - 1], u'>');
    EXPECT_EQ(Source[static_cast<size_t>(NextTag)], u'<');
    return u"font-family: \"" + std::u16string(Element) + u"\"";
  };
  HtmlClipSelection Range{At(Source, u"a "), -1};
  EXPECT_EQ(BuildHtmlClipFragment(Source, Range, Styles),
            std::u16string(kMeta) +
                u"<div style=\"font-family: &quot;div&quot;\">"
                u"<p style=\"font-family: &quot;p&quot;; margin: 0\">a "
                u"<b style=\"font-family: &quot;b&quot;\" class=k>b</b></p>"
                u"<p style=\"font-family: &quot;p&quot;; x:&quot;y&quot;\">c</p><br>d</div>");
}

TEST(HtmlClipFragmentTest, DeclarationsNameWhatDiffersFromTheElement) {
  platform::FontDescription Code{u"Courier New, monospace", -13};
  EXPECT_EQ(CssDeclarationsFor(u"code", Code, 0x001E5A, platform::kColorNone),
            u"font-family: \"Courier New\", monospace; font-size: 13px; color: #5a1e00");
  platform::FontDescription Plain{u"Arial", 16};
  // A heading drawn in normal weight says so; a bold one needs no word.
  EXPECT_EQ(CssDeclarationsFor(u"h2", Plain, 0, 0xFFFFFF),
            u"font-family: \"Arial\"; font-size: 16px; font-weight: normal; color: #000000; "
            u"background-color: #ffffff");
  Plain.weight = platform::kFontWeightBold;
  Plain.italic = true;
  EXPECT_EQ(CssDeclarationsFor(u"h2", Plain, platform::kColorNone, platform::kColorNone),
            u"font-family: \"Arial\"; font-size: 16px; font-style: italic");
  // A link without its underline.
  EXPECT_EQ(CssDeclarationsFor(u"a", platform::FontDescription{u"serif", 10}, platform::kColorNone,
                               platform::kColorNone),
            u"font-family: serif; font-size: 10px; text-decoration: none");
}

TEST(HtmlClipFragmentTest, IndexesOutsideTheSourceAreClampedAndDepthIsBounded) {
  const std::u16string Source = u"<p>abc</p>";
  for (const HtmlClipSelection Range : {HtmlClipSelection{-5, -5}, HtmlClipSelection{1000, 2000},
                                        HtmlClipSelection{3, 1000}, HtmlClipSelection{-1, 4}}) {
    const std::u16string D = BuildHtmlClipFragment(Source, Range, nullptr);
    EXPECT_TRUE(D.starts_with(kMeta));
    EXPECT_LE(D.size(), kMeta.size() + 10);
  }
  // Half a million open elements reopen no more than the walk keeps.
  std::u16string Deep;
  for (int i = 0; i < 500000; ++i) Deep += u"<span>";
  Deep += u"text";
  const std::u16string D =
      BuildHtmlClipFragment(Deep, HtmlClipSelection{At(Deep, u"text"), -1}, nullptr);
  EXPECT_LT(D.size(), 512 * 16 + 100);
  EXPECT_NE(D.find(u"text"), std::u16string::npos);
}

}  // namespace
}  // namespace norlo::testing
