#include <gtest/gtest.h>

#include "html/layout/PreFormated.h"
#include "platform/headless/RecordingCanvas.h"
#include "tests/layout/LayoutFixture.h"
#include "tests/layout/TestBox.h"

namespace norlo::test {
namespace {

using TextLayout = LayoutTest;
using Lines = std::vector<std::u16string>;

// Every character of the default font is 8 pixels wide, wide characters 16.
TEST_F(TextLayout, BreaksAtTheRightOpportunities) {
  struct Case {
    const char* name;
    std::u16string text;
    int width;
    Lines expected;
  };
  const Case cases[] = {
      {"spaces", u"aaa bbb ccc", 60, {u"aaa bbb ", u"ccc "}},
      {"hyphen", u"well-known fact", 48, {u"well-", u"known ", u"fact "}},
      {"question mark", u"why?not", 32, {u"why?", u"not "}},
      {"wide characters",
       u"\u4e00\u4e8c\u4e09\u56db\u4e94",
       40,
       {u"\u4e00\u4e8c", u"\u4e09\u56db", u"\u4e94 "}},
      {"overlong word stays whole", u"abcdefghij klm", 40, {u"abcdefghij ", u"klm "}},
      {"everything fits", u"ab cd", 400, {u"ab cd "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    TBlock* p = AddBlock(root);
    TSection* s = AddText(*p->MyCell, c.text);
    Layout(c.width);
    EXPECT_EQ(LineTexts(*s), c.expected);
  }
}

TEST_F(TextLayout, ExplicitAndSoftBreakOpportunities) {
  TBlock* p = AddBlock(root);
  auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
  Append(*s, u"abc");
  s->AddOpBrk();  // wbr
  Append(*s, u"defgh\u00adijk");
  TSection* sec = s.get();
  p->MyCell->Add(std::move(s), 99);
  Layout(48);
  ASSERT_EQ(LineTexts(*sec), (Lines{u"abc", u"defgh", u"ijk "}));
  // The line broken at the soft hyphen shows a hyphen and is measured with it.
  EXPECT_FALSE(sec->Lines[0].Shy);
  EXPECT_TRUE(sec->Lines[1].Shy);
  EXPECT_EQ(sec->TextWidth, 48);  // "defgh-" = 6 characters
  // Unbroken, the soft hyphen is invisible.
  Layout(400);
  EXPECT_EQ(LineTexts(*sec), (Lines{u"abcdefghijk "}));
  EXPECT_FALSE(sec->Lines[0].Shy);
}

TEST_F(TextLayout, NoBreakTextAndBreakWord) {
  TBlock* p = AddBlock(root);
  noBreak = true;
  TSection* nobr = AddText(*p->MyCell, u"aaa bbb");
  noBreak = false;
  Layout(40);
  EXPECT_EQ(LineTexts(*nobr), (Lines{u"aaa bbb "}));
  EXPECT_GE(lastScroll, 56);  // the overlong line widens the page

  root.Clear();
  Push(u"p", {{PropIndices::WordWrap, PropValue(u"break-word")}});
  p = AddBlock(root);
  TSection* cut = AddText(*p->MyCell, u"abcdefghij");
  Pop();
  Layout(40);
  EXPECT_EQ(LineTexts(*cut), (Lines{u"abcde", u"fghij "}));
}

TEST_F(TextLayout, SurrogatePairsAreNeverParted) {
  Push(u"p", {{PropIndices::WordWrap, PropValue(u"break-word")}});
  TBlock* p = AddBlock(root);
  // Three characters beyond the 16-bit range, 16 pixels each.
  TSection* s = AddText(*p->MyCell, u"\U0001D400\U0001D400\U0001D400");
  Pop();
  for (int width : {1, 10, 20, 40}) {
    SCOPED_TRACE(width);
    Layout(width);
    for (const LineRec& l : s->Lines) {
      if (l.Ln == 0) continue;
      const char16_t first = s->BuffS[static_cast<size_t>(l.Start)];
      EXPECT_FALSE(first >= 0xDC00 && first <= 0xDFFF) << "line starts inside a pair";
    }
    int mn = 0, mx = 0;
    s->StoredMin = 0;
    s->MinMaxWidth(mn, mx);
    EXPECT_EQ(mn, 16);  // the widest single character, a whole pair
  }
}

TEST_F(TextLayout, WhiteSpaceCleanUp) {
  struct Case {
    const char* name;
    std::u16string text;
    std::u16string expected;
  };
  const Case cases[] = {
      {"double spaces", u"  two  words", u"two words "},
      {"spaces around breaks", u"a \b b", u"a\bb "},
      {"trailing break", u"abc\b", u"abc "},
      {"single break", u"\b", u"\b"},
      {"soft hyphen removed", u"co\u00adop", u"coop "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBlock* p = AddBlock(root);
    TSection* s = AddText(*p->MyCell, c.text);
    EXPECT_EQ(s->BuffS, c.expected);
  }
  // An empty section is dropped by its flow; a no-break space in a no-break
  // stretch keeps the breakable one of two spaces.
  TBlock* p = AddBlock(root);
  AddText(*p->MyCell, u"   ");
  EXPECT_EQ(p->MyCell->Count(), 0u);
  auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
  noBreak = true;
  Append(*s, u"a ");
  noBreak = false;
  Append(*s, u" b");
  TSection* sec = s.get();
  p->MyCell->Add(std::move(s), 0);
  ASSERT_EQ(sec->BuffS, u"a b ");
  EXPECT_EQ(sec->Brk[1], 'y');
}

TEST_F(TextLayout, FullJustificationStretchesAllButTheLastLine) {
  Push(u"p", {{PropIndices::TextAlign, PropValue(u"justify")}});
  TBlock* p = AddBlock(root);
  TSection* s = AddText(*p->MyCell, u"aa bb cc dd");
  Pop();
  Layout(60);
  ASSERT_EQ(LineTexts(*s), (Lines{u"aa bb ", u"cc dd "}));
  EXPECT_EQ(s->Lines[0].Extra, 20);  // 60 - "aa bb" (40)
  EXPECT_EQ(s->Lines[0].Spaces, 1);
  EXPECT_EQ(s->Lines[1].Spaces, 0);
  // Painting spreads the extra pixels over the space: "bb" starts at 16 + 8 + 20.
  platform::headless::RecordingCanvas canvas(200, 200);
  root.Draw(canvas, platform::Rect{0, 0, 200, 200}, 200, 0, 0, 0, 0);
  int x = 0;
  EXPECT_TRUE(s->CursorToXY(3, x, *std::make_unique<int>().get()));
  EXPECT_EQ(x, 44);
}

TEST_F(TextLayout, AlignmentAndTextIndent) {
  struct Case {
    const char16_t* align;
    int indentX;
  };
  for (const Case& c : {Case{u"left", 0}, Case{u"center", 30}, Case{u"right", 60}}) {
    root.Clear();
    Push(u"p", {{PropIndices::TextAlign, PropValue(c.align)}});
    TBlock* p = AddBlock(root);
    TSection* s = AddText(*p->MyCell, u"abcde");
    Pop();
    Layout(100);
    EXPECT_EQ(s->Lines[0].LineIndent, c.indentX) << std::string(c.align, c.align + 1);
  }
  root.Clear();
  Push(u"p", {{PropIndices::TextIndent, PropValue(u"20px")}});
  TBlock* p = AddBlock(root);
  TSection* s = AddText(*p->MyCell, u"aaa bbb ccc");
  Pop();
  Layout(80);
  ASSERT_EQ(LineTexts(*s), (Lines{u"aaa bbb ", u"ccc "}));
  EXPECT_EQ(s->Lines[0].LineIndent, 20);
  EXPECT_EQ(s->Lines[1].LineIndent, 0);
}

TEST_F(TextLayout, TextFlowsBesideFloatsAndClearsThem) {
  TBlock* p = AddBlock(root);
  auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
  auto* box = static_cast<TestBox*>(s->AddFloatingObj(std::make_unique<TestBox>(30, 50, ALeft), 0));
  Append(*s, u"aaa bbb ccc ddd eee fff ggg");
  TSection* sec = s.get();
  p->MyCell->Add(std::move(s), 0);
  Layout(100);
  // Lines beside the 50-pixel float start right of it; below it they start at 0.
  ASSERT_GE(sec->Lines.size(), 4u);
  EXPECT_EQ(box->Indent, 0);
  EXPECT_EQ(sec->Lines[0].LineIndent, 30);
  EXPECT_EQ(sec->Lines[1].LineIndent, 30);
  EXPECT_EQ(sec->Lines[2].LineIndent, 30);
  EXPECT_EQ(sec->Lines[3].LineIndent, 0);
  EXPECT_EQ(sec->Lines[3].Top, 60);

  // A section with clear starts below the float: one spacer line.
  root.Clear();
  p = AddBlock(root);
  s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
  s->AddFloatingObj(std::make_unique<TestBox>(30, 50, ALeft), 0);
  Append(*s, u"x");
  p->MyCell->Add(std::move(s), 0);
  s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), false);
  s->ClearAttr = clLeft;
  Append(*s, u"below");
  sec = s.get();
  p->MyCell->Add(std::move(s), 0);
  Layout(100);
  ASSERT_EQ(sec->Lines.size(), 2u);
  EXPECT_EQ(sec->Lines[0].Ln, 0);
  EXPECT_EQ(sec->Lines[1].Top, 50);
}

TEST_F(TextLayout, NoRoomBesideAFloatMovesTextBelowIt) {
  TBlock* p = AddBlock(root);
  auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
  s->AddFloatingObj(std::make_unique<TestBox>(95, 40, ALeft), 0);
  Append(*s, u"word");
  TSection* sec = s.get();
  p->MyCell->Add(std::move(s), 0);
  Layout(100);
  // Only 5 pixels beside the float: a spacer of exactly the float's height.
  ASSERT_EQ(LineTexts(*sec), (Lines{u"\x04", u"word "}));
  const LineRec& spacer = sec->Lines[sec->Lines.size() - 2];
  EXPECT_EQ(spacer.Ln, 0);
  EXPECT_EQ(spacer.LineHt, 40);
  EXPECT_EQ(sec->Lines.back().Top, 40);
}

// A floated object leaves the line, so preformatted text that may wrap breaks
// where it stood, from the first layout on, whatever width passes have run.
TEST_F(TextLayout, PreformattedTextMayBreakWhereAFloatStood) {
  Push(u"pre", {{PropIndices::WordWrap, PropValue(u"break-word")}});
  TBlock* p = AddBlock(root);
  auto pre =
      std::make_unique<TPreFormated>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), false);
  Append(*pre, u"aaa");
  pre->AddFloatingObj(std::make_unique<TestBox>(8, 8, ALeft), 0);
  Append(*pre, u"bbbcc");
  TSection* s = pre.get();
  p->MyCell->Add(std::move(pre), 0);
  Pop();
  Layout(44);
  EXPECT_EQ(LineTexts(*s), (Lines{u"aaa\x04", u"bbbcc "}));
}

TEST_F(TextLayout, HitTestsAndCaretPositions) {
  TBlock* p = AddBlock(root);
  TSection* s = AddText(*p->MyCell, u"abc def");
  Layout(400);
  platform::headless::RecordingCanvas canvas(400, 100);
  root.Draw(canvas, platform::Rect{0, 0, 400, 100}, 400, 0, 0, 0, 0);
  int xr = 0, yr = 0, ht = 0;
  bool intext = false;
  EXPECT_EQ(root.FindCursor(17, 5, xr, yr, ht, intext), 2);  // 17 is past the middle of 'b' (8..16)
  EXPECT_EQ(xr, 16);
  EXPECT_EQ(ht, 20);
  int x = 0, y = 0;
  ASSERT_TRUE(root.CursorToXY(4, x, y));
  EXPECT_EQ(x, 32);
  EXPECT_EQ(y, 0);
  // At or beyond the end the caret stands 15 pixels after the last character.
  ASSERT_TRUE(root.CursorToXY(100, x, y));
  EXPECT_EQ(x, 56 + 15);
  // Source positions round-trip through cursor positions.
  EXPECT_EQ(s->FindSourcePos(4), 4);
  EXPECT_EQ(root.FindDocPos(4, false), 4);
  EXPECT_EQ(root.FindDocPos(5000, false), root.Len);
  EXPECT_EQ(root.FindString(0, u"def", true), 4);
  EXPECT_EQ(root.FindStringR(7, u"abc", true), 0);
}

// Hit tests read what layout placed: a page answers the same before its
// first paint as after it.
TEST_F(TextLayout, LinksAnswerHitTestsBeforeAndAfterPainting) {
  TBlock* p = AddBlock(root);
  AddLinkedText(*p->MyCell, 7);
  Layout(400);
  for (const bool painted : {false, true}) {
    SCOPED_TRACE(painted ? "after a paint" : "before any paint");
    if (painted) {
      platform::headless::RecordingCanvas canvas(400, 100);
      root.Draw(canvas, platform::Rect{0, 0, 400, 100}, 400, 0, 0, 0, 0);
    }
    const TUrlTarget* hit = nullptr;
    const TIDObject* control = nullptr;
    std::u16string title;
    ASSERT_EQ(root.GetURL(30, 10, hit, control, title) & guUrl, guUrl);
    EXPECT_EQ(hit->URL, u"page.html");
    EXPECT_EQ(root.GetURL(5, 10, hit, control, title) & guUrl, 0u);
  }
  EXPECT_EQ(root.LinkList.size(), 1u);
}

// A section opened inside a link lists its first run as a link run; when it stays
// empty and is dropped, that run must leave the document's link list with it.
TEST_F(TextLayout, SectionsOpenedInsideALinkLeaveTheLinkListWhenFreed) {
  TBlock* p = AddBlock(root);
  TUrlTarget target;
  target.URL = u"page.html";
  target.ID = 3;
  stack.PushNewProp(u"a", u"", u"", u"link", u"", nullptr);
  auto empty =
      std::make_unique<TSection>(&root, nullptr, stack.Last(), &target, p->MyCell.get(), true);
  EXPECT_EQ(root.LinkList.size(), 1u);
  p->MyCell->Add(std::move(empty), 0);  // nothing in it: freed at once
  EXPECT_TRUE(root.LinkList.empty());

  {
    auto discarded =
        std::make_unique<TSection>(&root, nullptr, stack.Last(), &target, p->MyCell.get(), true);
    Append(*discarded, u"text");
    EXPECT_EQ(root.LinkList.size(), 1u);
  }
  EXPECT_TRUE(root.LinkList.empty());
  Pop();
}

TEST_F(TextLayout, LayingOutTwiceGivesTheSameTree) {
  TBlock* p = AddBlock(root);
  AddText(*p->MyCell, u"one two three four five six seven");
  Layout(100);
  const std::string first = root.Dump();
  const size_t positions = root.PositionList.size();
  Layout(300);
  Layout(100);
  EXPECT_EQ(root.Dump(), first);
  EXPECT_EQ(root.PositionList.size(), positions);
}

TEST_F(TextLayout, MinMaxWidths) {
  TBlock* p = AddBlock(root);
  TSection* s = AddText(*p->MyCell, u"a bbbb cc\bdddddddd e");
  int mn = 0, mx = 0;
  s->MinMaxWidth(mn, mx);
  EXPECT_EQ(mn, 64);      // "dddddddd"
  EXPECT_EQ(mx, 10 * 8);  // "dddddddd e" is the wider stretch between breaks
  int bmin = 0, bmax = 0;
  p->MinMaxWidth(bmin, bmax);
  EXPECT_EQ(bmin, 64);
  EXPECT_EQ(bmax, 80);
}

}  // namespace
}  // namespace norlo::test

namespace norlo::test {
namespace {

using TextBreaks = LayoutTest;

// Wide characters (U+3000 and above) break on either side of themselves, also next to
// Latin letters, unless the text must not wrap. Letters 8 pixels, ideographs 16.
TEST_F(TextBreaks, AroundWideCharacters) {
  struct Case {
    const char* name;
    std::u16string text;
    bool noWrap;
    int width;
    Lines expected;
  };
  const Case cases[] = {
      // "ab" + one ideograph is 32; a second would make 48 > 40.
      {"letters then ideographs",
       u"ab\u4e00\u4e8c\u4e09",
       false,
       40,
       {u"ab\u4e00", u"\u4e8c\u4e09 "}},
      // Two ideographs and "a" fill 40; the word "abcd" moves down whole.
      {"ideographs then a word", u"\u4e00\u4e8cabcd", false, 40, {u"\u4e00\u4e8c", u"abcd "}},
      {"ideographic full stop", u"\u4e00\u3002\u4e8c", false, 32, {u"\u4e00\u3002", u"\u4e8c "}},
      {"no wrap keeps them together",
       u"\u4e00\u4e8c\u4e09\u56db",
       true,
       40,
       {u"\u4e00\u4e8c\u4e09\u56db "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    TBlock* p = AddBlock(root);
    noBreak = c.noWrap;
    TSection* s = AddText(*p->MyCell, c.text);
    noBreak = false;
    Layout(c.width);
    EXPECT_EQ(LineTexts(*s), c.expected);
  }
}

// The narrowest a section can be: its widest unbreakable piece. A piece ending at a
// soft hyphen is measured with the hyphen it would show; a wbr adds nothing.
TEST_F(TextBreaks, SoftOpportunitiesInTheWidthRange) {
  struct Case {
    const char* name;
    std::u16string before, after;  // text around a wbr, when `wbr`
    bool wbr;
    int min, max;
  };
  const Case cases[] = {
      {"soft hyphen: \"abcde-\"", u"abcde\u00adfg", u"", false, 6 * 8, 7 * 8},
      {"wbr: \"abcde\" alone", u"abcde", u"fg", true, 5 * 8, 7 * 8},
      {"ideographs: one each", u"\u4e00\u4e8c\u4e09", u"", false, 16, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.Clear();
    TBlock* p = AddBlock(root);
    auto s =
        std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, p->MyCell.get(), true);
    Append(*s, c.before);
    if (c.wbr) s->AddOpBrk();
    Append(*s, c.after);
    TSection* sec = s.get();
    p->MyCell->Add(std::move(s), nextIndex);
    int mn = 0, mx = 0;
    sec->MinMaxWidth(mn, mx);
    EXPECT_EQ(mn, c.min);
    EXPECT_EQ(mx, c.max);
  }
}

// A line broken at a soft hyphen is painted with the hyphen; an unbroken one without.
TEST_F(TextBreaks, SoftHyphenIsPaintedOnlyWhereTheLineBreaks) {
  TBlock* p = AddBlock(root);
  TSection* s = AddText(*p->MyCell, u"abcde\u00adfg hi");
  struct Case {
    int width;
    std::vector<std::u16string> painted;
  };
  // At 48 "abcde-" fills the line; at 400 everything fits on one.
  for (const Case& c : {Case{48, {u"abcde-", u"fg hi"}}, Case{400, {u"abcdefg hi"}}}) {
    SCOPED_TRACE(c.width);
    Layout(c.width);
    platform::headless::RecordingCanvas canvas(400, 100);
    root.Draw(canvas, platform::Rect{0, 0, 400, 100}, c.width, 0, 0, 0, 0);
    std::vector<std::u16string> painted;
    for (const platform::TextRun& run : canvas.TextRuns()) painted.push_back(run.text);
    EXPECT_EQ(painted, c.painted);
    EXPECT_EQ(s->Lines[0].Shy, c.width == 48);
  }
}

}  // namespace
}  // namespace norlo::test
