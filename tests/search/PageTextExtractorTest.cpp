// Pages read as the viewer reads them: what text, title, headings and
// anchors the search keeps of them.
#include <gtest/gtest.h>

#include "html/reader/THtmlLexer.h"
#include "platform/CodePages.h"
#include "search/PageTextExtractor.h"

namespace norlo::search::test {
namespace {

// Views the bytes of Html in place, so the string must live through the call; the temporaries made
// from the cases' literals do. A refused parse is recorded with EXPECT, not ASSERT, because ASSERT
// cannot leave a function that returns a value.
PageText Extract(const std::string& Html, const PageTextLimits& Limits = {},
                 const LinkedSheetReader& LinkedSheet = {}) {
  const PageTextResult Result =
      ExtractPageText(std::span(reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()),
                      Limits, LinkedSheet);
  EXPECT_TRUE(Result.Parsed);
  return Result.Page;
}

// Each row is a page and the exact text kept of it. Block tags and br part words with one space,
// while inline tags add none, hence "SetZipFileName". An entity without its semicolon still
// counts, and a comment or hidden block left open swallows the rest of the page.
TEST(PageTextExtractorTest, KeepsTheTextAReaderSees) {
  const struct {
    const char* Html;
    const char* Text;
  } Cases[] = {
      {"<p>One</p><p>Two</p>", "One Two"},
      {"Set<b>Zip</b><a href=x>File</a>Name", "SetZipFileName"},
      {"line<br>break and <td>cell", "line break and cell"},
      {"spaced   \r\n\t  out", "spaced out"},
      {"caf&eacute; &lt;tag&gt; &#233;&#x263A; &amp", "caf\u00E9 <tag> \u00E9\u263A &"},
      {"<title>T</title><style>p { color: red } /* < */</style>shown", "shown"},
      {"<script>var a = '<p>hidden</p>';</script>after", "after"},
      {"<select><option>Hidden<option>Too</select>after", "after"},
      {"<textarea>typed text</textarea>after", "after"},
      {"<!-- a comment -->kept<!-- open at the end", "kept"},
      {"<map name=m><area href=a>no text</map>after", "after"},
      // Navigation bars and hidden blocks are no content; nested blocks end with theirs.
      {"<table class=nav><tr><td>&laquo; Back</table>Content", "Content"},
      {"<div class=\"header topNav\"><div>Home</div> Up</div>Content<div>more", "Content more"},
      {"<div id=navrow1>Tabs</div><div style=\"DISPLAY : None\">secret</div>shown", "shown"},
      {"<div class=canvas>Drawn</div><div class=unavailable>kept</div>", "Drawn kept"},
      {"<div class=nav>never closed <p>text", ""},
      // Bytes that are not UTF-8 are read as Windows-1252, as the viewer reads them.
      {"caf\xE9 \x93quoted\x94", "caf\u00E9 \u201Cquoted\u201D"},
      {"\xEF\xBB\xBFwith a mark", "with a mark"},
  };
  // The page is printed on failure, as the rows share this one check and the loop goes on past a
  // failing row.
  for (const auto& Case : Cases) EXPECT_EQ(Extract(Case.Html).Text, Case.Text) << Case.Html;
}

// Offsets, headings and anchors are checked against one page. The title is trimmed and stays out
// of the text, and the empty h4 leaves neither a heading nor a gap.
TEST(PageTextExtractorTest, FindsTitleHeadingsAndAnchorsInTheText) {
  const PageText Page = Extract(
      "<html><head><title> The  &quot;Store&quot; </title></head><body>"
      "<h1>Store</h1>Intro text."
      "<a name=\"#open\"></a><h2>Opening <i>a</i> store</h2>How to open."
      "<h2 id=close>Closing</h2><p id=note>Note: <a name=inner>close</a> it."
      "<h3>Deep <a name=deep>part</a></h3><h4></h4>End");
  EXPECT_EQ(Page.Title, "The \"Store\"");
  EXPECT_EQ(Page.Text,
            "Store Intro text. Opening a store How to open. Closing Note: close it. Deep part End");
  // A heading takes its anchor from an element just before it ("open", its leading # dropped),
  // from its own id ("close") or from an anchor inside it ("deep"). The first h1 has none of
  // these, so its anchor is empty.
  const struct {
    int Level;
    const char* Text;
    const char* Anchor;
  } Headings[] = {{1, "Store", ""},
                  {2, "Opening a store", "open"},
                  {2, "Closing", "close"},
                  {3, "Deep part", "deep"}};
  ASSERT_EQ(Page.Headings.size(), std::size(Headings));
  for (std::size_t K = 0; K < std::size(Headings); ++K) {
    EXPECT_EQ(Page.Headings[K].Level, Headings[K].Level);
    EXPECT_EQ(Page.Headings[K].Text, Headings[K].Text);
    EXPECT_EQ(Page.Headings[K].Anchor, Headings[K].Anchor);
    // Offset counts bytes in Page.Text, past the space that parts blocks: "Store Intro text. " is
    // 18 bytes long, so "Opening a store" starts at 18.
    EXPECT_EQ(Page.Text.substr(Page.Headings[K].Offset, Page.Headings[K].Text.size()),
              Headings[K].Text);
  }
  // Each anchor is paired with the text that starts at its offset. "open" stands before its h2 yet
  // points at "Opening", not at the space before it; "deep" points into the middle of its heading.
  const std::vector<std::pair<std::string, std::string>> Anchors{{"open", "Opening"},
                                                                 {"close", "Closing"},
                                                                 {"note", "Note:"},
                                                                 {"inner", "close"},
                                                                 {"deep", "part"}};
  ASSERT_EQ(Page.Anchors.size(), Anchors.size());
  for (std::size_t K = 0; K < Anchors.size(); ++K) {
    EXPECT_EQ(Page.Anchors[K].Name, Anchors[K].first);
    EXPECT_EQ(Page.Text.substr(Page.Anchors[K].Offset, Anchors[K].second.size()),
              Anchors[K].second);
  }
}

TEST(PageTextExtractorTest, LeavesOutWhatThePagesSheetsAndMarkupHide) {
  HiddenSelectors Linked;
  Linked.AddSheet(u".devhelp-hidden { display: none } .shown { color: red }");
  // Hands out a pointer to Linked, which therefore has to outlive the Extract calls below. Other
  // addresses give null, and the last row shows that such a link hides nothing.
  const LinkedSheetReader Sheets = [&](std::u16string_view Href) -> const HiddenSelectors* {
    return Href == u"style.css" ? &Linked : nullptr;
  };
  // Only a selector that is a lone class or id hides here: of ".a, div.b, .c:hover" just the first
  // does, so "B C" stays. Rules inside a print block or a CSS comment do not count, and class
  // names match whatever their case.
  const struct {
    const char* Html;
    const char* Text;
  } Cases[] = {
      {"<nav><ul><li>Home<li>Up</ul><section>in</section></nav>Content", "Content"},
      {"<div role=navigation>Index</div><main>Content</main>", "Content"},
      {"<section><h2>Kept</h2></section>", "Kept"},
      // Rules of the page's own sheets that hide a class or an id outright.
      {"<style>.hidden { display : none } #search{display:none!important}</style>"
       "<section class=\"content hidden\">Results</section><div id=search>Box</div>Content",
       "Content"},
      {"<style>.a, div.b, .c:hover { display: none }</style>"
       "<div class=a>A</div><div class=b>B</div><div class=c>C</div>",
       "B C"},
      {"<style>@media print { .screen { display: none } } .x { display: none-ish }</style>"
       "<div class=screen>Screen</div><div class=x>X</div>",
       "Screen X"},
      {"<style>/* .old { display: none } */ .Hidden { display: none }</style>"
       "<div class=old>Old</div><div class=hidden>Case</div>",
       "Old Case"},
      // Linked sheets count too, unless alternate or for print.
      {"<link rel=stylesheet href=style.css><div class=devhelp-hidden>Side</div>Main", "Main"},
      {"<link rel=\"alternate stylesheet\" href=style.css><div class=devhelp-hidden>Side</div>",
       "Side"},
      {"<link rel=stylesheet media=print href=style.css><div class=devhelp-hidden>Side</div>",
       "Side"},
      {"<link rel=stylesheet href=other.css><div class=devhelp-hidden>Side</div>", "Side"},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Extract(Case.Html, {}, Sheets).Text, Case.Text) << Case.Html;
}

// Checks what is kept beside the text for naming symbols later: heading flags, a heading's link
// and the kind of each anchor.
TEST(PageTextExtractorTest, KeepsWhatTheMarkupSaysOfHeadingsAndDefinitions) {
  const PageText Page = Extract(
      "<h3><code>close</code></h3><h2 class=memtitle>size</h2><h2>Plain <code>x</code></h2>"
      "<h6><a href=\"m.html#x\">m</a></h6><h6><a name=n></a><a href=n.html>n</a> more</h6>"
      "<h6><a href=a.html>a</a><a href=b.html>b</a></h6>"
      "<dl class=\"py method\"><dt id=m>m()</dt><dd><dl class=simple><dt id=plain>t</dt></dl>"
      "<a id=inside></a></dd><dt id=m2>m2()</dt></dl><dt id=after>after</dt>");
  ASSERT_EQ(Page.Headings.size(), 6u);
  // Flags are compared whole, so no other bit may be set. AllCode needs the entire heading inside
  // code; "Plain x" has only a part there and gets 0.
  EXPECT_EQ(Page.Headings[0].Flags, PageHeading::AllCode);
  EXPECT_EQ(Page.Headings[1].Flags, PageHeading::MemberTitle);
  EXPECT_EQ(Page.Headings[2].Flags, 0u);
  // A heading that is one link keeps it.
  EXPECT_EQ(Page.Headings[3].Link, "m.html#x");
  // Text after the link, as here, or a second link, as in the next heading, means that no one link
  // stands for the whole heading.
  EXPECT_EQ(Page.Headings[4].Link, "");
  EXPECT_EQ(Page.Headings[5].Link, "");
  // The kind comes from the class of the innermost list around a term. "plain" sits in a nested
  // list that names no kind, "inside" is not on a term, "m2" gets Function again once the nested
  // list has closed, and "after" is in no list.
  const std::vector<std::pair<std::string, SymbolKind>> Anchors{
      {"n", SymbolKind::Unknown},     {"m", SymbolKind::Function},
      {"plain", SymbolKind::Unknown}, {"inside", SymbolKind::Unknown},
      {"m2", SymbolKind::Function},   {"after", SymbolKind::Unknown}};
  ASSERT_EQ(Page.Anchors.size(), Anchors.size());
  for (std::size_t K = 0; K < Anchors.size(); ++K) {
    EXPECT_EQ(Page.Anchors[K].Name, Anchors[K].first);
    EXPECT_EQ(Page.Anchors[K].Kind, Anchors[K].second) << Anchors[K].first;
  }
}

// Every cap is set far below what the page offers: 101 headings, 100 anchors and several thousand
// bytes of text. The caps work separately: five anchors are kept though only three headings are.
TEST(PageTextExtractorTest, CapsBoundWhatOnePageAdds) {
  PageTextLimits Limits;
  Limits.MaxTextBytes = 1000;
  Limits.MaxHeadings = 3;
  Limits.MaxAnchors = 5;
  Limits.MaxHeadingBytes = 10;
  std::string Html = "<h1>" + std::string(50, 'h') + "</h1>";
  for (int K = 0; K < 100; ++K)
    Html += "<h2 id=a" + std::to_string(K) + ">Part " + std::to_string(K) + "</h2>";
  // The two-byte letter gives the cut at MaxTextBytes a chance to fall inside a character, which
  // the strict decoding below would refuse.
  for (int K = 0; K < 1000; ++K) Html += "<p>caf\u00E9 ";
  const PageText Page = Extract(Html, Limits);
  EXPECT_TRUE(Page.Truncated);
  EXPECT_LE(Page.Text.size(), 1000u);
  std::u16string Decoded;
  EXPECT_TRUE(platform::DecodeUtf8Strict(Page.Text, Decoded));  // never half a character
  EXPECT_EQ(Page.Headings.size(), 3u);
  EXPECT_EQ(Page.Headings[0].Text, std::string(10, 'h'));
  EXPECT_EQ(Page.Anchors.size(), 5u);
}

// Leaves 600000 elements open, enough to exhaust the stack if each one took a nested call. The
// empty blocks add no spaces, so the text is exactly "deep".
TEST(PageTextExtractorTest, DeepMarkupIsReadWithoutRecursion) {
  std::string Html;
  for (int K = 0; K < 200000; ++K) Html += "<div><h2><b>";
  Html += "deep";
  const PageText Page = Extract(Html);
  EXPECT_EQ(Page.Text, "deep");
}

TEST(PageTextExtractorTest, RefusedWhileAnotherParseRunsOnTheThread) {
  // Has to stay in scope until the end of the test, since the refusal depends on this parse still
  // being under way.
  const std::unique_ptr<THtmlLexer> Running = THtmlLexer::Begin(u"<p>page</p>");
  ASSERT_TRUE(Running);
  const std::string Html = "<p>text</p>";
  // Calls the extractor directly because Extract expects Parsed to be true and would fail the
  // test.
  EXPECT_FALSE(
      ExtractPageText(std::span(reinterpret_cast<const std::uint8_t*>(Html.data()), Html.size()))
          .Parsed);
}

}  // namespace
}  // namespace norlo::search::test
