// The default sheet a page starts from follows its doctype: a modern one gets
// the spacing, indents and heading sizes current browsers use, any other page
// keeps the viewer's classic defaults. Laid out on the headless backend with
// a 12-point (16 px) default, so every length is exact.

#include <gtest/gtest.h>

#include <string>

#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::test {
namespace {

constexpr const char* Modern = "<!DOCTYPE html>";
constexpr const char* Transitional =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr const char* Legacy = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">";

// What the dump says of one block.
struct BlockGeometry {
  int Top = -1, Right = -1, Bottom = -1, Left = -1;  // margins
  int PaddingLeft = -1;
  int LineHeight = -1;  // of its first line
};

int FieldAfter(const std::string& Line, const std::string& Name, int Index = 0) {
  std::size_t At = Line.find(" " + Name + "=");
  if (At == std::string::npos) return -1;
  At += Name.size() + 2;
  for (int I = 0; I < Index; ++I) At = Line.find(',', At) + 1;
  return std::stoi(Line.substr(At));
}

class DefaultSheetModeTest : public ::testing::Test {
 protected:
  std::string Build(const std::string& Html) {
    root.Clear();
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 5, 10);
    ParseHtmlDocument(platform::DecodeUtf8Lenient(Html), root);
    int Curs = 0, ScrollWidth = 0;
    root.DoLogic(0, 800, 0, 0, ScrollWidth, Curs);
    return root.Dump();
  }
  // The innermost block whose first line starts with Text. Margins in the
  // dump are what is left after collapsing, so the pages put each element
  // between blocks without margins of their own.
  // Up counts the blocks to go out from there (a list around its item).
  static BlockGeometry Find(const std::string& Dump, const std::string& Text, int Up = 0) {
    BlockGeometry G;
    const std::size_t LineAt = Dump.find("\"" + Text);
    if (LineAt == std::string::npos) return G;
    const std::size_t LineStart = Dump.rfind('\n', LineAt) + 1;
    const std::string Line = Dump.substr(LineStart, Dump.find('\n', LineAt) - LineStart);
    G.LineHeight = FieldAfter(Line, "h");
    std::size_t BlockAt = Dump.rfind(" margin=", LineAt);
    for (int I = 0; I < Up; ++I) BlockAt = Dump.rfind(" margin=", BlockAt - 1);
    const std::size_t BlockStart = Dump.rfind('\n', BlockAt) + 1;
    const std::string Block = Dump.substr(BlockStart, Dump.find('\n', BlockAt) - BlockStart);
    G.Top = FieldAfter(Block, "margin", 0);
    G.Right = FieldAfter(Block, "margin", 1);
    G.Bottom = FieldAfter(Block, "margin", 2);
    G.Left = FieldAfter(Block, "margin", 3);
    G.PaddingLeft = FieldAfter(Block, "padding", 3);
    return G;
  }

  platform::headless::HeadlessPlatform platform;
  TDocumentHost host;
  TSectionList root{&host};
};

// Each element alone between two plain blocks: its top margin shows on its
// own block, its bottom margin on the block after it.
TEST_F(DefaultSheetModeTest, ElementsGetTheirModesMarginsIndentsAndSizes) {
  struct Case {
    const char* Doctype;
    const char* Element;  // markup whose first line starts with "x"
    int Top, Bottom, Left, Right, PaddingLeft, LineHeight;
    int Up = 0;  // blocks out from the one of the line
  };
  const Case Cases[] = {
      // Standards mode: the browsers' defaults at a 16 px default size.
      {Modern, "<p>x</p>", 16, 16, 0, 0, 0, 20},
      {Modern, "<h1>x</h1>", 21, 21, 0, 0, 0, 40},  // 32 px, 0.67em
      {Modern, "<h2>x</h2>", 20, 20, 0, 0, 0, 30},  // 24 px, 0.83em
      {Modern, "<h3>x</h3>", 19, 19, 0, 0, 0, 23},  // 19 px, 1em
      {Modern, "<h4>x</h4>", 21, 21, 0, 0, 0, 20},  // 16 px, 1.33em
      {Modern, "<h5>x</h5>", 22, 22, 0, 0, 0, 16},  // 13 px, 1.67em
      {Modern, "<h6>x</h6>", 26, 26, 0, 0, 0, 13},  // 11 px, 2.33em
      {Modern, "<ul><li>x</li></ul>", 16, 16, 0, 0, 40, 20, 1},
      {Modern, "<ol><li>x</li></ol>", 16, 16, 0, 0, 40, 20, 1},
      {Modern, "<ul><li>y<ul><li>x</li></ul></li></ul>", 0, 16, 0, 0, 40, 20,
       1},  // nested: no spacing
      {Modern, "<blockquote>x</blockquote>", 16, 16, 40, 40, 0, 20},
      {Modern, "<pre>x</pre>", 13, 13, 0, 0, 0, 16},  // 13 px monospace
      {Modern, "<div><code>x</code></div>", 0, 0, 0, 0, 0, 16},
      {Modern, "<dl><dd>x</dd></dl>", 0, 16, 40, 0, 0, 20},  // the list's 1em below
      {Transitional, "<p>x</p>", 16, 16, 0, 0, 0, 20},
      // Every other page: the classic defaults.
      {"", "<p>x</p>", 14, 14, 0, 0, 0, 20},
      {"", "<h1>x</h1>", 19, 19, 0, 0, 0, 40},
      {"", "<ul><li>x</li></ul>", 14, 14, 0, 0, 35, 20, 1},
      {"", "<blockquote>x</blockquote>", 14, 14, 0, 0, 35, 20},
      {"", "<div><kbd><code>x</code></kbd></div>", 0, 0, 0, 0, 0, 13},  // each shrinks again
      {"", "<dl><dd>x</dd></dl>", 0, 0, 0, 0, 35, 20},
      {Legacy, "<p>x</p>", 14, 14, 0, 0, 0, 20},
  };
  for (const Case& C : Cases) {
    const std::string Dump =
        Build(std::string(C.Doctype) + "<div>a</div>" + C.Element + "<div>z</div>");
    const BlockGeometry X = Find(Dump, "x", C.Up);
    const BlockGeometry After = Find(Dump, "z");
    SCOPED_TRACE(std::string(C.Doctype) + C.Element + "\n" + Dump);
    EXPECT_EQ(X.Top, C.Top);
    EXPECT_EQ(After.Top, C.Bottom);
    EXPECT_EQ(X.Left, C.Left);
    EXPECT_EQ(X.Right, C.Right);
    EXPECT_EQ(X.PaddingLeft, C.PaddingLeft);
    EXPECT_EQ(X.LineHeight, C.LineHeight);
  }
}

// The page margin, and the classic rules that take default margins away at
// the edges of cells and list items, which standards-mode pages never see.
TEST_F(DefaultSheetModeTest, EdgeMarginsFollowTheMode) {
  struct Case {
    const char* Page;
    const char* Text;
    int Top, Bottom, Left;
  };
  const Case Cases[] = {
      {"<!DOCTYPE html><body>x</body>", "x", 8, 8, 8},
      {"<body>x</body>", "x", 5, 5, 10},
      {"<!DOCTYPE html><body marginwidth=3>x</body>", "x", 8, 8, 3},
      // A cell's first and last paragraph keep their spacing in standards mode.
      {"<!DOCTYPE html><table><tr><td><p>x</p></td></tr></table>", "x", 16, 16, 0},
      {"<table><tr><td><p>x</p></td></tr></table>", "x", 0, 0, 0},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(C.Page);
    SCOPED_TRACE(std::string(C.Page) + "\n" + Dump);
    std::string Body = C.Text;
    BlockGeometry G = Find(Dump, C.Text);
    if (std::string(C.Page).find("<table>") == std::string::npos) {
      // The page margin is the body's.
      const std::size_t At = Dump.find("TBodyBlock");
      const std::string Line = Dump.substr(At, Dump.find('\n', At) - At);
      G = {FieldAfter(Line, "margin", 0), 0, FieldAfter(Line, "margin", 2),
           FieldAfter(Line, "margin", 3)};
    }
    EXPECT_EQ(G.Top, C.Top);
    EXPECT_EQ(G.Bottom, C.Bottom);
    EXPECT_EQ(G.Left, C.Left);
  }
}

// The last paragraph of a list item keeps its bottom margin in standards
// mode, and it passes on through the item and the list to what follows; the
// classic rule drops it and gives the list the default spacing instead, even
// over the page's own margin.
TEST_F(DefaultSheetModeTest, TheLastMarginInAListItemIsDroppedOnlyOnClassicPages) {
  const std::string Item =
      "<div>a</div><ul style=\"margin-bottom:2px\"><li><p>x</p></li></ul><div>z</div>";
  EXPECT_EQ(Find(Build(std::string(Modern) + Item), "z").Top, 16);
  EXPECT_EQ(Find(Build(Item), "z").Top, 14);
}

}  // namespace
}  // namespace norlo::test
