// The operation bracket and the component's states: activation, re-entry
// while busy, deactivation while busy, the busy cursor, messages and boxes.
#include <gtest/gtest.h>

#include "platform/Cursor.h"
#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

using platform::CursorShape;

// The first page is large so that the extraction takes long enough to handle posted events on the
// way. The tests below rely on that to run code in the middle of an operation.
norlo::testing::ZipWriter Pages() {
  norlo::testing::ZipWriter w;
  w.Add("Overview.html", std::string(200000, 'o'));  // several progress reports
  w.Add("Other.html", "other");
  return w;
}

class ComponentTest : public ZipArchiveFixture {};

// The error is already set before anything was tried, and the refused extraction adds no message
// box.
TEST_F(ComponentTest, InactiveComponentRefusesOperations) {
  EXPECT_FALSE(zip_.Active());
  EXPECT_EQ(zip_.ErrCode(), 10109);
  EXPECT_EQ(zip_.ErrMessage(), u"not Active");
  EXPECT_EQ(zip_.ExtractFileToStream(u"Overview.html"), nullptr);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ComponentTest, OperationStartedDuringAnotherIsRefused) {
  Open(Pages());
  // Starts as "not run", so that a posted call that never ran is not mistaken for one that was
  // refused.
  std::string inner = "not run";
  platform_.Events().Post([&] {
    MemoryStream* s = zip_.ExtractFileToStream(u"Other.html");
    inner = s ? "extracted" : "refused";
  });
  EXPECT_EQ(Extract(u"Overview.html"), std::string(200000, 'o'));
  EXPECT_EQ(inner, "refused");
  // The refused inner call leaves its mark on the component both calls share. The outer extraction
  // has still delivered all its bytes, so a nonzero ErrCode here does not mean that the outer one
  // failed.
  EXPECT_EQ(zip_.ErrCode(), 0x4000000);
  EXPECT_EQ(zip_.ErrMessage(), u"Busy + ");
  EXPECT_TRUE(Boxes().empty());
  // The next operation clears the mark.
  EXPECT_EQ(Extract(u"Other.html"), "other");
  EXPECT_EQ(zip_.ErrCode(), 0);
}

// SetActive(false) in the middle of an extraction only takes note of the wish: Active() stays true
// inside, the member comes out whole, and the component is disabled after that.
TEST_F(ComponentTest, DeactivationWhileBusyWaitsForTheOperation) {
  Open(Pages());
  bool activeInside = false;
  platform_.Events().Post([&] {
    zip_.SetActive(false);
    activeInside = zip_.Active();
  });
  std::vector<TZAStates> states;
  // Set after Open, so the list holds only the states of the extraction: busy, idle when it ends,
  // then disabled by the deactivation that was put off.
  zip_.Events.OnStateChange = [&](TCustomZipArchive19&, TZAStates s, bool&) {
    states.push_back(s);
  };
  EXPECT_EQ(Extract(u"Overview.html"), std::string(200000, 'o'));
  EXPECT_TRUE(activeInside);
  EXPECT_FALSE(zip_.Active());
  EXPECT_EQ(states, (std::vector<TZAStates>{zsBusy, zsIdle, zsDisabled}));
  EXPECT_EQ(zip_.ExtractFileToStream(u"Other.html"), nullptr);
  EXPECT_EQ(zip_.ErrCode(), 10109);
  // The directory stays; activation again allows extraction.
  EXPECT_EQ(zip_.Count(), 2);
  zip_.SetActive(true);
  EXPECT_EQ(Extract(u"Other.html"), "other");
}

// Tries four ways out of an extraction: success, a refused wildcard, a missing member and a
// missing library. If one of them failed to take its wait cursor back, the override at the end
// would not be the default.
TEST_F(ComponentTest, BusyCursorIsBalancedOnEveryPath) {
  Open(Pages());
  CursorShape inside = CursorShape::Default;
  platform_.Events().Post([&] { inside = platform_.Cursors().CurrentOverride(); });
  EXPECT_NE(zip_.ExtractFileToStream(u"Overview.html"), nullptr);
  EXPECT_EQ(inside, CursorShape::Wait);
  EXPECT_EQ(zip_.ExtractFileToStream(u"*"), nullptr);             // refused with a box
  EXPECT_EQ(zip_.ExtractFileToStream(u"missing.html"), nullptr);  // quiet failure
  // This comes last because extractions after it can no longer load the library.
  zip_.DLLDirectory = u"/nonexistent/libNorloZip190.so";
  EXPECT_EQ(zip_.ExtractFileToStream(u"Other.html"), nullptr);  // library missing
  EXPECT_EQ(platform_.Cursors().CurrentOverride(), CursorShape::Default);
  // Without this, a component that never touched the cursor would pass the check above as well.
  EXPECT_FALSE(platform_.Cursors().History().empty());
}

TEST_F(ComponentTest, MessageLookup) {
  EXPECT_EQ(zip_.ZipLoadStr(11036), u"This archive is not a valid Zip archive");
  EXPECT_EQ(zip_.ZipLoadStr(99999), u"Resource missing for 99999");
  // The handler gets the text by reference and changes it for one number only. It must be in place
  // before OpenBytes, whose message box then shows the replaced text.
  zip_.Events.OnLoadStr = [](TCustomZipArchive19&, int id, std::u16string& text) {
    if (id == 11036) text = u"Not an archive";
  };
  OpenBytes("garbage that is no zip file at all");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, u"Not an archive");
  EXPECT_EQ(Boxes()[0].icon, platform::MessageBoxIcon::Information);
  EXPECT_EQ(Boxes()[0].buttons, platform::kButtonOk);
  EXPECT_EQ(Boxes()[0].caption, u"norlo_archive_tests");  // the application's title
}

// A nonzero answer from the handler takes the place of the box, and 0 lets the box appear. The
// handler reads answer by reference, so changing the variable between the calls is enough. It is
// asked both times, which gives two questions but one box.
TEST_F(ComponentTest, ZipDialogHandlerMayAnswerInsteadOfTheBox) {
  Open(Pages());
  std::vector<std::u16string> asked;
  int answer = 1;
  zip_.Events.OnZipDialog = [&](TCustomZipArchive19&, const std::u16string&,
                                const std::u16string& text, int, uint32_t) {
    asked.push_back(text);
    return answer;
  };
  EXPECT_EQ(zip_.ExtractFileToStream(u"?"), nullptr);
  EXPECT_TRUE(Boxes().empty());
  answer = 0;  // no answer: the built-in box shows
  EXPECT_EQ(zip_.ExtractFileToStream(u"?"), nullptr);
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(asked.size(), 2u);
}

// No call to SetActive is needed after the new name: the directory of the second archive replaces
// the first one's at once, and none of the old names remain.
TEST_F(ComponentTest, NamingAnotherArchiveWhileActiveLoadsIt) {
  Open(Pages());
  norlo::testing::ZipWriter other;
  other.Add("Only.html", "only");
  norlo::testing::TempZipFile second(other.Build());
  zip_.SetZipFileName(second.Path16());
  EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Only.html"}));
  EXPECT_EQ(Extract(u"Only.html"), "only");
}

}  // namespace
}  // namespace norlo::archive::test
