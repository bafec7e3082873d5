// Controls as the page makes them: sizes from attributes, style and font
// metrics, places on their lines as the page scrolls, radio groups, reset,
// focus and change reports, bounds on what a page may ask.

#include "html/forms/EditFormControlObj.h"
#include "html/forms/ListBoxFormControlObj.h"
#include "html/forms/TextAreaFormControlObj.h"
#include "tests/forms/FormsFixture.h"

namespace norlo::testing {
namespace {

using platform::FormControlKind;

TEST_F(FormsTest, SizesComeFromAttributesStyleAndTheFont) {
  Load(
      "<input name=plain><input name=wide size=20><input name=styled "
      "style='width:120px;height:30px'>"
      "<input name=half style='width:50%'><input name=over style='width:150%'>"
      "<select name=three size=3><option>a<option>b<option>c<option>d</select>"
      "<select name=twelve multiple>" +
      [] {
        std::string Options;
        for (int I = 0; I < 12; ++I) Options += "<option>item";
        return Options;
      }() +
      "</select><textarea name=t rows=4 cols=10></textarea>");
  auto& Plain = dynamic_cast<TEditFormControlObj&>(Named(u"plain"));
  // The average character width is read from the control, so the sums hold for whatever font is in
  // use. It must be above zero, or a size of 15 and one of 20 would both come to 23 pixels. An
  // edit box without SIZE counts as 15 characters.
  const int Ave = Plain.tmAveCharWidth;
  ASSERT_GT(Ave, 0);
  EXPECT_EQ(Plain.ControlWidth(), Ave * 15 + 23);
  EXPECT_EQ(Named(u"wide").ControlWidth(), Ave * 20 + 23);
  EXPECT_EQ(Named(u"styled").ControlWidth(), 120);
  EXPECT_EQ(Named(u"styled").ControlHeight(), 30);
  // 150 % is more than a line: the natural width stays.
  EXPECT_EQ(Named(u"over").ControlWidth(), Ave * 15 + 23);
  // 50 % of the 400-pixel viewer less its margins and bar.
  const int Half = Named(u"half").ControlWidth();
  // A range is enough here: half of something less than 400 stays under 200, and the lower bound
  // shows that the percentage was not taken as 50 pixels.
  EXPECT_GT(Half, 150);
  EXPECT_LT(Half, 200);
  // Rows: the height of "A" times the rows shown, plus the frame.
  auto& Three = dynamic_cast<TListBoxFormControlObj&>(Named(u"three"));
  auto& Twelve = dynamic_cast<TListBoxFormControlObj&>(Named(u"twelve"));
  EXPECT_EQ(Three.LBSize, 3);
  EXPECT_EQ(Twelve.LBSize, 8) << "a list without SIZE shows at most 8 rows";
  EXPECT_EQ(Three.GetTheControl()->Kind(), FormControlKind::ListBox);
  // Compares the rows without knowing their height. With rows of 16 pixels, 8 rows give 132 - 4 =
  // 128 and 3 rows give 52 - 4 = 48, and 128 * 3 equals 48 * 8.
  EXPECT_EQ((Twelve.ControlHeight() - 4) * 3, (Three.ControlHeight() - 4) * 8);
  auto& T = dynamic_cast<TTextAreaFormControlObj&>(Named(u"t"));
  EXPECT_EQ(T.Rows, 4);
  EXPECT_EQ(T.Cols, 10);
}

// Two bounds work together. Counts are cut first: 500 characters, 100 list rows, 500 text rows,
// 1000 columns. The pixel size is then held to 8000, which 1000 columns would pass once a
// character is wider than 8 pixels, and which is the only bound that applies to the style of "w".
TEST_F(FormsTest, HostileSizesAreBounded) {
  Load(
      "<input name=e size=999999999 maxlength=2147483647>"
      "<select name=s size=100000><option>x</select>"
      "<textarea name=t rows=99999999 cols=99999999></textarea>"
      "<input name=w style='width:99999999px;height:99999999px'>");
  EXPECT_EQ(dynamic_cast<TEditFormControlObj&>(Named(u"e")).EditSize, 500);
  EXPECT_EQ(dynamic_cast<TListBoxFormControlObj&>(Named(u"s")).LBSize, 100);
  auto& T = dynamic_cast<TTextAreaFormControlObj&>(Named(u"t"));
  EXPECT_EQ(T.Rows, 500);
  EXPECT_EQ(T.Cols, 1000);
  for (const char16_t* Name : {u"e", u"s", u"t", u"w"}) {
    SCOPED_TRACE(platform::EncodeUtf8(Name));
    EXPECT_LE(Named(Name).ControlWidth(), 8000);
    EXPECT_LE(Named(Name).ControlHeight(), 8000);
  }
}

// The page asks for 10005 options and for 5006 controls, the list being one of them. The surplus
// is dropped and the rest of the page still loads; the surface must hold as many windows as the
// page has controls.
TEST_F(FormsTest, APageGetsNoMoreControlsOrOptionsThanItsBounds) {
  std::string Page = "<select name=s>";
  for (int I = 0; I < 10005; ++I) Page += "<option>o";
  Page += "</select>";
  for (int I = 0; I < 5005; ++I) Page += "<input name=i>";
  Load(Page);
  EXPECT_EQ(dynamic_cast<TListBoxFormControlObj&>(Named(u"s")).TheOptions.Count(), 10000);
  EXPECT_EQ(PageControls().size(), 5000u);
  EXPECT_EQ(Surface.FormControls().size(), 5000u);
}

TEST_F(FormsTest, ControlsStandOnTheirLinesAndMoveWithThePage) {
  std::string Page = "<p>Find: <input name=top>";
  for (int I = 0; I < 60; ++I) Page += "<p>filler line";
  Page += "<p>Last: <input name=bottom>";
  Load(Page);
  // Places are read only after a Paint, here and after each scroll below, because painting is what
  // moves the controls to their lines.
  Surface.Paint();
  auto& Top = Window(u"top");
  auto& Bottom = Window(u"bottom");
  EXPECT_TRUE(Top.Visible());
  EXPECT_GT(Top.Bounds().left, 10) << "after the text before it";
  EXPECT_GE(Top.Bounds().top, 0);
  EXPECT_EQ(Bottom.Bounds().left, -4000) << "below the window: kept off screen";
  // Kept to compare with after scrolling: 40 pixels down the page must move the control up by
  // exactly 40.
  const int TopY = Top.Bounds().top;
  Viewer->SetVScrollBarPosition(40);
  Surface.Paint();
  EXPECT_EQ(Top.Bounds().top, TopY - 40);
  Viewer->SetVScrollBarPosition(Viewer->VScrollBarRange());
  Surface.Paint();
  EXPECT_EQ(Top.Bounds().left, -4000) << "scrolled away, it leaves the window";
  EXPECT_GT(Bottom.Bounds().left, 10);
  EXPECT_LT(Bottom.Bounds().bottom, 300);
}

TEST_F(FormsTest, FocusScrollsTheControlIntoView) {
  std::string Page;
  for (int I = 0; I < 60; ++I) Page += "<p>filler line";
  Page += "<p><input name=far>";
  Load(Page);
  EXPECT_EQ(Viewer->VScrollBarPosition(), 0);
  // No Paint stands between this and the check, so taking the focus must itself move the scroll
  // bar.
  Window(u"far").TakeFocus();
  EXPECT_GT(Viewer->VScrollBarPosition(), 0);
}

TEST_F(FormsTest, RadioGroupsKeepOneCheckedAndResetRestoresThePage) {
  std::vector<std::string> Changes;
  Viewer->OnObjectChange = [&](const TIDObject*, const std::u16string& M) {
    Changes.push_back(platform::EncodeUtf8(M));
  };
  // Names tell the groups apart: "a" and "A" form one, both "b" buttons another, and the two
  // nameless buttons stay single. Of the first pair only "a" has a change text, so changes of "A"
  // leave no entry in Changes.
  Load(
      "<form>"
      "<input type=radio name=a value=1 checked onchange=a1><input type=radio name=A value=2 "
      "checked>"
      "<input type=radio name=b value=x><input type=radio name=b value=y>"
      "<input type=radio value=lone1 checked><input type=radio value=lone2 checked>"
      "<input name=e value=start><input type=checkbox name=c>"
      "<select name=s><option>p<option selected>q</select>"
      "<textarea name=t>first</textarea>"
      "<input type=reset name=r></form>");
  // Both checked by the page, names equal ignoring case: the later one wins.
  EXPECT_FALSE(Window(u"a").Checked());
  EXPECT_TRUE(Window(u"A").Checked());
  // A group with no checked member sends nothing; nameless buttons group with none.
  EXPECT_FALSE(Window(u"b", 0).Checked());
  EXPECT_FALSE(Window(u"b", 1).Checked());
  Window(u"a").Click();
  EXPECT_TRUE(Window(u"a").Checked());
  EXPECT_FALSE(Window(u"A").Checked());
  Window(u"A").Click();
  EXPECT_FALSE(Window(u"a").Checked());
  // "a" reports twice: checked when the focus leaves it, unchecked by the click on "A".
  EXPECT_EQ(Changes, (std::vector<std::string>{"a1", "a1"}));
  // From here each kind of control is moved away from what the page gave it, so that the reset has
  // something to undo: "y" is checked, the texts are replaced, the box is ticked and the list goes
  // from item 1 to item 0.
  Window(u"b", 1).Click();
  Window(u"e").SetText(u"typed");
  Window(u"c").Click();
  Window(u"s").ChooseItem(0);
  Window(u"t").SetText(u"edited");
  Window(u"r").Click();
  // The page marks both "a" and "A" as checked, so the reset has to settle the group as loading
  // did, in favour of the later one.
  EXPECT_TRUE(Window(u"A").Checked());
  EXPECT_FALSE(Window(u"b", 1).Checked());
  EXPECT_EQ(Window(u"e").Text(), u"start");
  EXPECT_FALSE(Window(u"c").Checked());
  EXPECT_EQ(Window(u"s").ItemIndex(), 1);
  EXPECT_EQ(Window(u"t").Text(), u"first");
  EXPECT_TRUE(Window(u"t").CaretAtStart());
}

// Right and Down go forward, Up goes back. The button "other" comes next on the page but has
// another name, so Down on the second "g" must leave the focus where it is.
TEST_F(FormsTest, ArrowKeysMoveThroughARadioGroup) {
  Load(
      "<form><input type=radio name=g value=1><input type=radio name=g value=2>"
      "<input type=radio name=other value=3></form>");
  Window(u"g", 0).PressKey(platform::ViewerKey::Right);
  EXPECT_TRUE(Window(u"g", 1).HasFocus());
  Window(u"g", 1).PressKey(platform::ViewerKey::Down);
  EXPECT_TRUE(Window(u"g", 1).HasFocus()) << "not past the last of its group";
  Window(u"g", 1).PressKey(platform::ViewerKey::Up);
  EXPECT_TRUE(Window(u"g", 0).HasFocus());
}

TEST_F(FormsTest, FocusBlurAndChangeReportThePagesHandlerTexts) {
  std::vector<std::string> Events;
  // Makes a handler that writes its kind before the page's text. Kind is captured by value because
  // the parameter is gone once Record returns; Events is captured by reference so that the
  // handlers fill one list in the order of the calls.
  const auto Record = [&](const char* Kind) {
    return [&, Kind](const TIDObject*, const std::u16string& M) {
      Events.push_back(std::string(Kind) + " " + platform::EncodeUtf8(M));
    };
  };
  Viewer->OnObjectFocus = Record("focus");
  Viewer->OnObjectBlur = Record("blur");
  Viewer->OnObjectChange = Record("change");
  // The page has no click texts; this handler is set so that a stray click report would show as an
  // extra entry.
  Viewer->OnObjectClick = Record("click");
  Load(
      "<input name=e onfocus=f1 onblur=b1 onchange=c1><select name=l multiple size=60 "
      "onchange=c2>" +
      [] {
        std::string Options;
        for (int I = 0; I < 60; ++I) Options += "<option>o";
        return Options;
      }() +
      "</select><input name=quiet>");
  Window(u"e").Type(u"x");
  Window(u"l").TakeFocus();
  // A change far down a long list counts too.
  Window(u"l").ChooseItem(57);
  Window(u"quiet").TakeFocus();
  // Leaving "e" reports its change before its blur. The list has no focus or blur text and "quiet"
  // has none at all, so they add no empty entries.
  EXPECT_EQ(Events, (std::vector<std::string>{"focus f1", "change c1", "blur b1", "change c2"}));
}

}  // namespace
}  // namespace norlo::testing
