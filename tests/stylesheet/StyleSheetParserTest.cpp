/*
 * Runs sheets, style attributes and the conditions of @media and @supports through their readers
 * and compares what comes out with fixed expectations. Sheets are read into a list that writes
 * each declaration to a text log instead of storing it, so selectors, values and order are
 * compared as one string. Two tables hold the selector and shorthand cases, one row to a test.
 * Later tests follow the character a style element hands back to the lexer, then the budget and
 * the cap, which bound how much is stored and how much is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/core/TAttributeList.h"
#include "html/reader/THtmlLexer.h"
#include "html/styles/MediaQuery.h"
#include "html/styles/PropIndices.h"
#include "html/styles/SheetRule.h"
#include "html/styles/StyleAttributeParser.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/StyleSheetParser.h"
#include "html/styles/SupportsCondition.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TProperties.h"
#include "platform/CodePages.h"

namespace norlo {
namespace {

// Each UTF-16 unit outside ASCII becomes one question mark, so a surrogate pair shows as two.
// Texts that differ only in such characters look the same in a log.
std::string Narrow(std::u16string_view Text) {
  std::string Out;
  for (char16_t C : Text) Out += C < 0x80 ? static_cast<char>(C) : '?';
  return Out;
}

// Records every rule declaration instead of storing it; an important one
// with a "!" after its value.
class RecordingStyles : public THtmlStyleList {
 public:
  // Entries have the form selector|name|value and are joined by "; ". Repeats and order are kept,
  // so a declaration read twice or out of turn fails the comparison.
  std::string Log;
  // The base version is not called, so nothing logged here enters the list's own rules. The budget
  // is not charged here either; that happens once for the whole rule in AddRule.
  void AddModifyProp(const std::u16string& Selector, const std::u16string& Prop,
                     const std::u16string& Value) override {
    if (!Log.empty()) Log += "; ";
    Log += Narrow(Selector) + "|" + Narrow(Prop) + "|" + Narrow(Value);
  }
  // Offered to the budget as the list offers it.
  bool AddRule(const SheetRule& Rule) override {
    // A rule over its limit that would fill no slot is passed over as if it had been taken: true
    // lets reading go on and nothing is charged. This has to come before Take, which would refuse
    // the rule for its cost and end the page's styles over something that stores nothing.
    if (Rule.OverLimit() && !Rule.StoresSlots()) return true;
    // The whole rule is paid for before its first entry is logged, so a refused rule leaves no
    // part of itself behind.
    if (!Budget.Take(Rule.Cost())) return false;
    // Declarations are the outer loop: "p, q { a: 1; b: 2 }" logs a for p and for q before b for
    // either. A new expectation with several of both has to follow that order.
    for (const SheetRule::Declaration& D : Rule.Declarations())
      for (const std::u16string& Key : Rule.Selectors())
        AddModifyProp(Key, D.Name, D.Value + (D.Important ? u"!" : u""));
    return true;
  }
};

// A sheet given as a string, read the way linked sheets are.
struct SheetText {
  std::u16string Text;
  std::size_t Pos = 0;
  // At the end of the text both calls return the zero character however often they are asked, and
  // Pos stays at Text.size(). A test can therefore take the unread rest with substr(Pos) even
  // after the reader has run out.
  char16_t Next() { return Pos < Text.size() ? Text[Pos++] : u'\0'; }
  char16_t Peek() const { return Pos < Text.size() ? Text[Pos] : u'\0'; }
};

// Each call starts from a fresh list, so contextual keys count from 10 again and no budget is
// carried over from an earlier sheet.
std::string ParseLinked(const std::u16string& Sheet, const std::u16string& BasePath = u"") {
  RecordingStyles Styles;
  StyleSheetParser::ParseLinkedSheet(Styles, Sheet, BasePath);
  return Styles.Log;
}

// @media lists against a viewer 800 px wide with 16 px "em"s; the older reading (apply
// when "screen" is named) for lists without width features or when no width is known.
TEST(MediaQueries, WidthFeaturesAgainstTheViewer) {
  const MediaEnvironment Wide{800, 16};
  // Ems are multiplied by 16: 60em is 960 pixels and too wide a minimum, 50em is exactly 800 and
  // holds because bounds are inclusive. A "not" turns round the whole query, so "not screen and
  // (max-width: 600px)" is true at 800. One unanswerable feature, such as orientation, fails its
  // query, while a comma needs only one side to hold. Plain "all" fails under the older reading,
  // but "all and (max-width: 1000px)" has a width to compare and passes.
  const std::pair<std::u16string_view, bool> Cases[] = {
      {u" screen", true},
      {u" print", false},
      {u" all", false},
      {u" screen and (max-width: 875px)", true},
      {u" screen and (max-width:600px)", false},
      {u" (min-width: 768px)", true},
      {u" (min-width: 800px) and (max-width: 800px)", true},
      {u" (min-width: 60em)", false},
      {u" (max-width: 50em)", true},
      {u" only screen and (min-width: 40em)", true},
      {u" print and (min-width: 100px)", false},
      {u" not screen and (max-width: 600px)", true},
      {u" (max-width: 600px), (min-width: 700px)", true},
      {u" (orientation: landscape) and (min-width: 100px)", false},
      {u" (max-width: 600px", false},
      {u" all and (max-width: 1000px)", true},
  };
  for (const auto& [Query, Applies] : Cases)
    EXPECT_EQ(MediaRulesApply(Query, Wide), Applies) << Narrow(Query);
  // Width 0 means that no width is known. The two queries then differ only in naming "screen", and
  // that alone decides: the 600-pixel bound is not compared with anything.
  const MediaEnvironment Unknown{0, 16};
  EXPECT_FALSE(MediaRulesApply(u" (max-width: 600px)", Unknown));
  EXPECT_TRUE(MediaRulesApply(u" screen and (max-width: 600px)", Unknown));
}

TEST(MediaQueries, RulesOfAMatchingWidthBlockAreRead) {
  RecordingStyles Styles;
  Styles.MediaWidth = 800;
  StyleSheetParser::ParseLinkedSheet(Styles,
                                     u"@media (max-width: 600px) { p { x: 1 } } "
                                     u"@media (min-width: 600px) { q { y: 2 } } r { z: 3 }",
                                     u"");
  // The first block asks for at most 600 pixels and is skipped with its rule; the second applies,
  // and r, which stands in no block, is read in either case.
  EXPECT_EQ(Styles.Log, "q|y|2; r|z|3");
}

// An em in a query is the pixel size of the viewer's default font: 13 pixels
// for 10 points, so 60em is 780 pixels, narrower than an 800-pixel viewer.
TEST(MediaQueries, AnEmIsTheDefaultFontsPixelSize) {
  RecordingStyles Styles;
  Styles.MediaWidth = 800;
  // At 13 pixels 62em is 806, just past the viewer, so the third block stays out. With 16-pixel
  // ems 60em would be 960 and the first block would apply in place of the second.
  Styles.FontSizes.DefaultPointSize = 10;
  StyleSheetParser::ParseLinkedSheet(Styles,
                                     u"@media (max-width: 60em) { p { x: 1 } } "
                                     u"@media (min-width: 60em) { q { y: 2 } } "
                                     u"@media (min-width: 62em) { r { z: 3 } }",
                                     u"");
  EXPECT_EQ(Styles.Log, "q|y|2");
}

TEST(MediaQueries, ColourSchemeFromTheViewersTheme) {
  const MediaEnvironment Light{800, 16, false};
  const MediaEnvironment Dark{800, 16, true};
  const MediaEnvironment LightNoWidth{0, 16, false};
  struct Case {
    std::u16string_view Query;
    bool InLight, InDark;
  };
  // A matching scheme does not rescue a query that fails elsewhere: "print" stays false in both
  // themes. An unknown scheme name fails in both as well, and "not all and" turns round the answer
  // of the whole query, which makes the dark one true in the light theme.
  const Case Cases[] = {
      {u" (prefers-color-scheme: light)", true, false},
      {u" (prefers-color-scheme:dark)", false, true},
      {u" screen and (prefers-color-scheme: dark)", false, true},
      {u" not all and (prefers-color-scheme: dark)", true, false},
      {u" (prefers-color-scheme: dark) and (min-width: 100px)", false, true},
      {u" print and (prefers-color-scheme: light)", false, false},
      {u" (prefers-color-scheme: blue)", false, false},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(MediaRulesApply(C.Query, Light), C.InLight) << Narrow(C.Query);
    EXPECT_EQ(MediaRulesApply(C.Query, Dark), C.InDark) << Narrow(C.Query);
  }
  // With no width known the scheme is still answered.
  EXPECT_FALSE(MediaRulesApply(u" screen and (prefers-color-scheme: dark)", LightNoWidth));
  // This query does not name "screen", so the older reading would refuse it. It holds because the
  // scheme is answered from the theme even at width 0.
  EXPECT_TRUE(MediaRulesApply(u" (prefers-color-scheme: light)", LightNoWidth));
}

TEST(SupportsConditions, AnsweredByWhatTheEngineStoresAndDraws) {
  // The combinations are built from one condition that holds, "color: red", and one that does not,
  // "display: ruby". Text that is malformed, unclosed, empty or followed by anything more is false
  // rather than partly believed, and so is a mix of "and" and "or" at one level, even where each
  // operand would hold.
  const std::pair<std::u16string_view, bool> Cases[] = {
      {u" (color: red)", true},
      {u"(margin: 0 auto)", true},
      {u" (display: block)", true},
      {u" (display: flex)", true},
      {u" (display: grid)", true},
      {u" (display: ruby)", false},
      {u" (frobnicate: 1)", false},
      {u" (color:)", false},
      {u" not (display: ruby)", true},
      {u" not (color: red)", false},
      {u" (color: red) and (display: inline-block)", true},
      {u" (color: red) and (display: ruby)", false},
      {u" (display: ruby) or (display: block)", true},
      {u" (display: ruby) or (display: flex)", true},
      {u" ((display: ruby) or (color: red)) and (not (display: flex))", false},
      {u" ((display: ruby) or (color: red)) and (not (display: ruby))", true},
      {u" (color: red) and (width: 1px) or (height: 1px)", false},  // mixed without parentheses
      {u" selector(:is(a))", false},
      {u" (color: red", false},
      {u" color: red", false},
      {u" (color: red) junk", false},
      {u"", false},
  };
  for (const auto& [Condition, Holds] : Cases)
    EXPECT_EQ(SupportsConditionHolds(Condition), Holds) << Narrow(Condition);
  // Parentheses deeper than the bound fail rather than recurse without end.
  std::u16string Deep;
  for (int I = 0; I < 100000; ++I) Deep += u"(";
  Deep += u"color: red";
  for (int I = 0; I < 100000; ++I) Deep += u")";
  EXPECT_FALSE(SupportsConditionHolds(Deep));
  // Three levels lie within the bound, so it is the depth that fails the condition above and not
  // the repeated parentheses.
  EXPECT_TRUE(SupportsConditionHolds(u"(((color: red)))"));
}

// Conditional blocks inside conditional blocks, against an 800-pixel viewer: an applied
// block reads its own at-rules as blocks, a skipped one skips them whole, and every rule
// after either is read.
TEST(ConditionalBlocks, NestedBlocksKeepTheRulesAfterThem) {
  struct Case {
    const char* Name;
    std::u16string Sheet;
    std::string Rules;
  };
  // Rules are logged in the order they stand in the sheet, and layers do not change that: with
  // "@layer base, theme" first, the theme rule still comes before the base rule because its block
  // is written first. The end of the text closes whatever blocks are open, so the p rule of the
  // unclosed case is kept. A skipped block takes its nested blocks with it even when those would
  // apply, as "screen" inside "print" shows.
  const Case Cases[] = {
      {"MediaInMedia",
       u"@media screen { @media (min-width: 600px) { p { x: 1 } } q { y: 2 } } r { z: 3 }",
       "p|x|1; q|y|2; r|z|3"},
      {"SkippedMediaInMedia",
       u"@media screen { @media (max-width: 600px) { p { x: 1 } } q { y: 2 } } r { z: 3 }",
       "q|y|2; r|z|3"},
      {"PrintInScreen", u"@media screen { @media print { p { x: 1 } } } r { z: 3 }", "r|z|3"},
      {"ScreenInPrint", u"@media print { @media screen { p { x: 1 } } q { y: 2 } } r { z: 3 }",
       "r|z|3"},
      {"Supports",
       u"@supports (display: block) { p { x: 1 } } @supports (display: ruby) { q { y: 2 } } r { z: "
       u"3 }",
       "p|x|1; r|z|3"},
      {"SupportsNot", u"@supports not (display: ruby) { p { x: 1 } }", "p|x|1"},
      {"MediaInSupports",
       u"@supports (color: red) { @media (min-width: 1000px) { p { x: 1 } } q { y: 2 } }", "q|y|2"},
      {"LayersInOrder",
       u"@layer base, theme; @layer theme { p { x: 1 } } @layer base { p { x: 2 } } q { y: 3 }",
       "p|x|1; p|x|2; q|y|3"},
      {"AnonymousLayer", u"@layer { p { x: 1 } } q { y: 2 }", "p|x|1; q|y|2"},
      {"FontFaceSkipped",
       u"@font-face { font-family: a; src: url(a.woff2) format('woff2') } p { x: 1 } "
       u"@media screen { @font-face { font-family: b } q { y: 2 } } r { z: 3 }",
       "p|x|1; q|y|2; r|z|3"},
      {"ImportInsideABlockIgnored", u"@media screen { @import 'a.css'; p { x: 1 } }", "p|x|1"},
      {"UnclosedNestedBlock", u"@media screen { @media screen { p { x: 1 }", "p|x|1"},
  };
  for (const Case& C : Cases) {
    RecordingStyles Styles;
    Styles.MediaWidth = 800;
    // No row may reach the importer, since an @import inside a block is ignored, and a call would
    // be reported by FAIL. That macro returns from the function it stands in, which is why the
    // lambda has to return void.
    StyleSheetParser::ParseLinkedSheet(
        Styles, C.Sheet, u"", [](const std::u16string&, const std::u16string&) { FAIL(); });
    EXPECT_EQ(Styles.Log, C.Rules) << C.Name;
  }
}

// Blocks nested past the bound are skipped whole, and reading goes on after them.
TEST(ConditionalBlocks, DeepNestingIsSkippedNotRecursed) {
  // Opening and closing braces match, 50000 of each, so q stands outside all the blocks. The p
  // rule lies at the very bottom and goes with the skipped part, although each of the conditions
  // around it applies.
  std::u16string Sheet;
  for (int I = 0; I < 50000; ++I) Sheet += u"@media screen { ";
  Sheet += u"p { x: 1 }";
  for (int I = 0; I < 50000; ++I) Sheet += u" }";
  Sheet += u" q { y: 2 }";
  RecordingStyles Styles;
  StyleSheetParser::ParseLinkedSheet(Styles, Sheet, u"");
  EXPECT_EQ(Styles.Log, "q|y|2");
}

TEST(SheetImports, ImportsReachTheImporterWithTheirMedia) {
  RecordingStyles Styles;
  Styles.MediaWidth = 800;
  std::vector<std::string> Imported;
  // The importer gets the address and the base path apart and joins them itself. Of the six
  // imports three arrive: print.css is for another medium, narrow.css wants at most 500 pixels on
  // an 800-pixel viewer, and "nothing" is neither quoted nor inside url(). The refused ones do not
  // disturb the p rule after them.
  StyleSheetParser::ParseLinkedSheet(
      Styles,
      u"@import url('basic.css'); @import \"pygments.css\"; @import url(print.css) print; "
      u"@import 'narrow.css' screen and (max-width: 500px); @import 'wide.css' (min-width: 500px); "
      u"@import nothing; p { x: 1 }",
      u"/docs/_static/", [&](const std::u16string& Href, const std::u16string& Base) {
        Imported.push_back(Narrow(Base + Href));
      });
  const std::vector<std::string> Expected{"/docs/_static/basic.css", "/docs/_static/pygments.css",
                                          "/docs/_static/wide.css"};
  EXPECT_EQ(Imported, Expected);
  EXPECT_EQ(Styles.Log, "p|x|1");
}

// Name ends up in the name of a test, so it has to be unique in its table and made of letters,
// digits and underscores only.
struct SheetCase {
  const char* Name;
  std::u16string Sheet;
  std::string Rules;
};

class SheetTable : public ::testing::TestWithParam<SheetCase> {};

// In a contextual key the subject comes first and the rest runs outward from it. "div ul > li"
// becomes "li 210ul> div ": subject li, 2 for the two compounds around it, sequence number 10,
// then ul with its ">" and last div. A second such selector in the sheet gets 11. Keys that open
// with a brace belong to selectors kept in parts and carry the subject and the sequence number
// only, as in "{p 10".
TEST_P(SheetTable, RulesStored) {
  EXPECT_EQ(ParseLinked(GetParam().Sheet), GetParam().Rules);
}

// Contextual keys take sequence numbers from 10 on.
const SheetCase kSheetCases[] = {
    // Selectors to keys.
    {"Group", u"p, h1 { color: red }", "p|color|red; h1|color|red"},
    {"ClassesSorted", u"P.B.A { x: 1 }", "p.a.b|x|1"},
    {"DuplicateClassDropped", u"p.b.a.b { x: 1 }", "p.a.b|x|1"},
    {"IdAndPseudo", u"a#top:hover { x: 1 }", "a#top:hover|x|1"},
    {"PseudoBeforeId", u"a:hover#top { x: 1 }", "a#top:hover|x|1"},
    {"SingleComponentKeptAsWritten", u"a:visited { x: 1 }", "a:visited|x|1"},
    {"Descendant", u"div p { x: 1 }", "p 110div |x|1"},
    // A lone "*" between compounds is an element of its own: kept in parts.
    {"UniversalBetweenCompounds", u"div * p { x: 1 } * p, * > p { y: 2 }",
     "{p 10|x|1; p|y|2; p|y|2"},
    {"UniversalClass", u"*.note { x: 1 }", ".note|x|1"},
    {"Child", u"ul > li { x: 1 } ol>li { y: 2 }", "li 110ul> |x|1; li 111ol> |y|2"},
    {"ChildAndDescendant", u"div ul > li { x: 1 }", "li 210ul> div |x|1"},
    {"OrderedContextualParts", u"div.b.a p#i.c { x: 1 }", "p.c#i 110div.a.b |x|1"},
    // Selectors the keys cannot hold are kept in parts under keys of their own;
    // those the engine cannot match (a bad argument, a pseudo element, an
    // unknown pseudo class) are dropped from their list.
    {"SelectorsInPartsAndUnmatchableOnes",
     u"a[href] { color: red } div[class*=\"x,y\"], p { x: 1 } p:not(.a, .b), li:nth-child(2, 3), q "
     u"{ y: 2 } p::before, p:focus-within, #x:last-child, b { z: 3 }",
     "{a 10|color|red; {div 11|x|1; p|x|1; {p 12|y|2; q|y|2; {#x 13|z|3; b|z|3"},
    // A name that escapes a control character is no name.
    {"EscapedControlCharacterInAName", u"p.a\\\x01[title], q { x: 1 }", "q|x|1"},
    {"Siblings", u"h1 + p { x: 1 } div h1+p.b { y: 2 } h1 ~ p.b.a { z: 3 }",
     "p 110h1+ |x|1; p.b 211h1+ div |y|2; p.a.b 112h1~ |z|3"},
    {"UniversalSubjectKept", u"h3 + * { x: 1 } div > * { y: 2 }", "* 110h3+ |x|1; * 111div> |y|2"},
    {"SiblingAtTheEdgesDropped", u"+ p ~ { x: 1 }", "p|x|1"},
    {"GreaterThanAtTheEdgesDropped", u"> p > { x: 1 }", "p|x|1"},
    // At-rules.
    {"MediaPrintSkipped", u"@media print { p { color: red } } q { x: 1 }", "q|x|1"},
    {"MediaScreenApplied", u"@media screen, print { p { color: red } h1 { x: 1 } } q { y: 2 }",
     "p|color|red; h1|x|1; q|y|2"},
    {"MediaAllSkipped", u"@media all { p { x: 1 } } @page { margin: 1in } @font-face { a: b }", ""},
    {"ImportAndCharsetLoadNothing", u"@import url(x.css); @charset \"utf-8\"; p { x: 1 }", "p|x|1"},
    {"NestedBracesSkipped", u"@media print { a { b { c } } } p { x: 1 }", "p|x|1"},
    // Comments and stray characters.
    {"CommentInsideAName", u"p { col/**/or: red }", "p|color|red"},
    {"CommentsEverywhere", u"/* a */ p /* b */ { /* c */ color /* d */ : red /* e */ ; }",
     "p|color|red"},
    {"SlashStarSlashDoesNotClose", u"/*/ p { x: 1 } */ q { y: 2 }", "q|y|2"},
    {"UnterminatedComment", u"p { x: 1 } /* q { y: 2 }", "p|x|1"},
    {"StraySemicolonCostsTheNextSelector", u"p { color: red }; div { color: blue }",
     "p|color|red; |color|blue"},
    {"UnderscoreHackReadAsName", u"p { _height: 1px }", "p|height|1px"},
    {"ImportantSetApart", u"p { color: red !important; margin: 1px ! IMPORTANT; x: a!b }",
     "p|color|red!; p|margin-top|1px!; p|margin-right|1px!; p|margin-bottom|1px!; "
     "p|margin-left|1px!; p|x|a!b"},
    // Custom properties and what uses them keep their case and wait unexpanded.
    {"CustomPropertyKeptAsWritten", u"P { --Main_Color: Red Url(A.gif) }",
     "p|--Main_Color|Red Url(A.gif)"},
    {"VarValueKeptAsWritten", u"p { margin: VAR(--M) 0 !important; Color: var(--C, Red) }",
     "p|margin|VAR(--M) 0!; p|color|var(--C, Red)"},
    {"ValueEndsAtSemicolonInQuotes", u"p { font-family: \"a;b\"; x: 1 }",
     "p|font-family|\"a; p|x|1"},
    {"EqualsForColon", u"p { color = red }", "p|color|red"},
    {"ValuesLowerCased", u"P { COLOR: RED; Background-Image: URL(A.GIF) }",
     "p|color|red; p|background-image|url(a.gif)"},
    {"QuotesStripped", u"p { font-family: 'arial' }", "p|font-family|arial"},
    {"NameWithoutValue", u"p { color; x: 1 }", "p|x|1"},
    {"MissingClosingBrace", u"p { x: 1", "p|x|1"},
    {"CommentWrapper", u"<!--\np { x: 1 }\n-->", "p|x|1"},
    {"LineBreaksAndTabsAreBlanks", u"p\r\n{\tx:\n1\r}\rq\n{y:2}", "p|x|1; q|y|2"},
    {"MarkupInLinkedSheetSkipped", u"p { x: 1 } <junk q { y: 2 }", "p|x|1; q|y|2"},
    {"NonAsciiBetweenDeclarations", u"p { x: 1; \u00E9\u00E9 y: 2 }", "p|x|1; p|y|2"},
};

// The row's name becomes the last part of the test's name, as in
// StyleSheet/SheetTable.RulesStored/Group, so one row can be run alone with a filter.
INSTANTIATE_TEST_SUITE_P(StyleSheet, SheetTable, ::testing::ValuesIn(kSheetCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

struct ShorthandCase {
  const char* Name;
  std::u16string Declaration;
  std::string Longhands;
};

class ShorthandTable : public ::testing::TestWithParam<ShorthandCase> {};

// The callback gets one call for each longhand, and the log keeps their order. For font the parts
// that were written come first, as they are found, and those left out are reset after them: "bold
// 12px/1.5" with a family ends in font-style=normal and font-variant=normal.
TEST_P(ShorthandTable, Expansion) {
  std::string Log;
  StyleSheetParser::ReadStyleAttribute(
      GetParam().Declaration, [&](const std::u16string& Name, const std::u16string& Value) {
        if (!Log.empty()) Log += "; ";
        Log += Narrow(Name) + "=" + Narrow(Value);
      });
  EXPECT_EQ(Log, GetParam().Longhands);
}

// Box values fill top, right, bottom and left, and a missing side copies the one opposite: "1px
// 2px 3px" gives left the 2px of right. In background the url() is logged first wherever it
// stands, and words not recognised as anything else are a position, of which the last two are
// kept: "left center bottom" gives "center bottom " with a blank after each word. A plain border
// sets four widths but a single border-style and border-color, whereas border-top names its own
// side for each part.
const ShorthandCase kShorthandCases[] = {
    // Logical names onto the sides of a left-to-right, top-to-bottom page.
    {"PaddingInlineStart", u"padding-inline-start: 1em", "padding-left=1em"},
    {"MarginBlockTwo", u"margin-block: 2px 3px", "margin-top=2px; margin-bottom=3px"},
    {"MarginInlineOne", u"margin-inline: auto", "margin-left=auto; margin-right=auto"},
    {"InsetLikeMargin", u"inset: 0 1px", "top=0; right=1px; bottom=0; left=1px"},
    {"InsetBlockEnd", u"inset-block-end: 5%", "bottom=5%"},
    {"MaxInlineSize", u"max-inline-size: 40rem", "max-width=40rem"},
    {"LogicalWithoutValue", u"margin-block: ; padding-block-start:", ""},
    {"MarginOne", u"margin: 1px",
     "margin-top=1px; margin-right=1px; margin-bottom=1px; margin-left=1px"},
    {"MarginTwo", u"margin: 1px 2px",
     "margin-top=1px; margin-right=2px; margin-bottom=1px; margin-left=2px"},
    {"MarginThree", u"margin: 1px 2px 3px",
     "margin-top=1px; margin-right=2px; margin-bottom=3px; margin-left=2px"},
    {"MarginFiveIgnoresTheFifth", u"margin: 1px  2px 3px 4px 5px",
     "margin-top=1px; margin-right=2px; margin-bottom=3px; margin-left=4px"},
    {"MarginEmpty", u"margin: ; padding:0",
     "padding-top=0; padding-right=0; padding-bottom=0; padding-left=0"},
    {"BorderWidthBox", u"border-width: thin thick",
     "border-top-width=thin; border-right-width=thick; border-bottom-width=thin; "
     "border-left-width=thick"},
    {"BorderColorBox", u"border-color: red",
     "border-top-color=red; border-right-color=red; border-bottom-color=red; "
     "border-left-color=red"},
    {"BorderStyleBox", u"border-style: solid none",
     "border-top-style=solid; border-right-style=none; border-bottom-style=solid; "
     "border-left-style=none"},
    {"FontFull", u"font: bold 12px/1.5 \"times new roman\", serif",
     "font-weight=bold; font-size=12px; line-height=1.5; font-family=\"times new roman\",serif; "
     "font-style=normal; font-variant=normal"},
    {"FontUnquotedFamilyKeepsTheLastWord", u"font: 12px Times New Roman",
     "font-size=12px; font-family=roman; font-style=normal; font-weight=normal; "
     "font-variant=normal; "
     "line-height=normal"},
    // A numeric weight is not taken, but it is no reason to reset the weight either.
    {"FontNumericWeightLost", u"font: 700 12px arial",
     "font-size=12px; font-family=arial; font-style=normal; font-variant=normal; "
     "line-height=normal"},
    {"FontKeywords", u"font: italic small-caps normal larger 90%",
     "font-style=italic; font-variant=small-caps; font-weight=normal; font-size=larger; "
     "font-size=90%; "
     "line-height=normal"},
    {"FontWholeSmallNumber", u"font: 12 1.2em",
     "font-size=12; font-size=1.2em; font-style=normal; font-weight=normal; font-variant=normal; "
     "line-height=normal"},
    {"BackgroundFull", u"background: #fff url(a.gif) no-repeat right top",
     "background-image=url(a.gif); background-color=#fff; background-repeat=no-repeat; "
     "background-position=right top "},
    {"BackgroundNone", u"background: none", "background-image=none; background-color=transparent"},
    {"BackgroundWithoutHashIsAPosition", u"background: fff", "background-position=fff "},
    {"BackgroundRgbAndAttachment", u"background: rgb(1, 2, 3) fixed center",
     "background-color=rgb(1, 2, 3); background-attachment=fixed; background-position=center "},
    {"BackgroundLastTwoWordsArePosition", u"background: left center bottom",
     "background-position=center bottom "},
    {"BorderAll", u"border: 1px solid red",
     "border-top-width=1px; border-right-width=1px; border-bottom-width=1px; "
     "border-left-width=1px; "
     "border-style=solid; border-color=red"},
    {"BorderSide", u"border-top: thin dashed", "border-top-width=thin; border-top-style=dashed"},
    {"BorderFunctionGroups", u"border-left: url(x.gif) rgb(0,0,0) 2px",
     "border-left-color=rgb(0,0,0); border-left-width=2px"},
    {"GroupPastTheFirstParenthesisStaysAWord", u"border-left: rgb(0,0,0) url(x.gif)",
     "border-left-color=rgb(0,0,0); border-left-width=url(x.gif)"},
    {"ListStyleLastWordWins", u"list-style: square inside",
     "list-style-type=square; list-style-type=inside"},
    {"ListStyleImage", u"list-style: url(img/dot.gif)", "list-style-image=url(img/dot.gif)"},
    {"ListStyleUrlOnly", u"list-style: rgb(1,2,3) disc",
     "list-style-type=rgb(1,2,3); list-style-type=disc"},
    // The style attribute's own reading.
    {"AttributeEqualsForColon", u"COLOR = Red; margin:0",
     "color=red; margin-top=0; margin-right=0; margin-bottom=0; margin-left=0"},
    {"AttributeUrlsStayAsWritten", u"background-image: url(a/b.gif)",
     "background-image=url(a/b.gif)"},
    {"AttributeBracesDoNotEndValues", u"content: a}b<c; x: 'q'", "content=a}b<c; x=q"},
    {"AttributeHasNoComments", u"x: a/*b*/c", "x=a/*b*/c"},
    {"AttributeLineEnds", u"x:\r1;\ry:2", "x=1; y=2"},
};

INSTANTIATE_TEST_SUITE_P(StyleSheet, ShorthandTable, ::testing::ValuesIn(kShorthandCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(StyleSheet, ShorthandsInSheetsReachEverySelector) {
  // The value has a width and nothing else, so one longhand is logged for each selector and no
  // style or colour is made up for the side.
  EXPECT_EQ(ParseLinked(u"p, q { border-top: 1px }"),
            "p|border-top-width|1px; q|border-top-width|1px");
}

TEST(StyleSheet, UrlsOfLinkedSheetsAreRewritten) {
  // A relative address is put behind the base, and the base decides the slashes: under this folder
  // img/a.gif gets backslashes, under the http base it keeps its own. Addresses that already name
  // a drive, a server or a scheme are left alone. Quotes inside url() are dropped when the address
  // is rewritten.
  const std::u16string Folder = u"C:\\docs\\css\\";
  EXPECT_EQ(ParseLinked(u"p { background-image: url(img/a.gif) }", Folder),
            "p|background-image|url(C:\\docs\\css\\img\\a.gif)");
  EXPECT_EQ(ParseLinked(u"p { background: red url(\"b.gif\") }", Folder),
            "p|background-image|url(C:\\docs\\css\\b.gif); p|background-color|red");
  EXPECT_EQ(ParseLinked(u"ul { list-style: url(d.gif) }", Folder),
            "ul|list-style-image|url(C:\\docs\\css\\d.gif)");
  EXPECT_EQ(ParseLinked(u"p { background-image: url(d:\\x.gif) }", Folder),
            "p|background-image|url(d:\\x.gif)");
  EXPECT_EQ(ParseLinked(u"p { background-image: url(\\\\server\\x.gif) }", Folder),
            "p|background-image|url(\\\\server\\x.gif)");
  EXPECT_EQ(ParseLinked(u"p { background-image: url(img/a.gif) }", u"http://h/css/"),
            "p|background-image|url(http://h/css/img/a.gif)");
  EXPECT_EQ(ParseLinked(u"p { background-image: url(http://o/b.gif) }", u"http://h/css/"),
            "p|background-image|url(http://o/b.gif)");
  EXPECT_EQ(ParseLinked(u"p { background-image: url(img/a.gif) }"),
            "p|background-image|url(img/a.gif)")
      << "no base path: values stay as written";
}

TEST(StyleSheet, StyleElementEndsAtTheLexersNextTag) {
  struct Case {
    std::u16string Body;  // after the ">" of <style>
    std::string Rules;
    std::u16string Rest;  // what the lexer reads after the returned "<"
  };
  // Any tag ends the sheet, not just the end tag: in "p { a: <b> }" the value breaks off at "<",
  // so the declaration is logged with an empty value and the lexer goes on with "b> }". The
  // comment marks around a whole sheet are no tags and leave its rules readable.
  const Case Cases[] = {
      {u"p { x: 1 }</style>after", "p|x|1", u"/style>after"},
      {u"<!-- p { x: 1 } --></style>", "p|x|1", u"/style>"},
      {u"</style>text<b>", "", u"/style>text<b>"},
      {u"p { a: <b> }", "p|a|", u"b> }"},
      {u"p { x: 1 }", "p|x|1", u""},
  };
  for (const Case& C : Cases) {
    RecordingStyles Styles;
    SheetText In{C.Body};
    char16_t Ch = u'>';
    StyleSheetParser::ParseStyleSheet(
        Styles, Ch, [&] { return In.Next(); }, false, u"", [&] { return In.Peek(); });
    EXPECT_EQ(Styles.Log, C.Rules) << Narrow(C.Body);
    // The "<" has already been taken from the text when the reader returns and survives only in
    // Ch. The caller must hand it back to the lexer, or the tag would lose its first character; a
    // zero character says that the text ran out.
    EXPECT_EQ(Ch, C.Rest.empty() ? u'\0' : u'<') << Narrow(C.Body);
    EXPECT_EQ(Narrow(In.Text.substr(In.Pos)), Narrow(C.Rest)) << Narrow(C.Body);
  }
}

TEST(StyleSheet, DeeplyNestedBracesDoNotExhaustTheStack) {
  // A call for each open brace would go a million levels deep here. The p rule lies inside the
  // unclosed print block, so nothing is stored. The second sheet closes its 100000 braces, which
  // shows that they are counted and that q is found behind them.
  std::u16string Sheet = u"@media print";
  Sheet.append(1000000, u'{');
  Sheet += u"p { x: 1 }";
  EXPECT_EQ(ParseLinked(Sheet), "");
  std::u16string Closed = u"@media print";
  Closed.append(100000, u'{');
  Closed.append(100000, u'}');
  Closed += u" q { y: 2 }";
  EXPECT_EQ(ParseLinked(Closed), "q|y|2");
}

TEST(StyleSheet, ReturnedCharacterIsUpperCase) {
  RecordingStyles Styles;
  SheetText In{u"p{x:1}z"};
  char16_t Ch = u'>';
  StyleSheetParser::ParseStyleSheet(
      Styles, Ch, [&] { return In.Next(); }, false, u"");
  EXPECT_EQ(Ch, u'\0');
}

TEST(StyleSheet, StyleAttributeFillsProperties) {
  TProperties Props;
  StyleSheetParser::ParseStyleAttribute(u"color: red; margin-left: 3px; nonsense: 1", Props);
  // The colour has red in its lowest byte, so pure red is 0x0000FF. The margin stays the text
  // "3px" in its slot, since turning it into pixels needs a font size that is not known at this
  // point.
  EXPECT_EQ(Props[PropIndices::Color].AsColor(), 0x0000FFu);
  EXPECT_TRUE(Props[PropIndices::MarginLeft].Is(u"3px"));

  // The same reading is now reached through an element's attributes: the list is given a parser,
  // the style attribute holds plain text, and TheStyle returns the properties read from it. Mixed
  // case and "=" in place of ":" are accepted on this way too.
  TAttributeList Attributes;
  StyleAttributeParser Parser;
  Attributes.SetStyleParser(&Parser);
  auto Style = std::make_unique<TAttribute>();
  Style->Which = StyleSy;
  Style->Name = u"COLOR = Red";
  Attributes.Add(std::move(Style));
  TProperties* FromAttribute = Attributes.TheStyle();
  ASSERT_NE(FromAttribute, nullptr);
  EXPECT_EQ((*FromAttribute)[PropIndices::Color].AsColor(), 0x0000FFu);
}

}  // namespace
}  // namespace norlo

namespace norlo {
namespace {

// The style element as the builder reads it: characters straight from the
// lexer, and the lexer taking over again at the end tag.
TEST(StyleSheet, StyleElementReadFromTheLexer) {
  auto Lexer = THtmlLexer::Begin(u"<style><!--\r\np.B { color: red }\r\n--></style>after");
  ASSERT_NE(Lexer, nullptr);
  // The first character has to be loaded before a symbol can be read; NextSymbol then takes the
  // whole style tag.
  Lexer->NextChar();
  Lexer->NextSymbol();
  ASSERT_EQ(Lexer->CurSymbol, StyleSy);
  RecordingStyles Styles;
  // Reading starts from the lexer's current character and draws the others raw, so the sheet's
  // text is not cut into symbols on the way.
  char16_t Ch = Lexer->CurChar;
  StyleSheetParser::ParseStyleSheet(
      Styles, Ch, [&] { return Lexer->ReadRawChar(); }, false, u"",
      [&] { return Lexer->PeekRawChar(); });
  EXPECT_EQ(Styles.Log, "p.b|color|red");
  // The last character read, the "<" of the end tag, is in Ch and no longer in the lexer's input.
  // Both current-character fields are set to it so that the next symbol is the end tag; "<" has no
  // case, so the same value serves for CurUpper.
  Lexer->CurChar = Ch;
  Lexer->CurUpper = Ch;
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurSymbol, StyleEndSy);
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.S(), u"after");
}

}  // namespace
}  // namespace norlo

namespace norlo {
namespace {

// The price of a rule with one selector and one declaration: an entry for the key and the
// declaration with its name and value. The tests build their budgets from it, so they do not
// depend on the actual amounts.
std::int64_t RuleCost(std::u16string_view Key, std::u16string_view Name,
                      std::u16string_view Value) {
  return StyleBudget::EntryCost(Key) + StyleBudget::DeclarationCost(Name, Value);
}

// The page's rules are stored in the order written until one does not fit;
// that one and every later one, of this sheet and the next, are left out,
// however little they would cost.
TEST(StyleBudget, WholeRulesInOrderUntilOneDoesNotFit) {
  RecordingStyles Styles;
  const std::int64_t Two = RuleCost(u"p", u"color", u"red") + RuleCost(u"h1", u"color", u"red");
  // Enough for the p and h1 rules and one unit less than h2 alone would need, so the next rule
  // fails whether it is charged for two selectors or only for its first.
  Styles.Budget = StyleBudget(Two + RuleCost(u"h2", u"color", u"red") - 1);
  StyleSheetParser::ParseLinkedSheet(Styles, u"p { color: red } h1 { color: red }", u"");
  EXPECT_EQ(Styles.Log, "p|color|red; h1|color|red");
  // Spending most of the budget is not a refusal; the flag is set only once a rule has been turned
  // away.
  EXPECT_FALSE(Styles.Budget.Refused());
  // Two selectors cost two entries: the rule does not fit, neither does its first half.
  StyleSheetParser::ParseLinkedSheet(Styles, u"h2, h3 { color: red } i { x: 1 }", u"");
  StyleSheetParser::ParseLinkedSheet(Styles, u"b { x: 1 }", u"");
  EXPECT_EQ(Styles.Log, "p|color|red; h1|color|red");
  EXPECT_TRUE(Styles.Budget.Refused());
}

// A rule of many selectors is refused whole, and while it is read it holds no
// more than the budget could have taken.
TEST(StyleBudget, ARuleLargerThanTheBudgetIsNeverHeldWhole) {
  std::u16string Selectors;
  for (int I = 0; I < 20000; ++I)
    Selectors += u".c" + platform::DecodeUtf8Lenient(std::to_string(I)) + u",";
  // Room for fifty of the shortest kind of entry, against 20000 selectors added below.
  const std::int64_t Limit = 50 * StyleBudget::EntryCost(u".c1");
  SheetRule Rule;
  Rule.Clear(Limit);
  for (int I = 0; I < 20000; ++I)
    Rule.AddSelector(u".c" + platform::DecodeUtf8Lenient(std::to_string(I)));
  Rule.AddDeclaration(u"color", u"red");
  EXPECT_TRUE(Rule.OverLimit());
  EXPECT_LE(Rule.Selectors().size(), 50u);
  // The rule has stopped holding its selectors by now, so its cost has to stay above the limit.
  // AddRule offers that cost to a budget of the same size, and a smaller figure would let the
  // shortened rule in as if it were whole.
  EXPECT_GT(Rule.Cost(), Limit);

  RecordingStyles Styles;
  Styles.Budget = StyleBudget(Limit);
  StyleSheetParser::ParseLinkedSheet(Styles, Selectors + u"p { color: red } q { color: red }", u"");
  // The q rule would fit by itself, but it comes after a refused one and is left out with it.
  EXPECT_EQ(Styles.Log, "");
  // A rule that would store nothing does not end the page's styles.
  RecordingStyles Unknown;
  // The same budget and the same selectors, but the property is unknown and fills no slot. AddRule
  // passes the rule over without charging it, so q still finds the budget untouched.
  Unknown.Budget = StyleBudget(Limit);
  StyleSheetParser::ParseLinkedSheet(
      Unknown, Selectors + u"p { no-such-property: 1 } q { color: red }", u"");
  EXPECT_EQ(Unknown.Log, "q|color|red");
}

struct SheetCutCase {
  const char* Name;
  std::u16string Sheet;  // the text of a style element and what follows it
  std::int64_t Cap;      // characters of it that are read
  std::string Rules;
  std::u16string After;  // the page from the end tag on
};

// A style element is read up to the cap: the rules it holds whole are kept,
// the rule it cuts and the rest of the sheet are not, and the page goes on
// after the element as it would with no cap.
TEST(SheetCap, AStyleElementIsReadUpToTheCapAndThePageGoesOn) {
  // The first rule is exactly 10 characters long, so a cap of 10 still takes in its closing brace.
  // A cap of 15 stops just inside the braces of q, which is dropped. In the comment row the cut at
  // 14 falls right before "<b>", yet the sheet ends at its real end tag, because the skipped rest
  // is still followed as comment text. In the row with a tag in a value, "<b>" ends the sheet past
  // the cap just as it would before it.
  const SheetCutCase Cases[] = {
      {"UnderTheCap", u"p { x: 1 } q { y: 2 }</style>after", 1000, "p|x|1; q|y|2", u"/style>after"},
      {"CapCutsARule", u"p { x: 1 } q { y: 2 } r { z: 3 }</style>after", 15, "p|x|1",
       u"/style>after"},
      {"CapAtARuleEnd", u"p { x: 1 } q { y: 2 }</style>after", 10, "p|x|1", u"/style>after"},
      {"CommentAcrossTheCap", u"p { x: 1 } /* <b> </b> */ q { y: 2 }</style>after", 14, "p|x|1",
       u"/style>after"},
      {"CapInAValueWithATag", u"p { x: 1 } q { y: 2 <b>bold</b>", 14, "p|x|1", u"b>bold</b>"},
      {"NoEndTag", u"p { x: 1 } q { y: 2 }", 14, "p|x|1", u""},
  };
  for (const SheetCutCase& C : Cases) {
    RecordingStyles Styles;
    Styles.Budget = StyleBudget(StyleBudget::kBytes, C.Cap);
    // The added ">" plays the end of the style tag, which is the current character when reading
    // starts. It goes in through Ch and does not count towards the cap.
    std::u16string Text = u">" + C.Sheet;
    std::size_t Pos = 0;
    const auto Next = [&]() -> char16_t { return Pos < Text.size() ? Text[Pos++] : u'\0'; };
    char16_t Ch = Next();
    StyleSheetParser::ParseStyleSheet(Styles, Ch, Next, false, u"");
    EXPECT_EQ(Styles.Log, C.Rules) << C.Name;
    EXPECT_EQ(Ch, C.After.empty() ? u'\0' : u'<') << C.Name;
    // Compares the position in the page and not just the log: the characters past the cap have to
    // be consumed, or the rest of the sheet would show up as page text.
    EXPECT_EQ(Narrow(std::u16string_view(Text).substr(Pos)), Narrow(C.After)) << C.Name;
  }
}

TEST(SheetCap, ALinkedSheetIsReadUpToTheCap) {
  RecordingStyles Styles;
  // Fifteen characters reach just into the braces of q, whether the line break counts as one or
  // two. So q is cut and dropped, and r is not read at all.
  Styles.Budget = StyleBudget(StyleBudget::kBytes, 15);
  StyleSheetParser::ParseLinkedSheet(Styles, u"p { x: 1 }\r\nq { y: 2 } r { z: 3 }", u"");
  EXPECT_EQ(Styles.Log, "p|x|1");
}

}  // namespace
}  // namespace norlo
