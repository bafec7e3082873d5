// The history in the real window, offscreen: the mouse's Back and Forward
// buttons, Enter in the history list, anchor jumps as entries of their own,
// quick key presses that arrive while a page is read, and the window's
// place and size across a restart.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// The title is what Shown() reads back, so a test can tell by it which page is in the pane. Both
// strings go in as they are, without escaping.
std::string Titled(const std::string& title, const std::string& body) {
  return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

// The contents pane gets links to P1 to P5. The overview has 80 paragraphs between its link and
// the anchor "end", so the jump has to scroll and the scroll position shows whether it took place.
std::string HistoryArchive() {
  std::string links;
  for (int i = 1; i <= 5; ++i)
    links += "<a href=\"P" + std::to_string(i) + ".html\">P" + std::to_string(i) + "</a><br>";
  ZipWriter zip = StartPagesArchive("<p>" + links + "</p>");
  std::string overview = "<p><a href=\"#end\">to the end</a></p>";
  for (int k = 0; k < 80; ++k) overview += "<p>Filler paragraph " + std::to_string(k) + ".</p>";
  overview += "<p><a name=\"end\">The end.</a></p>";
  zip.Add("Overview.html", Titled("Overview", overview));
  // Long enough that reading one takes a while, as real pages do.
  std::string filler;
  for (int k = 0; k < 3000; ++k)
    filler += "<p>Paragraph " + std::to_string(k) + " of a long page.</p>";
  for (int i = 1; i <= 5; ++i)
    zip.Add("P" + std::to_string(i) + ".html", Titled("P" + std::to_string(i), filler));
  return zip.Build();
}

// Starts each test with a shown window whose contents pane already has its links laid out. Without
// the wait in SetUp, the first Follow could look for a link that is not there yet.
class WindowHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    ASSERT_TRUE(WaitUntil([&] { return FindLink(*form.NavViewer(), u"P1.html").has_value(); }));
  }

  // Looks the link up anew on each call, so the click goes to where it is now. A failed ASSERT
  // here leaves only this helper, not the test that called it; the caller's own wait then has to
  // notice that no page came.
  void Follow(ViewerPageView& pane, const std::u16string& url) {
    const auto link = FindLink(pane, url);
    ASSERT_TRUE(link.has_value()) << platform::EncodeUtf8(url);
    ClickAt(pane.PaintPanel(), *link);
  }

  std::u16string Shown() { return form.PageViewer()->Viewer().DocumentTitle(); }

  // The order of these two members matters: form is a reference taken from window, so window must
  // be built first.
  OffscreenMainWindow window{HistoryArchive()};
  TMainForm& form = window.Form();
};

// Sends press and release straight to the widget, before returning. The press lists the button
// among those held down, the release lists none, as Qt reports a real click.
void MouseButton(QWidget* target, Qt::MouseButton button) {
  const QPointF at(20, 20);
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Following P1 makes the history Overview, P1 with index 1. Back goes to 0, Forward to 1, and
// Enter on row 0 to 0 again: choosing from the list moves to the entry that exists and does not
// append a third.
TEST_F(WindowHistoryTest, MouseButtonsAndEnterInTheListMoveThroughTheHistory) {
  Follow(*form.NavViewer(), u"P1.html");
  ASSERT_TRUE(WaitUntil([&] { return Shown() == u"P1"; }));

  // Over either pane, wherever the pointer is.
  MouseButton(form.PageViewer()->PaintPanel(), Qt::BackButton);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == u"Overview"; }));
  MouseButton(form.NavViewer()->PaintPanel(), Qt::ForwardButton);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == u"P1"; }));

  form.HistoryButton()->click();
  QListWidget* list = form.HistoryListBox();
  EXPECT_GE(list->width(), 150);  // wide enough to read a title
  list->setFocus(Qt::OtherFocusReason);
  list->setCurrentRow(0);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  EXPECT_TRUE(WaitUntil([&] { return Shown() == u"Overview"; }));
  EXPECT_EQ(form.Navigation().HistoryIndex(), 0);
}

// Both entries belong to the same page, so the title stays "Overview" throughout and the scroll
// position has to tell them apart: 0 for the first entry, the position noted in end for the
// second.
TEST_F(WindowHistoryTest, AnAnchorJumpInThePageIsAnEntryBackReturnsFrom) {
  TPageViewer& page = form.PageViewer()->Viewer();
  Follow(*form.PageViewer(), u"#end");
  ASSERT_TRUE(WaitUntil([&] { return page.VScrollBarPosition() > 0; }));
  const int end = page.VScrollBarPosition();
  ASSERT_EQ(form.HistoryListBox()->count(), 2);
  EXPECT_EQ(form.HistoryListBox()->item(1)->text(), QStringLiteral("Overview #end"));

  form.Action(QStringLiteral("Back"))->trigger();
  EXPECT_TRUE(WaitUntil([&] { return page.VScrollBarPosition() == 0; }));
  EXPECT_EQ(Shown(), u"Overview");
  form.Action(QStringLiteral("Forward"))->trigger();
  EXPECT_TRUE(WaitUntil([&] { return page.VScrollBarPosition() == end; }));
}

TEST_F(WindowHistoryTest, QuickBackPressesAreNeverLost) {
  for (const char16_t* target : {u"P1.html", u"P2.html", u"P3.html", u"P4.html", u"P5.html"}) {
    Follow(*form.NavViewer(), target);
    // The next link is followed only when Busy() is clear, so that the five pages become five
    // entries; presses that overlap the reading are tried only further down.
    ASSERT_TRUE(WaitUntil(
        [&] { return form.Navigation().History().size() > 1 && !form.Navigation().Busy(); }));
  }
  // Overview is entry 0 and the five pages are entries 1 to 5, so exactly five steps back lead to
  // the start.
  ASSERT_EQ(form.Navigation().HistoryIndex(), 5);

  // Five presses 12 ms apart, as a quick reader's; reading a page takes
  // longer, so later presses arrive while an earlier one's page is read.
  form.PageViewer()->setFocus(Qt::OtherFocusReason);
  int presses = 0;
  QTimer keys;
  // The timer fires only while events are processed, which lets a press arrive in the middle of
  // the work an earlier one began. The callback counts by reference and stops the timer itself at
  // the fifth press.
  QObject::connect(&keys, &QTimer::timeout, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QApplication::sendEvent(form.PageViewer(), &press);
    if (++presses == 5) keys.stop();
  });
  keys.start(12);
  // One lost press would leave the index at 1 and let the wait run out. Busy() must be clear as
  // well, so that the title is compared after the last page is in.
  EXPECT_TRUE(WaitUntil(
      [&] { return form.Navigation().HistoryIndex() == 0 && !form.Navigation().Busy(); }));
  EXPECT_EQ(Shown(), u"Overview");
}

// Three forms built one after another from the same FormOptions() stand for three starts of the
// program. Each is closed before the next is built, since the next goes by what the one before has
// left.
TEST(WindowPlaceTest, TheNextStartShowsTheWindowWhereAndAsItWasLeft) {
  OffscreenMainWindow window(HistoryArchive());
  // The first start of all fills the screen.
  {
    TMainForm first(window.FormOptions());
    first.ShowAsRemembered();
    EXPECT_TRUE(WaitUntil([&] { return first.isMaximized(); }));
    first.showNormal();
    first.setGeometry(40, 50, 640, 420);
    // Both changes must have taken hold before the close, or the second start would be held to a
    // place the first window never had.
    ASSERT_TRUE(WaitUntil(
        [&] { return !first.isMaximized() && first.geometry() == QRect(40, 50, 640, 420); }));
    first.close();
  }
  {
    TMainForm second(window.FormOptions());
    second.ShowAsRemembered();
    ASSERT_TRUE(WaitUntil([&] { return second.isVisible(); }));
    EXPECT_FALSE(second.isMaximized());
    EXPECT_EQ(second.geometry(), QRect(40, 50, 640, 420));
    // Closing while maximized must keep two things apart: that the window was maximized, and the
    // 640 by 420 rectangle it had before. The third start checks both.
    second.showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return second.isMaximized(); }));
    second.close();
  }
  TMainForm third(window.FormOptions());
  third.ShowAsRemembered();
  EXPECT_TRUE(WaitUntil([&] { return third.isMaximized(); }));
  // Restored from maximized it goes back to the size it had before.
  third.showNormal();
  EXPECT_TRUE(WaitUntil([&] { return third.geometry() == QRect(40, 50, 640, 420); }));
  third.close();
}

}  // namespace
}  // namespace norlo::testing
