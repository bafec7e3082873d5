// Form values kept with the viewer's history: typed values return when the
// page is rebuilt on Back and Forward; a disabled control's value is kept too.

#include <filesystem>
#include <fstream>

#include "tests/forms/FormsFixture.h"

namespace norlo::testing {
namespace {

namespace fs = std::filesystem;

// Gives each process its own directory, named by process id, so that test runs side by side do not
// overwrite each other's pages; the destructor removes it. Pages are files here because going back
// reads them again by path.
class FormHistoryTest : public FormsTest {
 protected:
  FormHistoryTest()
      : Dir(fs::temp_directory_path() / ("norlo-forms-" + std::to_string(::getpid()))) {
    fs::create_directories(Dir);
    Viewer->SetHistoryMaxCount(10);
  }
  ~FormHistoryTest() override { fs::remove_all(Dir); }
  std::u16string Write(const std::string& Name, const std::string& Html) {
    // The unnamed stream closes at the end of this statement, so the page is fully written before
    // its path is handed out.
    std::ofstream(Dir / Name) << Html;
    return (Dir / Name).u16string();
  }
  fs::path Dir;
};

TEST_F(FormHistoryTest, ValuesReturnWithBackAndForwardOnARebuiltPage) {
  const std::u16string Form =
      Write("form.html",
            "<form><input name=q value=initial><input type=checkbox name=c checked>"
            "<input type=radio name=r value=a checked><input type=radio name=r value=b>"
            "<select name=s><option>one<option>two</select>"
            "<select name=m multiple><option>x<option>y<option>z</select>"
            "<textarea name=t>start</textarea><input name=off value=kept disabled></form>");
  const std::u16string Other = Write("other.html", "<p>another page");
  Viewer->LoadFromFile(Form);
  Window(u"q").SetText(u"typed value");
  Window(u"c").Click();
  Window(u"r", 1).Click();
  Window(u"s").ChooseItem(1);
  // In a list with MULTIPLE a second choice adds to the first: items 0 and 2 end up selected, item
  // 1 does not.
  Window(u"m").ChooseItem(0);
  Window(u"m").ChooseItem(2);
  Window(u"t").SetText(u"changed\r\ntext");
  Named(u"off").GetTheControl()->SetText(u"edited while disabled");
  Viewer->LoadFromFile(Other);
  ASSERT_TRUE(PageControls().empty());
  Viewer->SetHistoryIndex(1);  // back: the form page is read and built again
  EXPECT_EQ(Window(u"q").Text(), u"typed value");
  EXPECT_FALSE(Window(u"c").Checked());
  EXPECT_FALSE(Window(u"r", 0).Checked()) << "the restored choice replaces the page's own";
  EXPECT_TRUE(Window(u"r", 1).Checked());
  EXPECT_EQ(Window(u"s").ItemIndex(), 1);
  EXPECT_TRUE(Window(u"m").ItemSelected(0));
  EXPECT_FALSE(Window(u"m").ItemSelected(1));
  EXPECT_TRUE(Window(u"m").ItemSelected(2));
  EXPECT_EQ(Window(u"t").Text(), u"changed\r\ntext");
  EXPECT_EQ(Window(u"off").Text(), u"edited while disabled");
  // Forward and back again: the values made here come back as well.
  Window(u"q").SetText(u"second visit");
  // Index 0 is the newest page and 1 the one before it. Leaving the form page keeps its values, so
  // this step must come after the edit.
  Viewer->SetHistoryIndex(0);
  Viewer->SetHistoryIndex(1);
  EXPECT_EQ(Window(u"q").Text(), u"second visit");
}

TEST_F(FormsTest, SavedValuesRestoreFormByFormAndToleratesStrangeLines) {
  Load("<form><input name=a></form><form><input name=a><input name=b></form>");
  Viewer->SetFormData(
      {{u"a=first"}, {u"junk", u"B=%C3%A9+x", u"a=second", u"=nameless"}, {u"a=no+third+form"}});
  EXPECT_EQ(Window(u"a", 0).Text(), u"first");
  EXPECT_EQ(Window(u"a", 1).Text(), u"second");
  EXPECT_EQ(Window(u"b").Text(), u"\u00e9 x");
  const std::optional<FormValues> Saved = Viewer->FormData();
  ASSERT_TRUE(Saved);
  // Saved lines follow the order and spelling of the page, not those of the lines put in.
  EXPECT_EQ(*Saved, (FormValues{{u"a=first"}, {u"a=second", u"b=%C3%A9+x"}}));
  Load("<p>no form");
  EXPECT_FALSE(Viewer->FormData());
}

}  // namespace
}  // namespace norlo::testing
