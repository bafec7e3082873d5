// Form elements as the builder reads them: one control character each, the
// options of a select, the body of a textarea, and the forms they join.

#include <gtest/gtest.h>

#include "tests/builder/BuildPage.h"

namespace norlo::test {
namespace {

TEST(BuilderForms, ControlsStandInTheTextAndTheirBodiesNeverShowAsText) {
  struct Case {
    const char* Html;
    const char* Dump;
    const char* Control;
  };
  const Case Cases[] = {
      {"a<select name=s><option>one<option selected>two</select>b", R"("a<s>b")",
       "select:[one][two*]|reset"},
      // Option texts lose their blanks at both ends; a VALUE is kept beside the text.
      {"<select name=s><option value=1>  one \n<option VALUE='2' selected>two</option></select>",
       R"("<s>")", "select:[one=1][two=2*]|reset"},
      // An unclosed select ends at a paragraph, which then starts.
      {"a<select name=s><option>one<p>b", R"("a<s>" p["b"])", "select:[one]|reset"},
      // A select ends at an input, which then stands after it.
      {"<select name=s><option>x<input name=i>", R"("<s><i>")", "select:[x]|reset"},
      {"a<textarea name=t>body <b>text</b>\nmore</textarea>b", R"("a<t>b")",
       "textarea:body <b>text</b>\r\nmore|reset"},
      {"<textarea name=t>never closed", R"("<t>")", "textarea:never closed|reset"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Html);
    const BuiltPage Page = BuildPage(C.Html);
    EXPECT_EQ(Page.Dump(), C.Dump);
    ASSERT_FALSE(Page.Target->Controls().empty());
    EXPECT_EQ(Page.Target->Controls().front(), C.Control);
  }
}

TEST(BuilderForms, FormsOpenAndEndAroundTheirControls) {
  // A form inside a form ends the first; controls after the end join no form.
  const BuiltPage Page = BuildPage(
      "<form action=one><input name=a><form action=two><input name=b></form><input name=c>");
  EXPECT_EQ(Page.Target->Forms, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(Page.Target->FormsEnded, 1);
  EXPECT_EQ(Page.Target->Controls().size(), 3u);
  // Inside preformatted text a form and its controls are read the same way.
  const BuiltPage Pre = BuildPage("<pre>x <form action=p><input name=q> y</form></pre>");
  EXPECT_EQ(Pre.Target->Forms, (std::vector<std::string>{"p"}));
  EXPECT_EQ(Pre.Target->Controls().size(), 1u);
}

}  // namespace
}  // namespace norlo::test
