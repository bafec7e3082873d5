// Pages built into the layout's document root and laid out on the headless
// backend: the builder's objects are the layout's own, and what it builds
// shows in the layout dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "html/core/PageBudget.h"
#include "html/core/TMapItem.h"
#include "html/core/TUrlTarget.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/FieldsetBlock.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/TProperties.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::test {
namespace {

class BuilderLayoutTest : public ::testing::Test {
 protected:
  BuilderLayoutTest() { NewPage(); }
  // Empties the root for the next page, as the viewer does.
  void NewPage() {
    root.Clear();
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 0, 0);
  }
  std::string Build(const std::string& Html, bool Plain = false) {
    const std::u16string Text = platform::DecodeUtf8Lenient(Html);
    results = Plain ? ParseTextDocument(Text, root) : ParseHtmlDocument(Text, root);
    int curs = 0;
    scrollWidth = 0;
    root.DoLogic(0, 400, 0, 0, scrollWidth, curs);
    return root.Dump();
  }

  platform::headless::HeadlessPlatform platform;
  TDocumentHost host;
  TSectionList root{&host};
  ParseResults results;
  int scrollWidth = 0;  // of the last page built, laid out 400 wide
};

TEST_F(BuilderLayoutTest, ParagraphsAndListsBecomeBlocksWithTheirText) {
  const std::string Dump = Build("<title>T</title><p>first para<ul><li>one<li>two</ul>");
  EXPECT_TRUE(results.Parsed);
  EXPECT_EQ(results.Title, u"T");
  EXPECT_NE(Dump.find("first para"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("TBlockLI"), std::string::npos) << Dump;
  EXPECT_LT(Dump.find("one"), Dump.find("two")) << Dump;
}

// A page of far more rules than its style budget holds keeps its first rules
// and no more entries than the budget pays for; the next page has a budget
// of its own.
TEST_F(BuilderLayoutTest, APageOfManyRulesKeepsItsFirstRulesWithinItsStyleBudget) {
  std::string Sheet;
  for (int I = 0; I < 100000; ++I) Sheet += ".c" + std::to_string(I) + "{color:red}";
  const int Defaults = root.Styles().Count();
  Build("<style>" + Sheet + "</style><p class=c0>first</p><p class=c99999>last</p>");
  const auto Has = [this](std::u16string_view Key) {
    bool Found = false;
    root.Styles().ForEachWithKey(Key, [&](const TProperties&) { Found = true; });
    return Found;
  };
  EXPECT_TRUE(Has(u".c0"));
  EXPECT_FALSE(Has(u".c99999"));
  EXPECT_LE(static_cast<std::int64_t>(root.Styles().Count() - Defaults),
            StyleBudget::kBytes / static_cast<std::int64_t>(sizeof(TProperties)));
  EXPECT_TRUE(root.Styles().Budget.Refused());

  NewPage();
  Build("<style>.late{color:red}</style><p class=late>late</p>");
  EXPECT_TRUE(Has(u".late"));
}

TEST_F(BuilderLayoutTest, PreformattedTextKeepsItsSpacesOneSectionPerLine) {
  const std::string Dump = Build("<pre>a    b\n  c\n\nd</pre>");
  std::size_t Sections = 0;
  for (std::size_t At = Dump.find("TPreFormated "); At != std::string::npos;
       At = Dump.find("TPreFormated ", At + 1))
    ++Sections;
  EXPECT_EQ(Sections, 4u) << Dump;
  EXPECT_NE(Dump.find("a    b"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("\"  c"), std::string::npos) << Dump;
}

// Preformatted lines stay whole and widen the page unless white-space lets them
// wrap.
TEST_F(BuilderLayoutTest, WhiteSpaceDecidesWhereLinesWrap) {
  std::string Words;
  for (int I = 0; I < 60; ++I) Words += "word ";
  struct Case {
    const char* Sheet;
    const char* Open;
    const char* Close;
    bool Wraps;
  };
  const Case Cases[] = {
      {"", "<pre>", "</pre>", false},
      {"pre { white-space: pre-wrap }", "<pre>", "</pre>", true},
      {"pre { white-space: pre-line }", "<pre>", "</pre>", true},
      {"pre { white-space: pre-wrap; white-space: -moz-pre-wrap }", "<pre>", "</pre>", true},
      {"div { white-space: pre-wrap } pre { white-space: inherit }", "<div><pre>", "</pre></div>",
       true},
      {"", "<div>", "</div>", true},
      {"div { white-space: nowrap }", "<div>", "</div>", false},
      {"span { white-space: nowrap }", "<div><span>", "</span></div>", false},
      {"div { white-space: nowrap } span { white-space: normal }", "<div><span>", "</span></div>",
       true},
      {"td { white-space: nowrap }", "<table><tr><td>", "</table>", false},
      {"div { white-space: pre }", "<div>", "</div>", false},
      {"div { white-space: pre-wrap }", "<div>", "</div>", true},
      {"div { white-space: pre-line }", "<div>", "</div>", true},
  };
  for (const Case& C : Cases) {
    root.Clear();
    const std::string Dump =
        Build(std::string("<style>") + C.Sheet + "</style>" + C.Open + Words + C.Close);
    EXPECT_EQ(scrollWidth <= 400, C.Wraps)
        << C.Sheet << C.Open << " is " << scrollWidth << " wide\n"
        << Dump;
  }
  // Wrapped preformatted text keeps its spaces and its line ends.
  root.Clear();
  const std::string Dump =
      Build("<style>pre { white-space: pre-wrap }</style><pre>a    b\n  " + Words + "</pre>");
  EXPECT_NE(Dump.find("a    b"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("\"  word word"), std::string::npos) << Dump;
}

// White-space on an element other than pre: pre and pre-wrap keep every blank
// and line end, pre-line keeps line ends but collapses blanks; normal and
// nowrap fold both into one space. Each kept line end starts a new line.
TEST_F(BuilderLayoutTest, WhiteSpaceKeepsBlanksAndLineEndsOnAnyElement) {
  struct Case {
    const char* Space;
    std::vector<std::string> Lines;
  };
  // In the dump "~" is a no-break space and "#8" the break that makes an empty line.
  const Case Cases[] = {
      {"normal", {"one two three four "}},
      {"nowrap", {"one two three four "}},
      {"pre", {"one~~~two ", "~~three ", "#8", "four "}},
      {"pre-wrap", {"one~~ two ", "~~three ", "#8", "four "}},
      {"pre-line", {"one two ", "three ", "#8", "four "}},
  };
  const auto LinesOf = [](const std::string& Dump) {
    std::vector<std::string> Lines;
    for (std::size_t At = Dump.find("line y="); At != std::string::npos;
         At = Dump.find("line y=", At + 1)) {
      const std::size_t Open = Dump.find('"', At);
      const std::size_t Close = Dump.find('"', Open + 1);
      Lines.push_back(Dump.substr(Open + 1, Close - Open - 1));
    }
    return Lines;
  };
  for (const Case& C : Cases) {
    root.Clear();
    const std::string Dump = Build(std::string("<div style='white-space: ") + C.Space +
                                   "'>one   two\n  three\n\nfour</div>");
    EXPECT_EQ(LinesOf(Dump), C.Lines) << C.Space << "\n" << Dump;
  }
  // Inside an element that keeps them, a span that does not folds them again.
  root.Clear();
  const std::string Mixed = Build(
      "<div style='white-space: pre'>a  b<span style='white-space: normal'> c\n  "
      "d</span>\ne</div>");
  EXPECT_EQ(LinesOf(Mixed), (std::vector<std::string>{"a~~b c d ", "e "})) << Mixed;
  // A paragraph's own white-space already holds for the text right after its start tag.
  root.Clear();
  const std::string Para = Build("<p style='white-space: pre-line'>a\nb<p>c\n  d");
  EXPECT_EQ(LinesOf(Para), (std::vector<std::string>{"a ", "b ", "c d "})) << Para;
}

// The modern reading measure: a body of limited width centred in the window.
TEST_F(BuilderLayoutTest, ABodyWithAMaxWidthAndAutoMarginsIsCentred) {
  struct Case {
    const char* Sheet;
    int Left, Width;
  };
  const Case Cases[] = {
      {"body { max-width: 200px; margin: 0 auto }", 100, 200},
      {"body { max-width: 200px; margin: 0 0 0 auto }", 200, 200},
      {"body { max-width: 200px; margin: 0 }", 0, 200},
      {"body { max-width: 90%; margin: 0 auto }", 20, 360},
      {"body { max-width: 900px; margin: 0 auto }", 0, 400},
  };
  for (const Case& C : Cases) {
    root.Clear();
    Build(std::string("<style>") + C.Sheet + "</style><body>text");
    const auto* Body = dynamic_cast<const TBlock*>(root[0]);
    ASSERT_NE(Body, nullptr);
    EXPECT_EQ(Body->ContentLeft, C.Left) << C.Sheet;
    EXPECT_EQ(Body->NewWidth, C.Width) << C.Sheet;
  }
}

// A fixed box stands where the visible area begins on the first screen, out
// of the flow: a navigation bar at the top whatever precedes it.
TEST_F(BuilderLayoutTest, FixedBoxesArePlacedOutOfTheFlowAtTheTopOfThePage) {
  const std::string Dump = Build(
      "<p>before</p><table style='position: fixed; top: 0; left: 0'><tr><td>nav</td></tr></table>"
      "<div style='position: fixed; top: 0; right: 0; width: 50px'>x</div><p>after</p>");
  EXPECT_NE(Dump.find("TTableBlock y=20 top=0 "), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("left=350 width=50"), std::string::npos) << Dump;
  // The paragraph after them follows the first one as if they were not there.
  EXPECT_NE(Dump.find("line y=34 h=20 base=50 x=0 w=400 \"after \""), std::string::npos) << Dump;
}

TEST_F(BuilderLayoutTest, RulesFieldsetsAndTheBodyAreTheirOwnBlocks) {
  const std::string Dump =
      Build("<fieldset><legend>Caption</legend>inside</fieldset><hr><page>after");
  EXPECT_NE(Dump.find("TBodyBlock"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("TFieldsetBlock"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("THRBlock"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("TPage"), std::string::npos) << Dump;
  // The legend's text goes to the fieldset's legend flow, not its content.
  EXPECT_EQ(Dump.find("Caption"), std::string::npos) << Dump;
  const auto* Body = dynamic_cast<const TBlock*>(root[0]);
  ASSERT_NE(Body, nullptr);
  const auto* Fieldset = dynamic_cast<const TFieldsetBlock*>((*Body->MyCell)[0]);
  ASSERT_NE(Fieldset, nullptr);
  ASSERT_EQ(Fieldset->FLegend->Count(), 1u);
  const auto* Legend = dynamic_cast<const TSection*>((*Fieldset->FLegend)[0]);
  ASSERT_NE(Legend, nullptr);
  EXPECT_EQ(Legend->BuffS, u"Caption ");
}

TEST_F(BuilderLayoutTest, ScriptTextIsNotPageText) {
  const std::string Dump = Build("shown<script>hidden()</script>");
  EXPECT_NE(Dump.find("shown"), std::string::npos);
  EXPECT_EQ(Dump.find("hidden"), std::string::npos) << Dump;
}

TEST_F(BuilderLayoutTest, LinksAndAnchorsReachTheRootsLists) {
  Build(R"(<a name="top">x</a> see <a href="p.html#s">the page</a>)");
  ASSERT_FALSE(root.LinkList.empty());
  EXPECT_NE(root.IDNameList.Find(u"TOP"), nullptr);
}

// The link list holds each link run that stays in the page, in page order, and only
// those: runs dropped as a paragraph closes (the run after a link at its end, an empty
// link, white space after a link) leave it, and every listed run is still in its section.
TEST_F(BuilderLayoutTest, TheLinkListKeepsTheRunsThatStay) {
  struct Case {
    const char* Html;
    std::vector<std::u16string> Urls;
  };
  const Case Cases[] = {
      {R"(<p>one <a href="1">a</a></p><p>two <a href="2">b</a></p>)", {u"1", u"2"}},
      {R"(<p>empty <a href="1"></a></p><p><a href="2">only</a></p>)", {u"2"}},
      {R"(<p>two <a href="1">a</a> at <a href="2">b</a> </p>)", {u"1", u"2"}},
      {R"(<p><a href="1">outer <b>bold <i>it</i></b></a></p>)", {u"1", u"1", u"1"}},
      {R"(<table><tr><td>c <a href="1">a</a><td><a href="2">b</a></table><p>x <a href="3">c</a>)",
       {u"1", u"2", u"3"}},
      {R"(<ul><li>i <a href="1">a</a><li><a href="2">b</a> tail</ul>)", {u"1", u"2"}},
      {R"(<p>open <a href="1">a<p>next <a href="2">b</a></p>)", {u"1", u"1", u"2"}},
  };
  for (const Case& C : Cases) {
    root.Clear();
    Build(C.Html);
    std::vector<std::u16string> Urls;
    for (TFontObj* Run : root.LinkList) {
      Urls.push_back(Run->UrlTarget.URL);
      ASSERT_NE(Run->Section, nullptr) << C.Html;
      bool InSection = false;
      for (TFontObj* Own : Run->Section->Fonts) InSection = InSection || Own == Run;
      EXPECT_TRUE(InSection) << C.Html;
      EXPECT_EQ(Run->Listed, 1) << C.Html;
    }
    EXPECT_EQ(Urls, C.Urls) << C.Html;
  }
}

// A character can reach a section before any text of the page does (a list
// item's marker space, a line break); the page goes on after it.
TEST_F(BuilderLayoutTest, APageThatStartsWithACharacterKeepsItsContent) {
  for (const char* Html : {"<ul><li><hr>after</ul>", "<br>after", "<ul><li></ul>after"}) {
    root.Clear();
    const std::string Dump = Build(Html);
    EXPECT_NE(Dump.find("after"), std::string::npos) << Html << "\n" << Dump;
  }
}

// ":first-child" picks the first element of its parent, text before it or not.
TEST_F(BuilderLayoutTest, FirstChildRulesApplyToTheFirstElementOfItsParent) {
  const std::string Dump = Build(
      "<style>div > :first-child { margin-left: 50px } p.x:first-child { margin-right: 7px }"
      " dd > *:first-child { margin-top: 3px } dd { padding-top: 1px }</style>"
      "<div>text<p class=x>a</p><p class=x>b</p></div><dl><dd><p>c</p><p>d</p></dl>");
  const auto MarginsOf = [&Dump](const char* Text) {
    const std::size_t Line = Dump.find(std::string("\"") + Text + " \"");
    const std::size_t Block = Dump.rfind("TBlock ", Line);
    const std::size_t At = Dump.find("margin=", Block);
    return Dump.substr(At, Dump.find(' ', At) - At);
  };
  EXPECT_EQ(MarginsOf("a"), "margin=14,7,0,50") << Dump;
  EXPECT_EQ(MarginsOf("b"), "margin=14,0,0,0") << Dump;
  EXPECT_EQ(MarginsOf("c"), "margin=3,0,0,0") << Dump;
  EXPECT_EQ(MarginsOf("d"), "margin=14,0,0,0") << Dump;
}

// Inside a link, an element with several classes takes a relative font size
// once, as it does outside links.
TEST_F(BuilderLayoutTest, RelativeSizesInLinksDoNotCompoundOverClasses) {
  const auto LineOf = [this](const std::string& Html) {
    root.Clear();
    const std::string Dump = Build("<style>code { font-size: 50% }</style>" + Html);
    const std::size_t At = Dump.find("line y=");
    return At == std::string::npos ? std::string() : Dump.substr(At, Dump.find(" x=", At) - At);
  };
  const std::string Plain = LineOf("<code>x</code>");
  EXPECT_EQ(LineOf("<a href='l.html'><code>x</code></a>"), Plain);
  EXPECT_EQ(LineOf("<a href='l.html'><code class='one two three'>x</code></a>"), Plain);
  EXPECT_EQ(LineOf("<a href='l.html'><code class='one two'><span>x</span></code></a>"), Plain);
}

TEST_F(BuilderLayoutTest, ABodyWithAnIdIsReplacedWithoutLeavingItsIdBehind) {
  Build("<body id=first><body id=second bgcolor=red>text");
  // The first body block is gone; its id names the top of the page instead.
  const TIDObject* First = root.IDNameList.Find(u"first");
  ASSERT_NE(First, nullptr);
  EXPECT_GE(First->GetYPosition(), 0);
  EXPECT_NE(root.IDNameList.Find(u"second"), nullptr);
}

TEST_F(BuilderLayoutTest, PlainTextDocuments) {
  const std::string Dump = Build("one  line\n<b>two</b>", true);
  EXPECT_NE(Dump.find("one  line"), std::string::npos) << Dump;
  EXPECT_NE(Dump.find("<b>two</b>"), std::string::npos) << Dump;
}

// The text of every line layout made, in document order.
std::string LaidOutText(const std::string& Dump) {
  std::string Text;
  for (std::size_t At = Dump.find("line y="); At != std::string::npos;
       At = Dump.find("line y=", At + 1)) {
    const std::size_t Quote = Dump.find('"', At);
    Text += Dump.substr(Quote, Dump.find('\n', Quote) - Quote);
  }
  return Text;
}

// How deep the deepest block of the dump lies (the body is 1).
int DeepestBlock(const std::string& Dump) {
  int Deepest = 0;
  std::size_t Start = 0;
  while (Start < Dump.size()) {
    const std::size_t End = std::min(Dump.find('\n', Start), Dump.size());
    const std::size_t Name = Dump.find_first_not_of(' ', Start);
    if (Name < End && Dump.compare(Name, 1, "T") == 0 &&
        Dump.find("Block", Name) < Dump.find(' ', Name))
      Deepest = std::max(Deepest, static_cast<int>(Name - Start) / 2);
    Start = End + 1;
  }
  return Deepest;
}

// Content nested past every nesting bound still shows: it is laid out in the
// deepest element the builder opened, and what comes after it follows. Blocks
// nest as deep as layout walks them and no deeper.
TEST_F(BuilderLayoutTest, ContentNestedPastTheBoundsShowsInTheDeepestElement) {
  struct Kind {
    const char* Name;
    const char* Open;
    const char* Close;
  };
  const Kind Kinds[] = {
      {"divs", "<div>", "</div>"},
      {"spans", "<span>", "</span>"},
      {"inline blocks", "<span style='display:inline-block'>", "</span>"},
      {"lists", "<ul><li>", "</li></ul>"},
      {"ordered lists", "<ol><li>", "</ol>"},
      {"definitions", "<dl><dd>", "</dl>"},
      {"tables", "<table><tr><td>", "</td></tr></table>"},
      {"captions", "<table><caption>", "</caption></table>"},
      {"cells with divisions", "<table><tr><td><div>", "</div></td></tr></table>"},
      {"blockquotes", "<blockquote>", "</blockquote>"},
      {"forms", "<form>", "</form>"},
  };
  // Innermost elements that make a block of their own, for the flow at the bound.
  const char* const Innermost[] = {"deep",
                                   "<p>deep</p>",
                                   "<h2>deep</h2>",
                                   "<pre>deep</pre>",
                                   "<ul><li>deep</ul>",
                                   "<table><tr><td>deep</table>",
                                   "<span style='float:left'>deep</span>",
                                   "<pre><p>deep</pre>"};
  for (const Kind& K : Kinds) {
    for (const int Depth : {1, 99, 100, 101, 198, 199, 200, 201, 450}) {
      for (const char* Inner : Innermost) {
        std::string Html;
        for (int I = 0; I < Depth; ++I) Html += K.Open;
        Html += Inner;
        for (int I = 0; I < Depth; ++I) Html += K.Close;
        NewPage();
        // Without indents, so that the depth and not the width decides.
        const std::string Text = LaidOutText(
            Build("<style>ul, ol, dl, dd, li, blockquote { margin: 0; padding: 0 }</style>" + Html +
                  "<p>after</p>"));
        const std::size_t Deep = Text.find("deep");
        EXPECT_NE(Deep, std::string::npos) << K.Name << " " << Depth << " " << Inner;
        EXPECT_GT(Text.find("after"), Deep) << K.Name << " " << Depth << " " << Inner;
      }
    }
  }
  // Divisions keep their blocks down to the bound, and no further.
  for (const int Depth : {198, 199, 450}) {
    std::string Html;
    for (int I = 0; I < Depth; ++I) Html += "<div>";
    NewPage();
    EXPECT_EQ(DeepestBlock(Build(Html + "deep")), std::min(Depth + 1, kMaxBlockNesting)) << Depth;
  }
}

TEST_F(BuilderLayoutTest, ClosedMapsJoinTheRootAndAnswerForTheirAreas) {
  Build(
      "<map name='Nav'><area href='a.html' title='A' coords='0,0,9,9'>"
      "<area shape='circle' href='b.html' target='side' coords='50,50,5'></map>"
      "<map name='broken'><area href='c.html' coords='0,0,1,1'><b><i><u>text");
  ASSERT_EQ(root.MapList.size(), 1u);
  const TMapItem* Nav = root.FindMap(u"NAV");
  ASSERT_NE(Nav, nullptr);
  EXPECT_EQ(root.FindMap(u"BROKEN"), nullptr);
  TUrlTarget Hit;
  std::u16string Title;
  ASSERT_TRUE(Nav->GetURL(52, 48, Hit, Title));
  EXPECT_EQ(Hit.URL, u"b.html");
  EXPECT_EQ(Hit.Target, u"side");
  ASSERT_TRUE(Nav->GetURL(9, 9, Hit, Title));
  EXPECT_EQ(Title, u"A");
  EXPECT_FALSE(Nav->GetURL(30, 30, Hit, Title));

  root.Clear();
  EXPECT_TRUE(root.MapList.empty());
}

}  // namespace
}  // namespace norlo::test
