// What a form sends: every kind of control in page order, encoded names and
// values, buttons, Enter in an edit box, and submissions that keep their own data.

#include "html/forms/ImageFormControlObj.h"
#include "html/layout/ImageObj.h"
#include "tests/forms/FormsFixture.h"

namespace norlo::testing {
namespace {

using Lines = std::vector<std::string>;

// Holds fields that must not be sent beside those that must: the unchecked c3 and radio "a", the
// unselected options, the disabled edit and the reset button. In "combo" no option is marked, so
// the first one counts.
constexpr const char* kEveryKind =
    "<form action='find.html' method=post target=right enctype='text/plain'>"
    "<input type=hidden name=h value=secret>"
    "<input name=q value='zip file'>"
    "<input type=password name=pw value=pa55>"
    "<input type=checkbox name=c1 checked><input type=checkbox name=c2 value=two checked>"
    "<input type=checkbox name=c3 value=never>"
    "<input type=radio name=r value=a><input type=radio name=r value=b checked>"
    "<select name=combo><option>first<option value=2nd>second</select>"
    "<select name=list multiple><option selected>x<option>y<option selected value=zz>z</select>"
    "<select name=rows size=3><option>p<option selected>q<option>r</select>"
    "<textarea name=t>line 1\nline 2</textarea>"
    "<input name=off value=gone disabled>"
    "<input type=submit name=go value=Find><input type=reset>"
    "</form>";

TEST_F(FormsTest, EveryKindOfControlSendsItsValueInPageOrder) {
  Load(kEveryKind);
  Window(u"go").Click();
  // The click only queues the submission; it is raised once the control's own event is over, so
  // results are read after Settle.
  Settle();
  ASSERT_EQ(Submissions.size(), 1u);
  const FormSubmission& S = Submissions[0];
  EXPECT_EQ(S.Action, u"find.html");
  EXPECT_EQ(S.Method, u"post");
  EXPECT_EQ(S.Target, u"right");
  // The encoding type is passed on for the receiver to use. The results stay percent-encoded even
  // for text/plain, and the line feed in the text area goes out as %0D%0A.
  EXPECT_EQ(S.EncType, u"text/plain");
  // The disabled edit is left out; the pressed button comes last.
  EXPECT_EQ(LastResults(),
            (Lines{"h=secret", "q=zip+file", "pw=pa55", "c1=on", "c2=two", "r=b", "combo=first",
                   "list=x", "list=zz", "rows=q", "t=line+1%0D%0Aline+2", "go=Find"}));
}

// Letters, digits and "-_.*" stay as they are, a blank becomes "+", and the rest goes out as the
// percent-coded bytes of UTF-8. So "a&b=c" becomes "a%26b%3Dc" and cannot be split into two
// fields.
TEST_F(FormsTest, NamesAndValuesAreEncodedSoNoValuePosesAsAnotherField) {
  struct Case {
    const char* Value;
    const char* Sent;
  };
  const Case Cases[] = {
      {"a&b=c", "n=a%26b%3Dc"},
      {"plain-text_1.0*", "n=plain-text_1.0*"},
      {"50% off + more", "n=50%25+off+%2B+more"},
      {"caf&eacute;", "n=caf%C3%A9"},
      {"", "n="},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Value);
    Submissions.clear();
    Load(std::string("<form><input name=n value=\"") + C.Value + "\"><input type=submit></form>");
    // The submit button is the last control and has no name, so it adds no line of its own.
    LastWindow().Click();
    Settle();
    EXPECT_EQ(LastResults(), (Lines{C.Sent}));
  }
  Load("<form><input name='a b&c' value=1><input type=submit></form>");
  LastWindow().Click();
  Settle();
  EXPECT_EQ(LastResults(), (Lines{"a+b%26c=1"}));
}

TEST_F(FormsTest, EnterInAnEditBoxSubmitsOnceAndInATextAreaStartsALine) {
  Load("<input name=q><textarea name=t></textarea>");
  Window(u"q").Type(u"help\r");
  Settle();
  ASSERT_EQ(Submissions.size(), 1u);
  // The implicit form of controls outside any form: method "Get", no action.
  EXPECT_EQ(Submissions[0].Method, u"Get");
  EXPECT_EQ(Submissions[0].Action, u"");
  EXPECT_EQ(LastResults(), (Lines{"q=help", "t="}));
  // The carriage return stays in the text area as a CR LF pair, and the count of submissions must
  // remain at one.
  Window(u"t").Type(u"a\rb");
  Settle();
  EXPECT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Window(u"t").Text(), u"a\r\nb");
}

TEST_F(FormsTest, AClickOnAnImageInputSendsThePointOnceAndNotWhenDisabled) {
  Load(
      "<body style='margin:0'><form action=map.html>"
      "<input name=q value=a>"
      "<input type=image name=go src=none.gif width=40 height=30 border=0>"
      "<input type=image src=none.gif width=40 height=30 border=0>"
      "<input type=image name=off src=none.gif width=40 height=30 border=0 disabled onclick=pick>"
      "</form>");
  // Painting sets the place of each image, which the clicks below are worked out from.
  Surface.Paint();
  std::vector<std::u16string> Clicks;
  Viewer->OnObjectClick = [&](const TIDObject*, const std::u16string& Message) {
    Clicks.push_back(Message);
  };
  // Presses and releases at a point counted from the image's top left corner, so X and Y are the
  // very numbers the form should send: 12 and 7 become "go.x=12" and "go.y=7".
  const auto Click = [&](const std::u16string& Name, int Nth, int X, int Y) {
    const TImageObj& Image = *dynamic_cast<TImageFormControlObj&>(Named(Name, Nth)).MyImage;
    Surface.MouseDown(platform::MouseButton::Left, Image.DrawXX + X, Image.DrawYY + Y,
                      platform::kLeftButton);
    Surface.MouseUp(platform::MouseButton::Left, Image.DrawXX + X, Image.DrawYY + Y);
    Settle();
  };
  // Over the picture the pointer is the hand of a control, not a link.
  const TImageObj& Go = *dynamic_cast<TImageFormControlObj&>(Named(u"go")).MyImage;
  const DocumentHit Hit = Viewer->GetURL(Go.DrawXX + 1, Go.DrawYY + 1);
  EXPECT_TRUE(Hit.Control);
  EXPECT_FALSE(Hit.Url);

  Click(u"go", 0, 12, 7);
  ASSERT_EQ(Submissions.size(), 1u);
  EXPECT_EQ(Submissions[0].Action, u"map.html");
  EXPECT_EQ(LastResults(), (Lines{"q=a", "go.x=12", "go.y=7"}));
  // The point goes with the click that made it, not with a later submission.
  Window(u"q").Type(u"\r");
  Settle();
  ASSERT_EQ(Submissions.size(), 2u);
  EXPECT_EQ(LastResults(), (Lines{"q=a"}));
  // Without a name the coordinates are sent as x and y.
  Click(u"", 0, 3, 29);
  ASSERT_EQ(Submissions.size(), 3u);
  EXPECT_EQ(LastResults(), (Lines{"q=a", "x=3", "y=29"}));
  // A disabled image input reports its click and sends nothing.
  Click(u"off", 0, 5, 5);
  EXPECT_EQ(Submissions.size(), 3u);
  // The clicks on the other two images are missing here because they have no onclick text to
  // report.
  EXPECT_EQ(Clicks, (std::vector<std::u16string>{u"pick"}));
}

TEST_F(FormsTest, TwoQuickSubmissionsArriveWithTheirOwnValues) {
  Load("<form><input name=q><input type=submit></form>");
  Window(u"q").Type(u"one\r");
  // Changed while the first submission is still waiting. That submission must have copied its
  // values when Enter was typed; reading the box on delivery would give "q=two" twice.
  Window(u"q").SetText(u"two");
  Window(u"q").Type(u"\r");
  EXPECT_TRUE(Submissions.empty()) << "raised only after the control's own event";
  Settle();
  ASSERT_EQ(Submissions.size(), 2u);
  EXPECT_EQ(platform::EncodeUtf8(Submissions[0].Results[0]), "q=one");
  EXPECT_EQ(platform::EncodeUtf8(Submissions[1].Results[0]), "q=two");
}

TEST_F(FormsTest, WithoutASubmitHandlerNothingIsSentAndButtonsStillWork) {
  // With no handler set, Enter must neither send nor alter the text: "!" is added to "start" and
  // the return leaves no mark. The reset button then brings back the page's value.
  Viewer->OnFormSubmit = nullptr;
  Load("<form><input name=q value=start><input type=reset></form>");
  Window(u"q").Type(u"!\r");
  EXPECT_EQ(Window(u"q").Text(), u"start!");
  LastWindow().Click();
  Settle();
  EXPECT_EQ(Window(u"q").Text(), u"start");
  EXPECT_TRUE(Submissions.empty());
}

TEST_F(FormsTest, AHandlerThatReplacesThePageFromAClickDoesNotPullTheControlAway) {
  // Loads a new page while the old page's button is still handling its click. The button has to
  // stay alive until that event ends, so its window is looked for only after Settle.
  Viewer->OnObjectClick = [this](const TIDObject*, const std::u16string&) {
    Load("<p>another page");
  };
  Load("<form><input type=submit name=go onclick='leave()'></form>");
  Window(u"go").Click();
  Settle();
  EXPECT_TRUE(PageControls().empty());
  EXPECT_TRUE(Surface.FormControls().empty()) << "the old page's windows go once the event is over";
}

}  // namespace
}  // namespace norlo::testing
