// How the builder shapes the boxes of a page as a browser does: the root
// element's style, a table tag that ends the open table, inline elements shown
// as blocks. Pages are built into the layout's document root and laid out on
// the headless backend (characters 8 pixels wide at the default size).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/core/TUrlTarget.h"
#include "html/layout/FontObj.h"
#include "tests/builder/LaidOutPage.h"

namespace norlo::test {
namespace {

class PageStructureTest : public LaidOutPageTest {
 protected:
  // The text of each laid-out line, top to bottom, after its top or its height when asked.
  enum class With { Text, Top, Height };
  static std::vector<std::string> Lines(const std::string& Dump, With What = With::Text) {
    std::vector<std::string> Out;
    for (size_t At = Dump.find("line y="); At != std::string::npos;
         At = Dump.find("line y=", At + 1)) {
      const size_t H = Dump.find(" h=", At), Base = Dump.find(" base=", At);
      const size_t Open = Dump.find('"', At), Close = Dump.find('"', Open + 1);
      const std::string Text = Dump.substr(Open + 1, Close - Open - 1);
      Out.push_back(What == With::Top      ? Dump.substr(At, H - At) + " " + Text
                    : What == With::Height ? Dump.substr(H, Base - H) + " " + Text
                                           : Text);
    }
    return Out;
  }
};

// The html element's rules style the page as the same rules on the body do, and its background
// colours the canvas; a page without an html tag keeps the defaults.
TEST_F(PageStructureTest, TheRootElementsStyleIsInheritedByThePage) {
  const std::string Page = "<p>Hello <em>world</em></p><div>Plain <small>small</small></div>";
  struct Case {
    const char* Sheet;
    const char* SameAsOnBody;
  };
  const Case Cases[] = {
      {"html { font-size: 20px }", "body { font-size: 20px }"},
      {"html { font-size: 10px } body { font-size: 2em }", "body { font-size: 20px }"},
      {"html { color: #800000; font-family: monospace }",
       "body { color: #800000; font-family: monospace }"},
      {"html { font-size: 20px } p { font-size: 1.5em }",
       "body { font-size: 20px } p { font-size: 1.5em }"},
  };
  for (const Case& C : Cases) {
    const std::string OnRoot = Build("<!DOCTYPE html><html><head><style>" + std::string(C.Sheet) +
                                     "</style></head><body>" + Page);
    const std::string OnBody = Build("<!DOCTYPE html><html><head><style>" +
                                     std::string(C.SameAsOnBody) + "</style></head><body>" + Page);
    EXPECT_EQ(OnRoot, OnBody) << C.Sheet;
  }
  // Without a body tag the lines are as large (the body's margins are the viewer's then).
  EXPECT_EQ(
      Lines(Build("<html><style>html { font-size: 20px }</style>" + Page), With::Height),
      Lines(Build("<html><style>body { font-size: 20px }</style><body>" + Page), With::Height));
  // An html tag inside the page styles nothing.
  EXPECT_EQ(Build("<!DOCTYPE html><style>html { font-size: 30px }</style><body><p>x</p><html>"),
            Build("<!DOCTYPE html><style>html { font-size: 30px }</style><body><p>x</p>"));

  Build("<!DOCTYPE html><html><style>html { background: #102030 }</style><body>x");
  EXPECT_EQ(root.BackGround, platform::Rgb(0x10, 0x20, 0x30));
  Build(
      "<!DOCTYPE html><html><style>html { background: #102030 } body { background: #405060 }"
      "</style><body>x");
  EXPECT_EQ(root.BackGround, platform::Rgb(0x40, 0x50, 0x60));
}

// A table start tag between the rows of an open table ends that table: the second table follows
// the first instead of standing before it, and neither holds the other.
TEST_F(PageStructureTest, ATableTagOutsideEveryCellEndsTheOpenTable) {
  struct Case {
    const char* Html;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {"<table><tr><td>one</td></tr><table><tr><td>two</td></tr></table><p>after",
       {"one ", "two ", "after "}},
      {"<table><tr><td>one</td><table><tr><td>two</table>after", {"one ", "two ", "after "}},
      {"<table><tr><td>one<table><tr><td>inside</table></td></tr></table>after",
       {"one ", "inside ", "after "}},
      {"<table><caption>c</caption><table><tr><td>two</table>", {"c ", "two "}},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(std::string("<!DOCTYPE html><body>") + C.Html);
    EXPECT_EQ(Lines(Dump), C.Lines) << C.Html << "\n" << Dump;
  }
  // The tables of the first case both stand in the body's flow.
  const std::string Dump =
      Build("<!DOCTYPE html><body><table><tr><td>one</td></tr><table><tr><td>two</table>");
  const size_t First = Dump.find("\n    TTableBlock ");
  ASSERT_NE(First, std::string::npos) << Dump;
  EXPECT_NE(Dump.find("\n    TTableBlock ", First + 1), std::string::npos) << Dump;
}

// An inline element shown as a block splits the line it stands in: the text before it ends a
// line, its own text is a block of lines, and the text after it starts a new line. Elements of
// the same name inside it stay inline and end inside it.
TEST_F(PageStructureTest, AnInlineElementShownAsABlockSplitsItsLine) {
  struct Case {
    const char* Html;
    std::vector<std::string> Lines;
  };
  const Case Cases[] = {
      {R"(<a href="x"><span style="display:block">all_of</span><span style="display:block">any_of</span></a>)",
       {"all_of ", "any_of "}},
      {R"(<div>before <span style="display:block">in <span>nested</span> still</span> after</div>)",
       {"before ", "in nested still ", "after "}},
      {R"(<div>before <code style="display:block">in <em>em</em> <code>c</code> still</code> after</div>)",
       {"before ", "in em c still ", "after "}},
      {R"(<ul><li><a href="a" style="display:block">Home</a><li><a href="b" style="display:block">Docs</a></ul>)",
       {"Home ", "Docs "}},
      {R"(<style>.k { display: block }</style><p>one <b class="k">two</b> three)",
       {"one ", "two ", "three "}},
      {R"(<p>one <span style="display:inline">two</span> three)", {"one two three "}},
      {R"(<p>one <span style="display:none">two <em>hidden</em></span> three)", {"one three "}},
      {R"(<p>one <em style="display:none">two <b>hidden</b></em> three)", {"one three "}},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(std::string("<!DOCTYPE html><body>") + C.Html);
    EXPECT_EQ(Lines(Dump), C.Lines) << C.Html << "\n" << Dump;
  }

  // A link shown as a block is still a link, from its first word to its last.
  Build(
      R"(<!DOCTYPE html><body><p>x <a href="p.html" style="display:block">go <b>there</b></a> y)");
  std::vector<std::u16string> Urls;
  for (TFontObj* Run : root.LinkList) Urls.push_back(Run->UrlTarget.URL);
  EXPECT_EQ(Urls, (std::vector<std::u16string>{u"p.html", u"p.html"}));
}

// An empty inline element between blocks (an anchor before a heading, an element that holds only
// an id) makes no line and lets the margins around it meet: every line stands where it stands
// without it.
TEST_F(PageStructureTest, AnEmptyInlineBetweenBlocksLetsTheirMarginsMeet) {
  struct Case {
    const char* Html;  // "@" marks where the empty element goes
  };
  const char* Empties[] = {R"(<a name="x"></a>)", R"(<span id="y"></span>)", R"(<a name="z"> </a>)",
                           R"(<a id="i"></a> <a name="j"></a>)"};
  const Case Cases[] = {
      {"<h2>One</h2>@<h2>Two</h2>"},
      {"<p>para</p>@<p>next</p>"},
      {"<p>para</p><div style='margin-top: 30px'>@<h3>first inside</h3></div>"},
      {"<div style='margin-bottom: 30px'><p>last inside</p>@</div><p>after</p>"},
      {"<h1>x</h1>@<div style='margin: 20px 0'>@</div>@<p>after an empty div</p>"},
      {"<ul><li><p>item</p>@<p>more</p></ul>"},
  };
  for (const Case& C : Cases)
    for (const char* Empty : Empties) {
      std::string Filled = C.Html, Bare = C.Html;
      for (size_t At; (At = Filled.find('@')) != std::string::npos;) Filled.replace(At, 1, Empty);
      for (size_t At; (At = Bare.find('@')) != std::string::npos;) Bare.erase(At, 1);
      EXPECT_EQ(Lines(Build("<!DOCTYPE html><body>" + Filled), With::Top),
                Lines(Build("<!DOCTYPE html><body>" + Bare), With::Top))
          << Filled;
    }
  // The anchor still names its place.
  Build(R"(<!DOCTYPE html><body><h2>One</h2><a name="x"></a><h2>Two</h2>)");
  EXPECT_NE(root.IDNameList.Find(u"X"), nullptr);
}

// A picture hidden by a sheet, its style attribute or a hidden element around it takes no room.
TEST_F(PageStructureTest, AHiddenPictureTakesNoRoom) {
  const std::string Dump = Build(
      R"(<!DOCTYPE html><style>.h { display: none }</style><body><p>a <img src="x.png" width=50 )"
      R"(height=20> b <img class="h" src="y.png" width=50 height=20> c )"
      R"(<img style="display: none" src="z.png" width=60 height=30> )"
      R"(<span style="display: none"><img src="w.png" width=70 height=30></span>d)");
  EXPECT_EQ(Lines(Dump), std::vector<std::string>{"a #4 b c d "}) << Dump;
  EXPECT_NE(Dump.find("object x=24 w=50 at=24,16 size=50x20"), std::string::npos) << Dump;
  EXPECT_EQ(Dump.find("object", Dump.find("object") + 1), std::string::npos) << Dump;
}

// An inline frame that names a drawing or picture shows it as a picture of the frame's size,
// 300 by 150 when the frame gives none, in place of its fallback text; a frame whose page is not
// shown shows its fallback text.
TEST_F(PageStructureTest, AnInlineFrameShowsThePictureItNames) {
  struct Case {
    const char* Html;
    std::vector<std::string> Lines;
    const char* Object;  // the frame's object on its line, "" when none
  };
  const Case Cases[] = {
      {R"(a <iframe src="d.svg" width="200" height="100">No SVG here</iframe> b)",
       {"a #4 b "},
       "size=200x100"},
      {R"(a <iframe src="d.svg?v=2">No SVG here</iframe> b)", {"a #4 b "}, "size=300x150"},
      {R"(a <iframe src="d.png" style="width: 40px; height: 30px"></iframe> b)",
       {"a #4 b "},
       "size=40x30"},
      {R"(a <iframe src="d.svg" style="display: none">No SVG here</iframe> b)", {"a b "}, ""},
      {R"(a <iframe src="page.html">fallback</iframe> b)", {"a fallback b "}, ""},
      {R"(a <iframe>fallback</iframe> b)", {"a fallback b "}, ""},
      {R"(a <iframe src="d.svg">never closed)", {"a #4 "}, "size=300x150"},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(std::string("<!DOCTYPE html><body>") + C.Html);
    EXPECT_EQ(Lines(Dump), C.Lines) << C.Html << "\n" << Dump;
    if (*C.Object)
      EXPECT_NE(Dump.find(C.Object), std::string::npos) << C.Html << "\n" << Dump;
    else
      EXPECT_EQ(Dump.find("object "), std::string::npos) << C.Html << "\n" << Dump;
  }
}

}  // namespace
}  // namespace norlo::test
