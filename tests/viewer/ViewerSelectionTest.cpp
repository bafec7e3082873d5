// Selection, search and copying in the viewer over the real document root and builder
// on the headless backend: what the mouse selects, what a search finds and what a copy
// puts on the clipboard.

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "tests/viewer/EngineViewerFixture.h"

namespace norlo::testing {
namespace {

using platform::MouseButton;
using platform::Point;

class ViewerSelectionTest : public EngineViewerTest {
 protected:
  // Loads a page and paints it once, as the window does.
  void Load(const std::string& Html) {
    EngineViewerTest::Load(Html);
    Surface.Paint();
  }
  // A client point inside the character at display position Pos (its left half).
  Point PointAt(int Pos) {
    int X = 0, Y = 0;
    EXPECT_TRUE(Viewer->DisplayPosToXy(Pos, X, Y)) << Pos;
    return Point{X - Viewer->HScrollBarPosition() + 1, Y - Document->YOff() + 4};
  }
  // The display position of the first occurrence of Text on the page.
  int PosOf(const std::u16string& Text) {
    const int Caret = Viewer->SelStart(), SelB = Document->SelB(), SelE = Document->SelE();
    Viewer->SetSelStart(0);
    const bool Found = Viewer->Find(Text, true);
    const int Pos = Document->SelB();
    Viewer->SetSelStart(Caret);
    Document->SetSelection(SelB, SelE);
    EXPECT_TRUE(Found) << "not on the page";
    return Pos;
  }

  // A double click on a page, Offset characters into the first occurrence of ClickOn.
  struct WordCase {
    const char* Page;
    std::u16string ClickOn;
    int Offset;
    std::u16string Word;  // what it selects
  };
  void ExpectDoubleClicksSelect(std::span<const WordCase> Cases) {
    for (const WordCase& C : Cases) {
      SCOPED_TRACE(C.Page);
      Load(C.Page);
      const Point At = PointAt(PosOf(C.ClickOn) + C.Offset);
      Click(At);
      Surface.DoubleClick(At.x, At.y);
      Surface.MouseUp(MouseButton::Left, At.x, At.y);
      EXPECT_EQ(Viewer->SelText(), C.Word);
    }
  }
  void Drag(Point From, Point To, platform::ShiftState Shift = 0) {
    Surface.MouseDown(MouseButton::Left, From.x, From.y, platform::kLeftButton | Shift);
    Surface.MouseMove(To.x, To.y, platform::kLeftButton | Shift);
    Surface.MouseUp(MouseButton::Left, To.x, To.y, Shift);
  }
  void Click(Point At, platform::ShiftState Shift = 0) {
    Surface.MouseDown(MouseButton::Left, At.x, At.y, platform::kLeftButton | Shift);
    Surface.MouseUp(MouseButton::Left, At.x, At.y, Shift);
  }
  platform::headless::HeadlessClipboard& Clipboard() { return Platform.SystemClipboard(); }
};

TEST_F(ViewerSelectionTest, DragSelectsFromThePressToTheRelease) {
  Load("<p>Call <a href=\"x.html\">GetValue</a> to read it.</p>");
  const int From = PosOf(u"Call"), To = PosOf(u"read");
  Drag(PointAt(From + 1), PointAt(To));
  EXPECT_EQ(Viewer->SelText(), u"all GetValue to ");
  EXPECT_EQ(Viewer->SelStart(), To);  // the caret follows the pointer
  EXPECT_EQ(Viewer->SelLength(), From + 1 - To);

  // Dragging backwards gives the same range the other way round.
  Drag(PointAt(To), PointAt(From + 1));
  EXPECT_EQ(Viewer->SelText(), u"all GetValue to ");
  EXPECT_EQ(Viewer->SelLength(), To - (From + 1));
}

TEST_F(ViewerSelectionTest, ClickShiftClickAndAPlainClick) {
  Load("<p>one two three four</p>");
  const int Two = PosOf(u"two"), Four = PosOf(u"four");
  Click(PointAt(Two));
  EXPECT_EQ(Viewer->SelText(), u"");
  const int Changes = Clipboard().ChangeCount();
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().ChangeCount(), Changes) << "a click selects nothing to copy";

  Click(PointAt(Four), platform::kShiftKey);
  EXPECT_EQ(Viewer->SelText(), u"two three ");
  EXPECT_EQ(Viewer->SelStart(), Two) << "the caret stays at the first click";
  EXPECT_EQ(Viewer->SelLength(), Four - Two);

  // A shift-drag goes on from the caret, not from where the button went down.
  Drag(PointAt(Four), PointAt(Four + 2), platform::kShiftKey);
  EXPECT_EQ(Viewer->SelText(), u"two three fo");
}

TEST_F(ViewerSelectionTest, DoubleClickSelectsTheWordUnderThePointer) {
  const WordCase Cases[] = {
      {"<p>see abc123def now</p>", u"abc123def", 3, u"abc123def"},
      {"<p>l'\xC3\xA9t\xC3\xA9 est l\xC3\xA0</p>", u"t\u00E9", 0, u"\u00E9t\u00E9"},
      {"<p>call set_value(x) now</p>", u"value", 2, u"value"},
      {"<p>version 10.25 here</p>", u"25", 1, u"25"},
      {"<p>end of it.</p>", u"it.", 1, u"it"},
  };
  ExpectDoubleClicksSelect(Cases);
}

// With identifier words on (the browser's content pane), a double click takes a whole
// identifier; on prose it still takes one word.
TEST_F(ViewerSelectionTest, DoubleClickWithIdentifierWordsSelectsTheWholeIdentifier) {
  const WordCase Cases[] = {
      {"<p>returns NORLO_E_BUSY now</p>", u"BUSY", 1, u"NORLO_E_BUSY"},
      {"<p>returns NORLO_E_BUSY now</p>", u"_E_", 0, u"NORLO_E_BUSY"},
      {"<p>see std::vector::insert(pos)</p>", u"vector", 2, u"std::vector::insert"},
      {"<p>call p-&gt;next, $value or @Override.</p>", u"next", 0, u"p->next"},
      {"<p>call p-&gt;next, $value or @Override.</p>", u"value", 1, u"$value"},
      {"<p>call p-&gt;next, $value or @Override.</p>", u"Override", 3, u"@Override"},
      {"<p>version 10.25 here</p>", u"25", 1, u"10.25"},
      {"<p>end of it. Then more</p>", u"it.", 1, u"it"},
      {"<p>l'\xC3\xA9t\xC3\xA9 a - b</p>", u"t\u00E9", 0, u"\u00E9t\u00E9"},
      {"<p>the <b>std</b>::vector</p>", u"std", 1, u"std::vector"},  // styled parts hold together
  };
  Viewer->SetIdentifierWords(true);
  ExpectDoubleClicksSelect(Cases);
}

TEST_F(ViewerSelectionTest, SelectAllGivesThePageAsText) {
  Load(
      "<h1>Title</h1><p>First para with <b>bold</b> and a <a href=\"x\">link</a>.</p>"
      "<ul><li>item one</li><li>item two</li></ul><ol><li>first</li></ol>"
      "one<br>two<hr>after rule <img src=\"none.png\" width=10 height=10> image"
      "<pre>code line 1\n  code line 2</pre>end");
  Viewer->SelectAll();
  // List markers and pictures are no text (the spaces around the picture stay); a forced
  // break, the end of a block and a rule are line ends, a paragraph adds an empty line.
  const std::u16string Expected =
      u"Title\r\nFirst para with bold and a link.\r\n\r\nitem one\r\nitem two\r\nfirst\r\n"
      u"one\r\ntwo\r\n\r\nafter rule  image\r\ncode line 1\r\n  code line 2\r\nend";
  EXPECT_EQ(Viewer->SelText(), Expected);
  EXPECT_EQ(Document->GetSelLength(), static_cast<int>(Expected.size()));

  // A caller's buffer gets what fits, always closed by #0.
  char16_t Buffer[8];
  EXPECT_EQ(Viewer->GetSelTextBuf(Buffer, 8), 8);
  EXPECT_EQ(std::u16string(Buffer), u"Title\r\n");
  EXPECT_EQ(Viewer->GetSelTextBuf(Buffer, 0), 0);
  Viewer->SetSelStart(3);
  Buffer[0] = u'x';
  EXPECT_EQ(Viewer->GetSelTextBuf(Buffer, 8), 1);
  EXPECT_EQ(Buffer[0], 0);
}

TEST_F(ViewerSelectionTest, ADragThatStartsBelowTheLastLineSelectsUpToTheEnd) {
  Load("<p>alpha beta gamma</p>");
  const Point Beta = PointAt(PosOf(u"beta"));
  Drag(Point{Beta.x, 250}, Beta);
  EXPECT_EQ(Viewer->SelText(), u"beta gamma");
  // And a drag from the text down into the empty space below ends at the end too.
  Drag(Beta, Point{5, 280});
  EXPECT_EQ(Viewer->SelText(), u"beta gamma");
}

TEST_F(ViewerSelectionTest, NoSelectKeepsEverySelectionOut) {
  Load("<p>alpha beta gamma</p>");
  Viewer->SetNoSelect(true);
  const Point Beta = PointAt(PosOf(u"beta"));
  Drag(PointAt(0), Beta);
  EXPECT_EQ(Viewer->SelText(), u"");
  Click(Beta);
  Surface.DoubleClick(Beta.x, Beta.y);
  Surface.MouseUp(MouseButton::Left, Beta.x, Beta.y);
  EXPECT_EQ(Viewer->SelText(), u"");
  Viewer->SelectAll();
  Surface.KeyDown(platform::ViewerKey::A, platform::kCtrlKey);
  EXPECT_EQ(Viewer->SelText(), u"");
}

TEST_F(ViewerSelectionTest, TheSelectionOutlivesARelayoutButNotANewPage) {
  Load("<p>one two three four five six seven eight nine ten eleven twelve</p>");
  const int Three = PosOf(u"three");
  Viewer->SetSelStart(Three);
  Viewer->SetSelLength(11);
  EXPECT_EQ(Viewer->SelText(), u"three four ");
  Surface.Resize(120, 300);  // the paragraph now wraps over several lines
  Surface.Paint();
  EXPECT_EQ(Viewer->SelText(), u"three four ");
  EXPECT_EQ(Viewer->SelStart(), Three);

  // A length past the end stops at the end of the page.
  Viewer->SetSelLength(100000);
  EXPECT_EQ(Viewer->SelText(), u"three four five six seven eight nine ten eleven twelve");

  Load("<p>short</p>");
  EXPECT_EQ(Viewer->SelText(), u"");
  EXPECT_EQ(Viewer->SelStart(), 0);
  Viewer->SelectAll();
  Viewer->Clear();
  EXPECT_EQ(Viewer->SelText(), u"");
  EXPECT_EQ(Document->SelB(), Document->SelE());
  Viewer->SelectAll();  // an empty viewer has nothing to select
  EXPECT_EQ(Viewer->SelText(), u"");
}

TEST_F(ViewerSelectionTest, CtrlASelectsAllAndCtrlCCopies) {
  Load("<p>alpha</p><p>beta</p>");
  Surface.KeyDown(platform::ViewerKey::A, platform::kCtrlKey);
  EXPECT_EQ(Viewer->SelText(), u"alpha\r\n\r\nbeta");
  Surface.KeyDown(platform::ViewerKey::C, platform::kCtrlKey);
  EXPECT_EQ(Clipboard().Text(), u"alpha\r\n\r\nbeta");
  // Without Ctrl the letters do nothing.
  Viewer->SetSelStart(0);
  Surface.KeyDown(platform::ViewerKey::A);
  EXPECT_EQ(Viewer->SelText(), u"");
}

TEST_F(ViewerSelectionTest, DraggingBelowTheWindowSelectsOnAsThePageScrolls) {
  std::string Html;
  for (int I = 10; I < 60; ++I) Html += "line " + std::to_string(I) + "<br>";
  Load(Html);
  auto Length = [this] { return Document->SelE() - Document->SelB(); };
  auto& Clock = Platform.Events();
  const Point Start = PointAt(0);
  Surface.MouseDown(MouseButton::Left, Start.x, Start.y, platform::kLeftButton);
  Surface.MouseMove(Start.x, 320, platform::kLeftButton);
  // Below the window the selection runs to the visible edge.
  const int AtEdge = Length();
  EXPECT_GT(AtEdge, 0);
  int X = 0, Y = 0;
  ASSERT_TRUE(Viewer->DisplayPosToXy(AtEdge, X, Y));
  EXPECT_LE(Y, 300 + 30);
  EXPECT_GE(Y, 300 - 60);

  Clock.RunPosted();
  Surface.Paint();
  Clock.Advance(100);
  EXPECT_GT(Viewer->VScrollBarPosition(), 0);
  EXPECT_GT(Length(), AtEdge) << "the scrolled-in lines join the selection";
  Surface.MouseUp(MouseButton::Left, Start.x, 320);
  const std::u16string Text = Viewer->SelText();
  EXPECT_EQ(Text.substr(0, 9), u"line 10\r\n");
}

TEST_F(ViewerSelectionTest, FindStepsThroughTheMatchesInEitherDirection) {
  Load("<p>A Table here.</p><div>table <b>TABLE</b></div><p>last table</p>");
  const int First = PosOf(u"Table"), Second = PosOf(u"table"), Third = PosOf(u"TABLE"),
            Fourth = PosOf(u"last") + 5;
  Viewer->SetSelStart(0);
  // Without case every spelling matches, across the ends of paragraphs and blocks.
  for (const int Expected : {First, Second, Third, Fourth}) {
    ASSERT_TRUE(Viewer->Find(u"TABLE", false));
    EXPECT_EQ(Document->SelB(), Expected);
    EXPECT_EQ(Viewer->SelText().size(), 5u);
    EXPECT_EQ(Viewer->SelStart(), Expected + 5);
  }
  // At the last match the search stops: no wrap, nothing changes.
  EXPECT_FALSE(Viewer->Find(u"table", false));
  EXPECT_EQ(Document->SelB(), Fourth);
  EXPECT_EQ(Viewer->SelStart(), Fourth + 5);

  // Backwards, with case: only the exact spelling, and the caret at the match's start.
  ASSERT_TRUE(Viewer->FindEx(u"table", true, true));
  EXPECT_EQ(Document->SelB(), Fourth);
  EXPECT_EQ(Viewer->SelStart(), Fourth);
  ASSERT_TRUE(Viewer->FindEx(u"table", true, true));
  EXPECT_EQ(Document->SelB(), Second);
  EXPECT_FALSE(Viewer->FindEx(u"table", true, true));
  EXPECT_EQ(Document->SelB(), Second);
  EXPECT_FALSE(Viewer->FindEx(u"", false, false));
}

TEST_F(ViewerSelectionTest, FindFoldsCaseBeyondAscii) {
  Load(
      "<p>\xC3\x89T\xC3\x89 and \xCE\xA9mega and \xD0\x9C\xD0\x98\xD0\xA0</p>");  // ÉTÉ, Ωmega, МИР
  for (const std::u16string Sought : {u"\u00E9t\u00E9", u"\u03C9MEGA", u"\u043C\u0438\u0440"}) {
    Viewer->SetSelStart(0);
    EXPECT_TRUE(Viewer->Find(Sought, false));
    EXPECT_EQ(Viewer->SelText().size(), Sought.size());
    Viewer->SetSelStart(0);
    EXPECT_FALSE(Viewer->Find(Sought, true));
  }
}

TEST_F(ViewerSelectionTest, FindScrollsTheMatchIntoView) {
  std::string Html = "<p>top</p>";
  for (int I = 0; I < 80; ++I) Html += "<p>filler " + std::to_string(I) + "</p>";
  Html += "<p>needle</p>";
  Load(Html);
  ASSERT_EQ(Viewer->VScrollBarPosition(), 0);
  ASSERT_TRUE(Viewer->Find(u"needle", true));
  int X = 0, Y = 0;
  ASSERT_TRUE(Viewer->DisplayPosToXy(Document->SelB(), X, Y));
  const int Top = Viewer->VScrollBarPosition();
  EXPECT_GT(Top, 0);
  EXPECT_GE(Y, Top);
  EXPECT_LE(Y, Top + 300 - 20);
  // Backwards to the top brings the page back.
  ASSERT_TRUE(Viewer->FindEx(u"top", true, true));
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
}

TEST_F(ViewerSelectionTest, CopyPutsTheTextAndTheFragmentInOneChange) {
  Load(
      "<html><head><meta charset=\"utf-8\"><title>T</title></head><body>"
      "<p>Use <code>Get(&amp;x)</code> \xF0\x9F\x98\x80 here.</p><p>Next</p></body></html>");
  Viewer->SetDefFontName(u"Arial");
  Viewer->SetDefFontSize(10);
  const int From = PosOf(u"Get"), To = PosOf(u"Next") + 4;
  Viewer->SetSelStart(From);
  Viewer->SetSelLength(To - From);
  const int Changes = Clipboard().ChangeCount();
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().ChangeCount(), Changes + 1);
  EXPECT_EQ(Clipboard().Text(), u"Get(&x) \U0001F600 here.\r\n\r\nNext");
  // The fragment alone: the paragraph and the code the selection starts in, each with
  // the font its text was drawn in.
  EXPECT_EQ(Clipboard().Html(),
            "<meta charset=\"utf-8\"><p style=\"font-family: &quot;Times New Roman&quot;; "
            "font-size: 16px; color: #000000\"><code style=\"font-family: &quot;Courier "
            "New&quot;; font-size: 13px; color: #000000\">Get(&amp;x)</code> \xF0\x9F\x98\x80 "
            "here.</p><p style=\"font-family: &quot;Times New Roman&quot;; font-size: 16px; "
            "color: #000000\">Next</p>");

  // A buffer one character short of the pair keeps the pair out whole.
  Viewer->SetSelStart(PosOf(u"\U0001F600") - 1);
  Viewer->SetSelLength(3);
  char16_t Buffer[3];
  EXPECT_EQ(Viewer->GetSelTextBuf(Buffer, 3), 2);
  EXPECT_EQ(std::u16string(Buffer), u" ");
}

TEST_F(ViewerSelectionTest, TablesTakePartCellByCellInRowMajorOrder) {
  Load(
      "<p>Before</p><table border=1><tr><td>Name</td><td>Value one</td></tr>"
      "<tr><td>Other</td><td>Value two</td></tr></table><p>After</p>");
  const int Name = PosOf(u"Name"), One = PosOf(u"Value one"), Other = PosOf(u"Other"),
            Two = PosOf(u"Value two"), Before = PosOf(u"Before"), After = PosOf(u"After");
  // A drag from the first cell to the last selects the cells row by row.
  const Point End = PointAt(Two + 8);
  Drag(PointAt(Name), Point{End.x + 5, End.y});
  EXPECT_EQ(Viewer->SelText(), u"Name\r\nValue one\r\nOther\r\nValue two");

  // A search goes through the cells in the same order, and back.
  Viewer->SetSelStart(0);
  for (const int Expected : {One, Other, Two}) {
    ASSERT_TRUE(Viewer->Find(Expected == Other ? u"OTHER" : u"value", false));
    EXPECT_EQ(Document->SelB(), Expected);
  }
  ASSERT_TRUE(Viewer->Find(u"after", false));
  ASSERT_TRUE(Viewer->FindEx(u"value", false, true));
  EXPECT_EQ(Document->SelB(), Two);
  ASSERT_TRUE(Viewer->FindEx(u"value", false, true));
  EXPECT_EQ(Document->SelB(), One);

  // Copying across the table: each row a line of tab-separated cells, and the table's
  // markup in the fragment. The selected text itself keeps the cells one by one.
  Drag(PointAt(Before + 3), PointAt(After + 2));
  EXPECT_EQ(Viewer->SelText(), u"ore\r\n\r\nName\r\nValue one\r\nOther\r\nValue two\r\nAf");
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().Text(), u"ore\r\n\r\nName\tValue one\r\nOther\tValue two\r\nAf");
  const std::string Html = Clipboard().Html();
  EXPECT_NE(Html.find(">ore</p><table border=1><tr><td style="), std::string::npos) << Html;
  EXPECT_NE(Html.find(">Value two</td></tr></table><p style="), std::string::npos) << Html;
  EXPECT_TRUE(Html.ends_with(">Af</p>")) << Html;

  // From inside a row: the row's selected cells; a cell of several lines stays one.
  Load(
      "<table><tr><td>a</td><td><p>b1</p><p>b2</p></td><td>c</td></tr>"
      "<tr><td>d</td><td>e</td></tr></table>");
  Viewer->SetSelStart(PosOf(u"b1"));
  Viewer->SetSelLength(PosOf(u"e") + 1 - PosOf(u"b1"));
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().Text(), u"b1 b2\tc\r\nd\te");
}

TEST_F(ViewerSelectionTest, CopiedListItemsKeepTheirNumbers) {
  Load(
      "<ol><li>One <code>a()</code></li><li>Two</li></ol>"
      "<ol type=a start=3><li>Cee</li></ol><ul><li>Dot</li></ul><p>End</p>");
  Viewer->SelectAll();
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().Text(), u"1. One a()\r\n2. Two\r\nc. Cee\r\nDot\r\nEnd");
  // An item the selection starts inside has no number of its own.
  Viewer->SetSelStart(PosOf(u"ne"));
  Viewer->SetSelLength(PosOf(u"Two") + 3 - PosOf(u"ne"));
  Viewer->CopyToClipboard();
  EXPECT_EQ(Clipboard().Text(), u"ne a()\r\n2. Two");
  EXPECT_TRUE(Clipboard().Html().starts_with("<meta charset=\"utf-8\"><ol><li style="))
      << Clipboard().Html();
}

TEST_F(ViewerSelectionTest, ThePrimarySelectionFollowsTheReadersSelecting) {
  Load("<p>Call <b>GetValue</b> to read it.</p><p>Second line</p>");
  // A drag.
  Drag(PointAt(PosOf(u"GetValue")), PointAt(PosOf(u" to")));
  EXPECT_EQ(Clipboard().PrimaryText(), u"GetValue");
  EXPECT_NE(Clipboard().PrimaryHtml().find(">GetValue</b></p>"), std::string::npos)
      << Clipboard().PrimaryHtml();
  // A double click on a word.
  const Point At = PointAt(PosOf(u"read") + 1);
  Click(At);
  Surface.DoubleClick(At.x, At.y);
  Surface.MouseUp(MouseButton::Left, At.x, At.y);
  EXPECT_EQ(Clipboard().PrimaryText(), u"read");
  // Ctrl+A.
  Surface.KeyDown(platform::ViewerKey::A, platform::kCtrlKey);
  EXPECT_EQ(Clipboard().PrimaryText(), u"Call GetValue to read it.\r\n\r\nSecond line");
  // A plain click selects nothing and leaves the primary selection; the clipboard
  // itself never changed.
  Click(PointAt(PosOf(u"Second")));
  EXPECT_EQ(Clipboard().PrimaryText(), u"Call GetValue to read it.\r\n\r\nSecond line");
  EXPECT_EQ(Clipboard().ChangeCount(), 0);
}

}  // namespace
}  // namespace norlo::testing
