/*
 * Drives the lexer over small pages and checks the symbols, attributes, text and source positions
 * it delivers. A large table compares whole pages with a one-line listing, and the tests after it
 * step a lexer by hand, reading CurSymbol, CurToken and CurChar between calls. Text of pre, script
 * and textarea elements is fetched by separate calls once the start tag is the current symbol.
 * Host and TextArea stand in for the program around the lexer and record what it tells them. Only
 * one lexer can live at a time, so a test drops one before starting the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/core/TAttribute.h"
#include "html/core/TAttributeList.h"
#include "html/core/TIDNameList.h"
#include "html/core/TTextAreaSink.h"
#include "html/reader/EParseError.h"
#include "html/reader/TLexerHost.h"
#include "tests/reader/LexerTestSupport.h"

namespace norlo {
namespace {

using test::LexToText;
using test::StartLexer;
using test::Visible;

// Symbols lists what the page yields, parted by spaces. Text follows its symbol in quotes and
// attributes stand in braces as NAME=value, with the number read from the value after a #.
// WIDTH=50%#50 is thus the text 50% with the number 50. A parse error is listed last, after the
// symbols read before it.
struct LexCase {
  const char* Name;
  std::u16string Page;
  std::string Symbols;
};

class LexerTable : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerTable, SymbolsAttributesAndText) {
  EXPECT_EQ(LexToText(GetParam().Page), GetParam().Symbols);
}

// Some rules show only when cases are compared. Halves round to the even number: 2.5 gives 2 and
// 3.5 gives 4. A border without a value counts as 1, while one with the value 0 lists no number. A
// line break in a title is kept as CR LF but dropped from an href. The reference &image is decoded
// in text without its semicolon, but in a value it needs one, so that query strings survive, while
// &copy is decoded in both. Literals are split after an escape when the next letter could be a hex
// digit.
const LexCase kCases[] = {
    // Tags and attributes.
    {"PlainTags", u"<b>x</B>", "BSy TextSy'x' BEndSy"},
    {"HeadingLevels", u"<H3 class=x>t</h3>", "HeadingSy3{CLASS=x} TextSy't' HeadingEndSy3"},
    {"HeadingSevenIsUnknown", u"<H7>", "CommandSy"},
    {"HrIsNotAHeading", u"<hr>", "HRSy"},
    {"SelfClosingBreak", u"<br/>", "BRSy"},
    {"SelfClosingImage", u"<img src=\"a.gif\"/>", "ImageSy{SRC=a.gif}"},
    {"StrayEndTags", u"</br></foo></img>", "CommandSy CommandSy CommandSy"},
    {"UnknownTagKeepsAttributes", u"<blink id=a>", "CommandSy{ID=a}"},
    {"XmlDeclaration", u"<?xml version=\"1.0\"?>x", "CommandSy TextSy'x'"},
    {"LoneLessThan", u"< b", "TextSy'<' TextSy' b'"},
    {"LessThanInText", u"a < b", "TextSy'a ' TextSy'<' TextSy' b'"},
    {"ValuesWithAndWithoutQuotes", u"<td nowrap width=50% bgcolor=#ff0000>",
     "TDSy{NOWRAP= WIDTH=50%#50 BGCOLOR=#ff0000}"},
    {"PercentAfterSpaces", u"<td width=50 %>", "TDSy{WIDTH=50%#50}"},
    {"BorderWithoutValue", u"<table border>", "TableSy{BORDER=#1}"},
    {"BorderZero", u"<table border=\"0\">", "TableSy{BORDER=0}"},
    {"NumericValues", u"<x a=100px b=+5 c=\" 2.5 \" d='3.5' e=\"50%\" f=\"5%%\" g=\"abc\" h=-2>",
     "CommandSy{A=100px#100 B=+5#5 C= 2.5 #2 D=3.5#4 E=50%#50 F=5%%#5 G=abc H=-2#-2}"},
    {"SingleQuotesHoldDoubleOnes", u"<a title='say \"hi\"'>", "ASy{TITLE=say \"hi\"}"},
    {"QuotedValueIgnoresGreaterThan", u"<a href=\"a>b\">x", "ASy{HREF=a>b} TextSy'x'"},
    {"LineBreakInTitleAndHref", u"<a title=\"a\nb\" href=\"x\r\ny\">",
     "ASy{TITLE=a\\u{000D}\\u{000A}b HREF=xy}"},
    {"UnknownAttribute", u"<p onmouseover=go()>", "PSy{ONMOUSEOVER=go()}"},
    {"AttributeReadingStopsAtColon", u"<p :a=1 class=b>x", "PSy TextSy'x'"},
    {"UnterminatedQuote", u"<a href=\"x", "ASy{HREF=x}"},
    {"MissingGreaterThan", u"<b", "BSy"},
    {"NamesAreUpperCased", u"<Table Border=2 CellPadding=3>",
     "TableSy{BORDER=2#2 CELLPADDING=3#3}"},
    // Comments, declarations, server blocks.
    {"CommentBetweenSpaces", u"a <!-- x --> b", "TextSy'a b'"},
    {"CommentBetweenLetters", u"a<!-- x -->b", "TextSy'ab'"},
    {"CommentClosedWithBang", u"a<!-- x --!>b", "TextSy'ab'"},
    {"CommentClosedWithSpace", u"a<!-- x -- >b", "TextSy'ab'"},
    {"SingleDashDoesNotClose", u"a<!-- - > x -->b", "TextSy'ab'"},
    {"UnterminatedComment", u"a <!-- x", "TextSy'a ' !ParseError"},
    {"UnterminatedDeclaration", u"a <!DOCTYPE", "TextSy'a ' !ParseError"},
    {"Doctype", u"<!DOCTYPE html>x", "TextSy'x'"},
    {"ServerBlock", u"<% a > b %>x", "TextSy'x'"},
    {"UnterminatedServerBlock", u"x<% a", "TextSy'x'"},
    {"CommentInsideQuotedValue", u"<a href=\"x<!-- c -->y\">", "ASy{HREF=xy}"},
    {"CommentInsideTag", u"<b <!-- c --> id=k>", "BSy{ID=k}"},
    // Line ends, tabs, NULs and control characters.
    {"LineEndsCollapse", u"a\r\nb\nc\rd\n\re\tf", "TextSy'a b c d e f'"},
    {"TwoLineEndsAreTwo", u"<pre>\r\n\r\n", "PreSy TextSy' '"},
    {"NulBecomesSpace", std::u16string(u"a\0b", 3), "TextSy'a b'"},
    {"ControlCharacters",
     u"a\x01"
     u"b",
     "TextSy'a' TextSy'' TextSy'?b'"},
    {"OtherControlsStayInText",
     u"a\x0B\x1F"
     u"b",
     "TextSy'a\\u{000B}\\u{001F}b'"},
    // Character references.
    {"NamedAndNumeric", u"&amp;&lt;&#65;&#x41;&#X41", "TextSy'&<AAA'"},
    {"UnknownReferencesStay", u"&nosuch; &#; &#x; &", "TextSy'&nosuch; &#; &#x; &'"},
    {"NamesAreCaseSensitive", u"&AMP; &Auml;&auml;", "TextSy'&AMP; \\u{00C4}\\u{00E4}'"},
    {"MissingSemicolon", u"&amp x&copy y&copy2", "TextSy'& x\\u{00A9} y&copy2'"},
    {"LongNameIsCut", u"&nbspnbspnbspx;", "TextSy'&nbspnbspnbspx;'"},
    {"TabAndControlCodes", u"[&#9;][&#1;][&#0;][&#31;][&#32;]", "TextSy'[ ][?][?][?][ ]'"},
    {"WindowsRange", u"&#150;&#128;&#127;&#129;&#159;&#160;",
     "TextSy'\\u{2013}\\u{20AC}\\u{007F}\\u{0081}\\u{0178}\\u{00A0}'"},
    {"AstralBecomesPair", u"&#128512;&#x10FFFF;", "TextSy'\\u{D83D}\\u{DE00}\\u{DBFF}\\u{DFFF}'"},
    {"OutOfRange", u"&#xD800;&#x110000;&#99999999999999999999999;&#xFFFFFFFFFFFF;",
     "TextSy'\\u{FFFD}\\u{FFFD}\\u{FFFD}\\u{FFFD}'"},
    {"WideEntityInText", u"&image x", "TextSy'\\u{2111} x'"},
    {"WideEntityInValueNeedsSemicolon", u"<a href=\"a.asp?x=1&image=2&copy=3&image;\">",
     "ASy{HREF=a.asp?x=1&image=2\\u{00A9}=3\\u{2111}}"},
    {"ApostropheIsRightQuote", u"&apos;", "TextSy'\\u{2019}'"},
    {"ReferenceInUnquotedValue", u"<img alt=a&amp;b>", "ImageSy{ALT=a&b}"},
};

// Case names turn into test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Lexer, LexerTable, ::testing::ValuesIn(kCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Lexer, TextCarriesSourceIndexes) {
  auto Lexer = StartLexer(u"ab  &amp;<b>c");
  ASSERT_NE(Lexer, nullptr);
  EXPECT_EQ(Lexer->CurToken.S(), u"ab &");
  // One index per character kept. The second space, at 3, is dropped, and the decoded & carries
  // the place where its reference begins, 4.
  EXPECT_EQ(Lexer->CurToken.I(), (std::vector<int>{0, 1, 2, 4}));
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurSymbol, BSy);
  EXPECT_EQ(Lexer->TagStart, 9);
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.I(), (std::vector<int>{12}));

  // Needed before the next start: Begin returns null while another lexer is alive.
  Lexer.reset();
  auto Astral = StartLexer(u"x&#128512;");
  ASSERT_NE(Astral, nullptr);
  EXPECT_EQ(Astral->CurToken.I(), (std::vector<int>{0, 1, 1}))
      << "both halves carry the index of the &";
}

// Runs of ordinary characters are taken in pieces where a progress report or
// a reference falls inside them: the text and the source index of every
// character come out as reading them one at a time gives them.
TEST(Lexer, LongRunsKeepTheirTextAndSourceIndexes) {
  // Progress is reported every 2048 characters, so a run of 3000 is sure to have a report inside
  // it.
  const std::u16string Filler(3000, u'x');
  const std::u16string Page =
      u"<a title=\"" + Filler + u"&amp;y\"><pre>" + Filler + u"&lt;z\r\n</pre>";
  auto Lexer = StartLexer(Page);
  ASSERT_NE(Lexer, nullptr);
  ASSERT_EQ(Lexer->CurSymbol, ASy);
  const TAttribute* Title = Lexer->CurAttributes.Find(TitleSy);
  ASSERT_NE(Title, nullptr);
  EXPECT_EQ(Title->Name, Filler + u"&y");

  Lexer->NextSymbol();
  ASSERT_EQ(Lexer->CurSymbol, PreSy);
  TokenObj Token;
  Lexer->ReadPreText(Token);
  EXPECT_EQ(Token.S(), Filler + u"<z");
  // The text starts right behind the five characters of the tag.
  const int First = static_cast<int>(Page.find(u"<pre>")) + 5;
  std::vector<int> Expected;
  for (int I = 0; I < 3000; ++I) Expected.push_back(First + I);
  Expected.push_back(First + 3000);  // the "&" of "&lt;"
  Expected.push_back(First + 3004);  // "z"
  EXPECT_EQ(Token.I(), Expected);
  // The CR LF pair arrives as a single 13 and is left as the current character, not added to the
  // text.
  EXPECT_EQ(Lexer->CurChar, 13);
}

TEST(Lexer, Utf8MarkReadAsAnsiIsRemovedAndIndexesKeepCounting) {
  auto Lexer = StartLexer(u"\u00EF\u00BB\u00BF<b>x");
  ASSERT_NE(Lexer, nullptr);
  EXPECT_TRUE(Lexer->Utf8FromBom());
  EXPECT_EQ(Lexer->CurSymbol, BSy);
  // The mark is taken out of the text but its three characters still count, so the tag starts at 3
  // and the x stands at 6.
  EXPECT_EQ(Lexer->TagStart, 3);
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.I(), (std::vector<int>{6}));
}

TEST(Lexer, NulsPastTheHundredthEndTheDocument) {
  std::u16string Page = u"a";
  Page.append(100, u'\0');
  Page += u"b";
  // This is NUL number 101, since the b between does not restart the count. The c behind it is
  // never read.
  Page += u'\0';
  Page += u"c";
  auto Lexer = StartLexer(Page);
  EXPECT_EQ(Lexer->CurToken.S(), u"a b")
      << "a hundred NULs collapse to one space, the next one ends the page";
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurSymbol, EofSy);
}

TEST(Lexer, IdsBecomeAnchorsAtTheirSourcePosition) {
  TIDNameList IDs;
  EXPECT_EQ(LexToText(u"<p id=First>x<blink ID=\"two\"><b id=\"\">", nullptr, &IDs),
            "PSy{ID=First} TextSy'x' CommandSy{ID=two} BSy{ID=}");
  // Three elements carry an id, but the empty one makes no anchor. The unknown blink tag does make
  // one, and names are found in any letter case.
  EXPECT_EQ(IDs.Count(), 2);
  ASSERT_NE(IDs.Find(u"first"), nullptr);
  EXPECT_NE(IDs.Find(u"TWO"), nullptr);
}

TEST(Lexer, PreformattedTextKeepsSpacesAndStopsAtLineEnds) {
  auto Lexer = StartLexer(u"<pre>  a  &lt;b\r\nnext</pre>");
  ASSERT_EQ(Lexer->CurSymbol, PreSy);
  TokenObj Token;
  Lexer->ReadPreText(Token);
  EXPECT_EQ(Token.S(), u"  a  <b");
  EXPECT_EQ(Lexer->CurChar, 13);
  // The reader stops on the line end and leaves it to the caller to step over it before reading
  // the next line.
  Lexer->NextChar();
  Token.Clear();
  Lexer->ReadPreText(Token);
  EXPECT_EQ(Token.S(), u"next");
  EXPECT_EQ(Lexer->CurChar, u'<');
}

TEST(Lexer, LongTextArrivesInBoundedPiecesWithoutSplittingAPair) {
  const int Max = THtmlLexer::MaxTextSymbol;
  // The pair straddles the first boundary; a long preformatted line is cut
  // the same way.
  const std::u16string Run = std::u16string(static_cast<std::size_t>(Max - 1), u'a') +
                             u"\U0001F600" +
                             std::u16string(static_cast<std::size_t>(2 * Max), u'b');
  auto Lexer = StartLexer(Run + u"<b>");
  std::u16string Joined;
  std::vector<int> Lengths;
  while (Lexer->CurSymbol == TextSy) {
    Joined += Lexer->CurToken.S();
    Lengths.push_back(Lexer->CurToken.Leng());
    Lexer->NextSymbol();
  }
  EXPECT_EQ(Lexer->CurSymbol, BSy);
  EXPECT_EQ(Joined, Run);
  // The run has 3 * Max + 1 units. The first piece takes Max - 1 letters and then both halves of
  // the pair, so it is one longer than the limit, and the rest fills two pieces exactly.
  EXPECT_EQ(Lengths, (std::vector<int>{Max + 1, Max, Max}));

  Lexer.reset();
  auto Pre = StartLexer(u"<pre>" + Run);
  TokenObj Token;
  Pre->ReadPreText(Token);
  EXPECT_EQ(Token.Leng(), Max + 1);
}

// A lexer host whose handlers are switched on by flags. It records the calls it gets and answers
// each include with the text in Reply.
class Host : public TLexerHost {
 public:
  bool Includes = false;
  bool Scripts = false;
  std::vector<std::string> Calls;
  std::u16string Reply;
  std::vector<int> Progress;
  bool Nested = false;

  bool HasIncludeHandler() const override { return Includes; }
  void OnInclude(const std::u16string& Command, std::vector<std::u16string> Params,
                 std::u16string& IString) override {
    std::string Call = Visible(Command);
    // Command and parameters are joined with a bar, so one string comparison covers the whole
    // call.
    for (const auto& P : Params) Call += "|" + Visible(P);
    Calls.push_back(Call);
    IString = Reply;
    // The outer lexer is still alive while its handler runs, so this inner start should yield null
    // and leave Nested false.
    if (THtmlLexer::Begin(u"<b>")) Nested = true;
  }
  bool HasScriptHandler() const override { return Scripts; }
  void OnProgress(int Position, int Length) override {
    // Each report adds two numbers, position and then length, so the list is read in pairs.
    Progress.push_back(Position);
    Progress.push_back(Length);
  }
};

TEST(Lexer, IncludesAreReadInPlaceOfTheDirective) {
  Host H;
  EXPECT_EQ(LexToText(u"a<!--#include file=\"x.htm\"-->b", &H), "TextSy'ab'")
      << "without a handler: a comment";
  H.Includes = true;
  H.Reply = u"<i>in</i>";
  // The reply is lexed as if it stood in the page, so its tags become symbols of their own and
  // split the text around them.
  EXPECT_EQ(LexToText(u"a<!--#include file=\"x.htm\" virtual='a&amp;b\nc' n=v-x -->b", &H),
            "TextSy'a' ISy TextSy'in' IEndSy TextSy'b'");
  ASSERT_EQ(H.Calls.size(), 1u);
  // In the quoted value the reference is decoded and the line break becomes a space. The unquoted
  // value v-x ends at the dash, leaving v.
  EXPECT_EQ(H.Calls[0], "include|file=x.htm|virtual=a&b c|n=v");
  EXPECT_FALSE(H.Nested) << "a parse started from a handler is refused";

  // A reference in a directive's value is read raw: the "<!--" after it is
  // part of the value, and the page ending inside the directive is an open
  // comment, not a hang.
  H.Calls.clear();
  H.Reply = u"";
  EXPECT_EQ(LexToText(u"<!--#include virtual=\"a&amp;<!--#i-->x\"-->y<!--#i--><!--#i", &H),
            "TextSy'y' !ParseError");
  // The directive left open at the end of the page never reaches the handler, so only two calls
  // are recorded.
  EXPECT_EQ(H.Calls, (std::vector<std::string>{"include|virtual=a&<!--#i-->x", "i"}));
}

TEST(Lexer, IncludedTextDoesNotAdvanceSourceIndexes) {
  Host H;
  H.Includes = true;
  H.Reply = u"<b>";
  auto Lexer = StartLexer(u"<!--#x-->c", &H);
  EXPECT_EQ(Lexer->CurSymbol, BSy);
  EXPECT_EQ(Lexer->TagStart, 8) << "the last character read from the page: the > of the directive";
  Lexer->NextSymbol();
  // The inserted tag takes up no positions: the directive covers 0 to 8 and the c that follows it
  // keeps its own place, 9.
  EXPECT_EQ(Lexer->CurToken.I(), (std::vector<int>{9}));
}

TEST(Lexer, IncludesAreCapped) {
  Host H;
  H.Includes = true;
  H.Reply = u"x<!--#include file=self-->";
  EXPECT_EQ(LexToText(u"<!--#include file=self-->", &H), "TextSy'" + std::string(200, 'x') + "'")
      << "a page that includes itself ends at the count cap";
  // Each reply adds one x and one more directive. After 200 calls the next directive is no longer
  // handed to the host, which ends the chain.
  EXPECT_EQ(H.Calls.size(), 200u);

  H.Calls.clear();
  H.Reply = u"y<!--#i-->";
  auto Lexer = THtmlLexer::Begin(u"<!--#i-->z", &H);
  // The limits are set before the first character is read, because reading may already run into
  // the directive. That is why this test calls Begin itself and then takes the first steps by
  // hand.
  Lexer->SetIncludeLimits({1000, 25});
  Lexer->NextChar();
  Lexer->NextSymbol();
  EXPECT_EQ(Visible(Lexer->CurToken.S()), "yyz") << "the third text would pass the size cap";
  // Each reply has 10 characters. Two make 20, and a third would make 30, above the limit of 25.
  // The handler is still asked a third time, but that text is not used.
  EXPECT_EQ(H.Calls.size(), 3u);
}

TEST(Lexer, ScriptBodies) {
  Host H;
  H.Scripts = true;
  auto Lexer = StartLexer(u"<script>if (a<b) x='</scripts>';<!-- c -->\n</SCRIPT >after", &H);
  ASSERT_EQ(Lexer->CurSymbol, ScriptSy);
  EXPECT_EQ(Lexer->CurChar, u'>');
  // Reading goes on from the > of the start tag. The longer name in </scripts> does not close the
  // body, while </SCRIPT > does despite its capitals and the space. With a handler the comment
  // stays in the body, and the line end comes out as CR LF.
  const THtmlLexer::ScriptText Script = Lexer->ReadScriptText();
  EXPECT_TRUE(Script.EndFound);
  EXPECT_EQ(Visible(Script.Body), "if (a<b) x='</scripts>';<!-- c -->\\u{000D}\\u{000A}");
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.S(), u"after");
  // The right side of the assignment below runs before the old lexer is released, so without this
  // reset the new start would be refused.
  Lexer.reset();

  H.Scripts = false;
  // The first end tag lies inside a comment and does not close the script. If it did, the text
  // after it would not be c.
  Lexer = StartLexer(u"<script>a<!-- </script> -->b</script>c", &H);
  const THtmlLexer::ScriptText Discarded = Lexer->ReadScriptText();
  EXPECT_TRUE(Discarded.EndFound);
  EXPECT_EQ(Discarded.Body, u"")
      << "without a handler the body is read with comments removed and dropped";
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.S(), u"c");
  Lexer.reset();

  Lexer = StartLexer(u"<script>never ends", &H);
  // A body cut off by the end of the page is reported through the flag, and the current character
  // is then 0.
  EXPECT_FALSE(Lexer->ReadScriptText().EndFound);
  EXPECT_EQ(Lexer->CurChar, 0);
}

// Collects the lines of a textarea and notes whether the lexer announced the end.
class TextArea : public TTextAreaSink {
 public:
  std::vector<std::string> Lines;
  bool Finished = false;
  void AddLine(std::u16string_view Line) override { Lines.push_back(Visible(Line)); }
  void Finish() override { Finished = true; }
};

TEST(Lexer, TextAreaBodies) {
  auto Lexer = StartLexer(u"<textarea>a &lt; <b>\nline2&copy</TEXTAREA >x");
  ASSERT_EQ(Lexer->CurSymbol, TextAreaSy);
  TextArea Control;
  Lexer->ReadTextAreaText(Control);
  // Tags inside are plain text, but references are decoded, even &copy without a semicolon. A line
  // keeps its CR LF; the last has none because the end tag follows directly.
  EXPECT_EQ(Control.Lines,
            (std::vector<std::string>{"a < <b>\\u{000D}\\u{000A}", "line2\\u{00A9}"}));
  EXPECT_TRUE(Control.Finished);
  Lexer->NextSymbol();
  EXPECT_EQ(Lexer->CurToken.S(), u"x");
  Lexer.reset();

  Lexer = StartLexer(u"<textarea>open");
  TextArea Open;
  Lexer->ReadTextAreaText(Open);
  EXPECT_EQ(Open.Lines, (std::vector<std::string>{"open"}));
  // The end of the page finishes the control just as an end tag would.
  EXPECT_TRUE(Open.Finished);
}

TEST(Lexer, OneParseAtATime) {
  auto First = THtmlLexer::Begin(u"a");
  ASSERT_NE(First, nullptr);
  EXPECT_TRUE(THtmlLexer::ParseInProgress());
  EXPECT_EQ(THtmlLexer::Begin(u"b"), nullptr);
  // Destroying the lexer is what frees the place for the next parse.
  First.reset();
  EXPECT_FALSE(THtmlLexer::ParseInProgress());
  EXPECT_NE(THtmlLexer::Begin(u"b"), nullptr);
}

TEST(Lexer, ProgressEvery2048Characters) {
  Host H;
  LexToText(std::u16string(5000, u'a'), &H);
  // Two reports, at 2048 and 4096, each with the full length. Reaching the end at 5000 adds none.
  EXPECT_EQ(H.Progress, (std::vector<int>{2048, 5000, 4096, 5000}));
}

TEST(Lexer, SIndexIsMirroredForTheBuilder) {
  // The lexer keeps the address of this variable, so it is declared first and outlives both
  // lexers. The odd start value shows that setting the mirror writes to it at once.
  int Mirror = 99;
  auto Lexer = THtmlLexer::Begin(u"abc");
  Lexer->SetSIndexMirror(&Mirror);
  // -1 means that no character has been read yet; the first one read has index 0.
  EXPECT_EQ(Mirror, -1);
  Lexer->NextChar();
  Lexer->NextChar();
  EXPECT_EQ(Mirror, 1);

  // After a text symbol it stands at the character that ended it.
  Lexer.reset();
  auto Text = THtmlLexer::Begin(u"words, and more words<b>");
  Text->SetSIndexMirror(&Mirror);
  Text->NextChar();
  Text->NextSymbol();
  EXPECT_EQ(Text->CurToken.S(), u"words, and more words");
  // The text has 21 characters, at 0 to 20, so the mirror stands on the < of the tag.
  EXPECT_EQ(Mirror, 21);
}

}  // namespace
}  // namespace norlo
