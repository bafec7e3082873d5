// Inline blocks and floating inline elements: a box with a flow of its own
// that stands on its line as one unit or floats, laid out on the headless
// backend (characters 8 pixels wide, lines 20 high with the baseline 16 down).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "html/core/TUrlTarget.h"
#include "html/layout/Block.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/InlineBlockObj.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/reader/ParseDocument.h"
#include "platform/CodePages.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/RecordingCanvas.h"

namespace norlo::test {
namespace {

using platform::headless::CanvasOpKind;
using platform::headless::RecordingCanvas;

class InlineBoxLayoutTest : public ::testing::Test {
 protected:
  InlineBoxLayoutTest() {
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 0, 0);
  }
  // Builds the page, lays it out Width wide and paints it.
  std::string Build(const std::string& Html, int Width = 400) {
    root.Clear();
    ParseHtmlDocument(platform::DecodeUtf8Lenient(Html), root);
    int curs = 0, scrollWidth = 0;
    root.DoLogic(0, Width, 0, 0, scrollWidth, curs);
    canvas = std::make_unique<RecordingCanvas>(Width, 600);
    root.Draw(*canvas, platform::Rect{0, 0, Width, 600}, Width, 0, 0, 0, 0);
    return root.Dump();
  }
  // The painted text runs that hold Text.
  std::vector<platform::TextRun> Runs(const std::u16string& Text) const {
    std::vector<platform::TextRun> Found;
    for (const auto& Op : canvas->OpsOfKind(CanvasOpKind::Text))
      if (Op.text && Op.text->text.find(Text) != std::u16string::npos) Found.push_back(*Op.text);
    return Found;
  }
  platform::TextRun Run(const std::u16string& Text) const {
    const std::vector<platform::TextRun> Found = Runs(Text);
    EXPECT_EQ(Found.size(), 1u) << "runs holding the text";
    return Found.empty() ? platform::TextRun{} : Found.front();
  }
  // The boxes of the page's first paragraph, in order.
  std::vector<const TInlineBlockObj*> Boxes() const {
    std::vector<const TInlineBlockObj*> Found;
    const auto* Body = dynamic_cast<const TBlock*>(root[0]);
    for (size_t I = 0; Body && I < Body->MyCell->Count(); ++I) {
      const TSectionBase* Item = (*Body->MyCell)[I];
      if (const auto* Block = dynamic_cast<const TBlock*>(Item))
        Item = Block->MyCell->Count() ? (*Block->MyCell)[0] : nullptr;
      if (const auto* Section = dynamic_cast<const TSection*>(Item))
        for (const TFloatingObj* Obj : Section->Images)
          if (const auto* Box = dynamic_cast<const TInlineBlockObj*>(Obj)) Found.push_back(Box);
    }
    return Found;
  }

  platform::headless::HeadlessPlatform platform;
  TDocumentHost host;
  TSectionList root{&host};
  std::unique_ptr<RecordingCanvas> canvas;
};

// The box's last line sits on the line's baseline; its first line stands
// above it, and the text of the line shares the box's last baseline.
TEST_F(InlineBoxLayoutTest, AnInlineBlockSitsOnItsLastBaselineAmongTheText) {
  const std::string Dump = Build(
      "<p style='margin:0'>ab <span style='display:inline-block; padding:2px; border:1px solid "
      "red'>"
      "cd<br>efg</span> hi</p>");
  const std::vector<const TInlineBlockObj*> Found = Boxes();
  ASSERT_EQ(Found.size(), 1u) << Dump;
  // Three characters wide and two lines high, with padding and border around.
  EXPECT_EQ(Found[0]->ImageWidth, 3 * 8 + 6) << Dump;
  EXPECT_EQ(Found[0]->ImageHeight, 2 * 20 + 6) << Dump;
  const platform::TextRun Outer = Run(u"ab");
  const platform::TextRun Last = Run(u"efg");
  const platform::TextRun First = Run(u"cd");
  EXPECT_EQ(Last.baseline, Outer.baseline);
  EXPECT_EQ(Run(u"hi").baseline, Outer.baseline);
  EXPECT_EQ(First.baseline, Outer.baseline - 20);
  // The box stands after "ab " and the text goes on after it.
  EXPECT_EQ(First.origin.x, 3 * 8 + 3);
  EXPECT_EQ(Run(u"hi").origin.x, 3 * 8 + 30);
  // Its border is painted around it, from the top of the line.
  platform::Rect Border{1000, 1000, -1000, -1000};
  // A one-pixel border is filled as rectangles.
  for (const auto& Op : canvas->OpsOfKind(CanvasOpKind::FillRect))
    if (Op.color == platform::Rgb(255, 0, 0))
      Border = {std::min(Border.left, Op.rect.left), std::min(Border.top, Op.rect.top),
                std::max(Border.right, Op.rect.right), std::max(Border.bottom, Op.rect.bottom)};
  EXPECT_EQ(Border, (platform::Rect{24, 0, 54, 46})) << Dump;
}

// As wide as its content up to the room of the line, or as its width says;
// never broken: a box that does not fit goes to the next line whole.
TEST_F(InlineBoxLayoutTest, AnInlineBlockIsAsWideAsItsContentAndWrapsAsOneUnit) {
  struct Case {
    const char* Style;
    const char* Content;
    int Width, Height;
  };
  const Case Cases[] = {
      {"", "one two", 7 * 8, 20},
      {"width: 100px", "one two", 100, 20},
      {"width: 20px", "one two", 24, 40},  // never narrower than its longest word
      {"", "one two three four five six seven eight nine ten eleven", 200,
       60},  // wraps inside the room
      {"margin: 0 5px", "x", 8 + 10, 20},
      {"height: 50px", "x", 8, 50},
  };
  for (const Case& C : Cases) {
    const std::string Dump = Build(std::string("<div>aaaa <span style='display:inline-block; ") +
                                       C.Style + "'>" + C.Content + "</span></div>",
                                   200);
    const std::vector<const TInlineBlockObj*> Found = Boxes();
    ASSERT_EQ(Found.size(), 1u) << Dump;
    EXPECT_EQ(Found[0]->ImageWidth, C.Width) << C.Style << " " << C.Content << "\n" << Dump;
    EXPECT_EQ(Found[0]->ImageHeight, C.Height) << C.Style << " " << C.Content << "\n" << Dump;
  }
  // "aaaa " and a box of 15 characters do not fit 150 pixels: the box starts the next line.
  Build("<div>aaaa <span style='display:inline-block'>bbbbbbb ccccccc</span></div>", 150);
  EXPECT_EQ(Run(u"bbbbbbb").baseline, Run(u"aaaa").baseline + 20);
  EXPECT_EQ(Run(u"ccccccc").baseline, Run(u"bbbbbbb").baseline);
  EXPECT_EQ(Run(u"bbbbbbb").origin.x, 0);
}

// A floated span or link floats as a block: as wide as its content, at the
// side it names, with the text beside it.
TEST_F(InlineBoxLayoutTest, AFloatingInlineElementBecomesAFloatingBox) {
  Build(
      "<p style='margin:0'><span style='float:right; border:1px solid'>[source]</span>text beside "
      "it</p>");
  const platform::TextRun Float = Run(u"[source]");
  EXPECT_EQ(Float.origin.x, 400 - 1 - 8 * 8);
  EXPECT_EQ(Float.baseline, Run(u"text").baseline + 1);
  EXPECT_EQ(Run(u"text").origin.x, 0);

  // After text, a float that the line has room for stands beside that line.
  Build("<p style='margin:0'>signature(x) <span style='float:right'>[source]</span></p>");
  EXPECT_EQ(Run(u"[source]").baseline, Run(u"signature").baseline);
  EXPECT_EQ(Run(u"[source]").origin.x, 400 - 8 * 8);

  Build(
      "<p style='margin:0'><a href='l.html' style='float:left; width:100px'>link</a>text beside "
      "it</p>");
  EXPECT_EQ(Run(u"link").origin.x, 0);
  EXPECT_EQ(Run(u"text").origin.x, 100);
  EXPECT_EQ(Run(u"link").baseline, Run(u"text").baseline);
}

// The text inside a box is painted where it stands, and its links answer there.
TEST_F(InlineBoxLayoutTest, LinksInsideABoxAreFoundWhereTheBoxIsPainted) {
  Build(
      "<p style='margin:0'>see <span style='display:inline-block; padding:10px'>"
      "<a href='in.html'>inside</a></span> and <a href='box.html' "
      "style='float:right'>floated</a></p>");
  const TUrlTarget* Url = nullptr;
  const TIDObject* Control = nullptr;
  std::u16string Title;
  const platform::TextRun Inside = Run(u"inside");
  ASSERT_NE(root.GetURL(Inside.origin.x + 2, Inside.baseline - 4, Url, Control, Title) & guUrl, 0u);
  EXPECT_EQ(Url->URL, u"in.html");
  // The box's padding is no link.
  EXPECT_EQ(root.GetURL(Inside.origin.x - 5, Inside.baseline - 4, Url, Control, Title) & guUrl, 0u);
  const platform::TextRun Floated = Run(u"floated");
  ASSERT_NE(root.GetURL(Floated.origin.x + 2, Floated.baseline - 4, Url, Control, Title) & guUrl,
            0u);
  EXPECT_EQ(Url->URL, u"box.html");
}

// Widths for a table column: the box's narrowest is its longest word, its
// widest its whole line.
TEST_F(InlineBoxLayoutTest, ABoxGivesItsLineItsNarrowestAndWidestWidths) {
  Build(
      "<table cellspacing=0 cellpadding=0><tr><td><span style='display:inline-block'>aa bbbbbb "
      "cc</span></td>"
      "<td>" +
      std::string(60, 'x') + " " + std::string(60, 'y') + "</td></tr></table>");
  // The second cell wants far more than the page has: the first keeps only its narrowest.
  EXPECT_EQ(Run(u"bbbbbb").origin.x, 0);
  EXPECT_EQ(Run(u"aa").baseline + 20, Run(u"bbbbbb").baseline);
}

// Boxes in boxes far deeper than any page nests them are cut at the nesting
// bounds and still lay out and paint.
TEST_F(InlineBoxLayoutTest, DeeplyNestedBoxesStayWithinTheBounds) {
  std::string Html;
  for (int I = 0; I < 1000; ++I) Html += "<span style='display:inline-block; padding:1px'>x";
  const std::string Dump = Build(Html);
  EXPECT_FALSE(Runs(u"x").empty());
  EXPECT_NE(Dump.find("inline box"), std::string::npos);
}

}  // namespace
}  // namespace norlo::test
