// The shape of the tree the builder makes from the body of a page:
// paragraphs, breaks, headings, lists, containers, links, fonts, nesting.

#include <gtest/gtest.h>

#include "html/core/TIDNameList.h"
#include "html/styles/TProperties.h"
#include "tests/builder/BuildPage.h"

namespace norlo::test {
namespace {

struct FlowCase {
  const char* Html;
  const char* Tree;
};

class BuilderFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(BuilderFlowTest, BuildsTheExpectedTree) {
  const FlowCase& C = GetParam();
  EXPECT_EQ(BuildPage(C.Html).Dump(), C.Tree) << C.Html;
}

INSTANTIATE_TEST_SUITE_P(
    Paragraphs, BuilderFlowTest,
    ::testing::Values(FlowCase{"<p>a<p>b", R"(p["a"] p["b"])"},
                      // Consecutive p tags make one paragraph with the last start tag's attributes.
                      FlowCase{"<p class=x></p><p class=y>b", R"(p["b"])"},
                      FlowCase{"text<p>para</p>after", R"("text" p["para"] "after")"},
                      // Blank text between blocks makes no section.
                      FlowCase{"<p>a</p>\n  \n<p>b</p>", R"(p["a"] p["b"])"},
                      // A table right after a paragraph's text takes its bottom margin away.
                      FlowCase{"<p>a<table><tr><td>cell</table>",
                               R"(p{mb=0}["a"] table[tr[td["cell"]]])"},
                      FlowCase{"a<br>b", R"("a<br>" "b")"},
                      FlowCase{"a<br clear=all>b", R"("a" "b")"},
                      FlowCase{"<hr>x<hr>", R"(hr "x" hr)"},
                      FlowCase{"a<page>b", R"("a" page "b")"}, FlowCase{"a<wbr>b", R"("a<wbr>b")"},
                      FlowCase{"<wbr>", ""}, FlowCase{"<nobr>a b</nobr> c d", "\"a\u00A0b c d\""},
                      FlowCase{"<b>bold</b> <i>it</i>", R"("bold it")"},
                      FlowCase{"<unknown>a</unknown><p>b</span>", R"("a" p["b"])"}));

INSTANTIATE_TEST_SUITE_P(
    Headings, BuilderFlowTest,
    ::testing::Values(FlowCase{"<h1>Title</h1>text", R"(h1["Title"] "text")"},
                      FlowCase{"<h1><center>Title</center></h1>", R"(h1["Title"])"},
                      // The next heading ends the open one; its end tag closes whatever is open.
                      FlowCase{"<h2>A<h3>B</h2>c", R"(h2["A"] h3["B"] "c")"},
                      FlowCase{"<h7>x</h7>", R"("x")"},
                      FlowCase{"<h2>a<p>b</h2>", R"(h2["a" p["b"]])"},
                      FlowCase{"<h2>a<div>b</h2>c", R"(h2["a" div["b"]] "c")"},
                      FlowCase{"<h2>a<ul><li>b</ul>", R"(h2["a"] ul[li(1 1)["b"]])"}));

INSTANTIATE_TEST_SUITE_P(
    Lists, BuilderFlowTest,
    ::testing::Values(
        FlowCase{R"(<ol start="5" type="a"><li>x<li value="10">y<li>z</ol>)",
                 R"(ol[li(5 a)["x"] li(10 a)["y"] li(11 a)["z"]])"},
        FlowCase{R"(<ul type="none"><li>x</ul>)", R"(ul[li(1 1 plain)["x"]])"},
        FlowCase{"<ul plain><li>x</ul>", R"(ul[li(1 1 plain)["x"]])"},
        FlowCase{"<li>alone", R"(li(1 1 alone)["alone"])"},
        FlowCase{"<dd>def", R"(dd(1 1 dl)["def"])"}, FlowCase{"<ul></ul>after", R"(ul[] "after")"},
        FlowCase{"<ul><li></ul>", R"(ul[li(1 1)["&nbsp;"]])"},
        FlowCase{"<ul><li>a<ul><li>b</ul><li>c</ul>",
                 R"(ul[li(1 1)["a" ul[li(1 1)["b"]]] li(2 1)["c"]])"},
        FlowCase{"<ul><li>a</li>b<li>c</ul>", R"(ul[li(1 1)["a"] "b" li(2 1)["c"]])"},
        FlowCase{R"(<ul><li style="display:inline">a<li style="display:inline">b</ul>)",
                 R"(ul[li(1 1)[] "ab"])"},
        FlowCase{"<dl><dt>term<dd>def</dl>", R"(dl[dt(1 1 dl)["term"] dd(2 1 dl)["def"]])"},
        FlowCase{"<ul><li><p>x</ul>", R"(ul[li(1 1)[p["x"]]])"},
        // A rule or a preformatted block stays in the item it stands in.
        FlowCase{"<ul><li><hr><pre>x</pre>y</ul>", R"(ul[li(1 1)[hr pre[pre"x"] "y"]])"},
        // Inside an item a div is ended only by the list's own stop set, so a
        // following li stands alone inside it.
        FlowCase{"<ul><li>a<div>b<li>c</ul>", R"(ul[li(1 1)["a" div["b" li(1 1 alone)["c"]]]])"},
        // Directly in a list, the next item ends a div.
        FlowCase{"<ul><div>a<li>b</ul>", R"(ul[div["a"] li(1 1)["b"]])"}));

INSTANTIATE_TEST_SUITE_P(
    Containers, BuilderFlowTest,
    ::testing::Values(
        FlowCase{"<div>a<div>b</div>c</div>d", R"(div["a" div["b"] "c"] "d")"},
        FlowCase{"<center>mid</center>", R"("mid")"},
        FlowCase{"<blockquote>q</blockquote>after", R"(blockquote["q"] "after")"},
        FlowCase{"<address>addr</address>", R"(address["addr"])"},
        FlowCase{"<fieldset><legend>L</legend>body</fieldset>", R"(fieldset["body" legend["L"]])"},
        FlowCase{"<legend>free</legend>", R"("free")"},
        // A form start inside a form ends the first and starts another.
        FlowCase{"<form>a<form>b</form>c", R"(form["a"] form["b"] "c")"},
        // The end of an enclosing element closes everything open inside it.
        FlowCase{"<div><ul><li>a<p>b</div>c", R"(div[ul[li(1 1)["a" p["b"]]]] "c")"},
        FlowCase{"<div><p>a</div><p>b", R"(div[p["a"]] p["b"])"},
        // HTML5 sectioning and grouping elements are blocks under their own names.
        FlowCase{"<header>h</header><nav><p>n</p></nav><main><article><section>s</section>"
                 "<aside>a</aside></article></main><footer>f</footer>",
                 R"(header["h"] nav[p["n"]] main[article[section["s"] aside["a"]]] footer["f"])"},
        FlowCase{"<p>text<section>s</section>after", R"(p["text"] section["s"] "after")"},
        FlowCase{"<figure>x<figcaption>c</figcaption></figure>", R"(figure["x" figcaption["c"]])"},
        FlowCase{"<details><summary>S</summary>body</details>", R"(details[summary["S"] "body"])"},
        FlowCase{"<ul><li>a<nav>b</nav></ul>", R"(ul[li(1 1)["a" nav["b"]]])"}));

INSTANTIATE_TEST_SUITE_P(
    Links, BuilderFlowTest,
    ::testing::Values(FlowCase{R"(see <a href="x.html">this</a> page)", R"("see [this] page")"},
                      // A link opened while another is open ends the first.
                      FlowCase{R"(<a href="a">one<a href="b">two</a>)", R"("[one][two]")"},
                      FlowCase{R"(<a name="top"></a>)", R"(#"")"}));

TEST(BuilderLinks, AnchorsAreRegisteredUpperCaseWithoutTheirHash) {
  BuiltPage Page = BuildPage(R"(x<a name="#Top">here</a><a name="other">y</a>)");
  EXPECT_NE(Page.Target->IDNameList().Find(u"TOP"), nullptr);
  EXPECT_EQ(Page.Target->IDNameList().Find(u"#TOP"), nullptr);
  EXPECT_NE(Page.Target->IDNameList().Find(u"other"), nullptr);
}

TEST(BuilderLinks, EachLinkRecordsWhereItsTextRuns) {
  // "<a href=a>" is 0..9 and "one" 10..12; the lexer stands after a tag when
  // the builder sees it, so the first link runs to 23, after the second tag.
  const BuiltPage Page = BuildPage("<a href=a>one<a href=b>two</a>");
  EXPECT_EQ(Page.Target->LinksEnded, (std::vector<std::string>{"a 10..23", "b 23..30"}));
}

// Font elements, seen through the properties in force for each piece of text.
std::string FontSizeProbe(TProperties& P) {
  return std::to_string(static_cast<int>(P[PropIndices::FontSize].Number()));
}

TEST(BuilderFonts, SizesCountFromTheBaseFontAndAreClamped) {
  RecordingTarget Sizes;
  const auto& Table = Sizes.Styles().FontSizes.FontSizeTable;
  auto Pt = [&](int N) { return "{" + std::to_string(static_cast<int>(Table[N - 1])) + "}"; };
  const BuiltPage Page = BuildPage(
      R"(a<basefont size="5"><font size="-1">b</font><font size="+9">c</font><font size="0">d</font>)",
      nullptr, false, FontSizeProbe);
  const std::string Dump = Page.Dump();
  EXPECT_NE(Dump.find(Pt(4) + "b"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find(Pt(7) + "c"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find(Pt(1) + "d"), std::string::npos) << Dump;
}

TEST(BuilderFonts, ColoursAndMissingFacesOnTheFontEntry) {
  auto Probe = [](TProperties& P) {
    return std::to_string(P[PropIndices::Color].Int()) + "/" +
           platform::EncodeUtf8(P[PropIndices::FontFamily].Str());
  };
  const BuiltPage Page =
      BuildPage(R"(<font color="red" face="NoSuchFont">x</font>)", nullptr, false, Probe);
  // Red is 0x0000FF with red in the low byte; an uninstalled face leaves no family.
  EXPECT_EQ(Page.Dump(), "\"{255/}x\"");
}

TEST(BuilderNesting, DeepNestingIsBoundedAndKeepsTheText) {
  std::string Html;
  for (int I = 0; I < 5000; ++I) Html += "<div><ul><li><blockquote><b><font size=1><a name=x>";
  Html += "deep";
  const BuiltPage Page = BuildPage(Html);
  const std::string Dump = Page.Dump();
  EXPECT_NE(Dump.find("deep"), std::string::npos);
  // Never deeper than the bound on open readers.
  int Depth = 0, MaxDepth = 0;
  for (char C : Dump) {
    if (C == '[') MaxDepth = std::max(MaxDepth, ++Depth);
    if (C == ']') --Depth;
  }
  EXPECT_LE(MaxDepth, THtmlParser::MaxNesting + 1);
}

// Random tag soup: every page ends, with every handle used as the tree allows.
TEST(BuilderNesting, TagSoupAlwaysYieldsATree) {
  static const char* const Pieces[] = {"<p>",
                                       "</p>",
                                       "<div>",
                                       "</div>",
                                       "<ul>",
                                       "</ul>",
                                       "<ol start=3>",
                                       "</ol>",
                                       "<li>",
                                       "</li>",
                                       "<dl>",
                                       "<dt>",
                                       "<dd>",
                                       "</dl>",
                                       "<h2>",
                                       "</h2>",
                                       "<h9>",
                                       "<center>",
                                       "</center>",
                                       "<form>",
                                       "</form>",
                                       "<fieldset>",
                                       "<legend>",
                                       "</legend>",
                                       "</fieldset>",
                                       "<blockquote>",
                                       "</blockquote>",
                                       "<address>",
                                       "<pre>",
                                       "</pre>",
                                       "<pre wrap>",
                                       "<b>",
                                       "</b>",
                                       "<font size=+2>",
                                       "</font>",
                                       "<basefont size=9>",
                                       "<a href=x>",
                                       "<a name=n>",
                                       "</a>",
                                       "<br>",
                                       "<br clear=left>",
                                       "<hr>",
                                       "<nobr>",
                                       "</nobr>",
                                       "<wbr>",
                                       "<table>",
                                       "<td>",
                                       "</table>",
                                       "<select>",
                                       "<option>",
                                       "</select>",
                                       "<textarea>",
                                       "</textarea>",
                                       "<map name=m>",
                                       "<area>",
                                       "</map>",
                                       "<script>",
                                       "</script>",
                                       "<body bgcolor=red>",
                                       "<title>",
                                       "</title>",
                                       "<style>",
                                       "</style>",
                                       "<object>",
                                       "</object>",
                                       "<page>",
                                       "<img>",
                                       "text ",
                                       " ",
                                       "\n",
                                       "<",
                                       "&amp;"};
  unsigned Seed = 12345;
  for (int Page = 0; Page < 300; ++Page) {
    std::string Html;
    for (int I = 0; I < 60; ++I) {
      Seed = Seed * 1103515245u + 12345u;
      Html += Pieces[(Seed >> 16) % (sizeof(Pieces) / sizeof(Pieces[0]))];
    }
    const BuiltPage Built = BuildPage(Html);
    ASSERT_EQ(Built.Target->FirstMisuse, "") << Html;
  }
}

TEST(BuilderNesting, MisnestedEndTagsCloseTheInnermostReader) {
  EXPECT_EQ(BuildPage("<div><b>a</div>b</b>").Dump(), R"(div["a"] "b")");
  EXPECT_EQ(BuildPage("<ol><li>a</ul>b</ol>c").Dump(), R"(ol[li(1 1)["a"] "b"] "c")");
}

}  // namespace
}  // namespace norlo::test
