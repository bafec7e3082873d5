// Boxes that lay their content out in a formatting context of their own, and
// floats: what they hold stays inside them, and they stand beside the floats
// of their flow rather than under them. Pages are built into the layout's
// document root and laid out 400 wide on the headless backend (characters 8
// pixels wide, lines 16 high at the default size, 20 with 12 point text).

#include <gtest/gtest.h>

#include <string>

#include "html/layout/Block.h"
#include "tests/builder/LaidOutPage.h"

namespace norlo::test {
namespace {

class FormattingContextTest : public LaidOutPageTest {
 protected:
  std::string Build(const std::string& Body) {
    return LaidOutPageTest::Build("<!DOCTYPE html><body style='margin: 0'>" + Body);
  }

  // The block whose element has the id, after Build.
  const TBlock* Box(const char16_t* Id) const {
    return dynamic_cast<const TBlock*>(root.IDNameList.Find(Id));
  }
};

constexpr const char* kLeftFloat = "<div style='float: left; width: 100px; height: 60px'></div>";

// A box with a context of its own next to a float: narrowed into the band beside it when its
// content fits there, moved below the float when it is too wide; a plain block stays under the
// float with only its lines moved.
TEST_F(FormattingContextTest, ABoxWithAContextOfItsOwnStandsBesideTheFloats) {
  struct Case {
    const char* Box;  // the style of the box with id "b"
    int Left, Top, Width;
  };
  const Case Cases[] = {
      {"overflow: hidden", 100, 0, 300},
      {"overflow: auto; margin-left: 20px", 100, 0, 300},
      {"overflow: auto; margin-left: 130px", 130, 0, 270},
      {"overflow: hidden; margin-right: 30px", 100, 0, 270},
      {"display: flow-root", 100, 0, 300},
      {"display: table", 100, 0, 300},
      {"overflow: hidden; width: 250px", 100, 0, 250},
      {"overflow: hidden; width: 350px", 0, 60, 350},
      {"overflow: hidden; width: 50%", 100, 0, 200},
      {"overflow: hidden'><img width=320 height=10><div '", 0, 60, 400},
      {"", 0, 0, 400},  // a plain block: under the float
  };
  for (const Case& C : Cases) {
    const std::string Dump =
        Build(std::string(kLeftFloat) + "<div id='b' style='" + C.Box + "'>text</div>");
    const TBlock* B = Box(u"b");
    ASSERT_NE(B, nullptr) << C.Box;
    EXPECT_EQ(B->BorderBox.left, C.Left) << C.Box << "\n" << Dump;
    EXPECT_EQ(B->BorderBox.top, C.Top) << C.Box << "\n" << Dump;
    EXPECT_EQ(B->NewWidth, C.Width) << C.Box << "\n" << Dump;
  }
}

// The floats inside a box with a context of its own end inside it: the box is as tall as they
// are, and what follows it stands below them instead of beside them.
TEST_F(FormattingContextTest, FloatsStayInsideABoxWithAContextOfItsOwn) {
  struct Case {
    const char* Html;  // the box holding the float has id "b"
    int Height;        // the box's border box
  };
  const Case Cases[] = {
      {"<div id='b' style='overflow: hidden'><div style='float: left; height: 50px'>f</div>x</div>",
       50},
      {"<div id='b' style='overflow: auto'><div style='float: right; height: 50px'>f</div></div>",
       50},
      {"<div id='b' style='float: left'><div style='float: left; height: 50px'>f</div></div>", 50},
      {"<div id='b' style='display: flow-root'><div style='float: left; height: "
       "50px'>f</div></div>",
       50},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(std::string(C.Html) + "<p id='after'>after</p>");
    const TBlock* B = Box(u"b");
    ASSERT_NE(B, nullptr) << C.Html;
    EXPECT_EQ(B->BorderBox.bottom - B->BorderBox.top, C.Height) << C.Html << "\n" << Dump;
  }
  // A float in a table's caption stays in the caption: the rows start below it.
  const std::string Dump = Build(
      "<table><caption><div style='float: left; width: 20px; height: 50px'></div>c</caption>"
      "<tr><td>cell</td></tr></table>");
  EXPECT_NE(Dump.find("TTableBlock y=50 "), std::string::npos) << Dump;
}

// Floats that follow one another in a float stand side by side, so the outer float is as wide
// as they are together (a floated navigation list of floated items on one line).
TEST_F(FormattingContextTest, AFloatIsAsWideAsTheFloatsItHoldsSideBySide) {
  struct Case {
    const char* Items;
    int Width;  // of the outer float's content
  };
  const Case Cases[] = {
      {"<li style='float: left'>one</li><li style='float: left'>two</li>", 48},
      {"<li style='float: left; padding: 0 8px'>Home</li><li style='float: left; padding: 0 8px'>"
       "Reference</li>",
       32 + 72 + 32},
      {"<li style='float: left'>one</li><li style='float: left; clear: left'>three</li>", 40},
      {"<li>one</li><li>two</li>", 24},
      {"<li style='float: left; width: 300px'>a</li><li style='float: left; width: 300px'>b</li>",
       400},
  };
  for (const Case& C : Cases) {
    const std::string Dump =
        Build("<ul id='b' style='float: left; margin: 0; padding: 0; list-style: none'>" +
              std::string(C.Items) + "</ul>");
    const TBlock* B = Box(u"b");
    ASSERT_NE(B, nullptr) << C.Items;
    EXPECT_EQ(B->NewWidth, C.Width) << C.Items << "\n" << Dump;
  }
}

// A float with a given width keeps it whatever it holds: a preformatted line or a picture wider
// than the float overflows it instead of widening it past the window.
TEST_F(FormattingContextTest, AFloatKeepsTheWidthItIsGiven) {
  struct Case {
    const char* Style;
    const char* Content;
    int Width;
  };
  const Case Cases[] = {
      {"float: left; width: 100%",
       "<p>text</p><pre>a preformatted line that is far wider than the window, some eighty "
       "characters</pre>",
       400},
      {"float: right; width: 50%", "<img width=300 height=10>", 200},
      {"float: left; width: 120px", "<pre>a long preformatted line</pre>", 120},
      {"float: left", "<pre>a long preformatted line</pre>", 144},  // shrinks to its content
  };
  for (const Case& C : Cases) {
    const std::string Dump =
        Build("<div id='b' style='" + std::string(C.Style) + "'>" + C.Content + "</div>");
    const TBlock* B = Box(u"b");
    ASSERT_NE(B, nullptr) << C.Style;
    EXPECT_EQ(B->NewWidth, C.Width) << C.Style << "\n" << Dump;
  }
}

// A line that holds only floats (and the blanks between them) takes no height and keeps no
// margins apart: the text after it starts where it would without the floats, beside them.
TEST_F(FormattingContextTest, ALineOfFloatsTakesNoRoom) {
  const char* Floats[] = {
      "<img src='a.png' width=40 height=40 align=left>",
      "<img src='a.png' width=40 height=40 style='float: right'> <img src='b.png' width=9 "
      "height=9 align=left> ",
      "<span style='float: left'>left</span> <span style='float: right'>right</span>",
  };
  const auto TopOf = [](const std::string& Dump, const std::string& Text) {
    const size_t At = Dump.rfind("line y=", Dump.find("\"" + Text));
    return At == std::string::npos ? -1 : std::stoi(Dump.substr(At + 7));
  };
  for (const char* F : Floats) {
    for (const std::string Around :
         {"<h2>head</h2>@<p>after</p>", "<div>@</div><p>after</p>", "@<h1>after</h1>"}) {
      std::string With = Around, Without = Around;
      With.replace(With.find('@'), 1, F);
      Without.erase(Without.find('@'), 1);
      EXPECT_EQ(TopOf(Build(With), "after"), TopOf(Build(Without), "after")) << With;
    }
  }
  // A line of blanks in preformatted text, or of blanks kept by white-space, keeps its height.
  EXPECT_EQ(TopOf(Build("<pre>a\n   \n\t\nafter</pre>"), "after"),
            TopOf(Build("<pre>a\nx\nx\nafter</pre>"), "after"));
  EXPECT_EQ(TopOf(Build("<div style='white-space: pre'>a\n   \nafter</div>"), "after"),
            TopOf(Build("<div style='white-space: pre'>a\nx\nafter</div>"), "after"));
  // A picture that stands on its line keeps its line.
  EXPECT_EQ(
      TopOf(Build("<div><img src='a.png' width=40 height=40></div><div>after</div>"), "after"), 44);
}

// A fixed box without a top or bottom stands in the view where the flow puts it; with a top it
// stands there.
TEST_F(FormattingContextTest, AFixedBoxWithoutATopStandsWhereTheFlowPutsIt) {
  struct Case {
    const char* Style;
    const char* FixedTop;
  };
  const Case Cases[] = {
      {"position: fixed", "fixedtop=40"},
      {"position: fixed; left: 10px", "fixedtop=40"},
      {"position: fixed; top: 12px", "fixedtop=12"},
      {"position: fixed; top: 0", "fixedtop=0"},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build("<div style='height: 40px'>a</div><div style='" +
                                   std::string(C.Style) + "'>fixed</div>");
    EXPECT_NE(Dump.find(C.FixedTop), std::string::npos) << C.Style << "\n" << Dump;
  }
}

// The dump reads the text of floats apart from the text beside them, as a reader sees them.
TEST_F(FormattingContextTest, TheDumpKeepsTheTextOfFloatsApart) {
  const std::string Dump = Build(
      "<p><span style='float: left'>left</span><span style='float: right'>right</span>"
      "text<span style='display: inline-block'>box</span>after</p>");
  EXPECT_NE(Dump.find("\"left right textboxafter \""), std::string::npos) << Dump;
}

}  // namespace
}  // namespace norlo::test
