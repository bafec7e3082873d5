// The page pane's tabs in the real window, offscreen: opening them from
// links, each with its own history, place, zoom and search, the keys, closing,
// and the tabs of the last run coming back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

#include "app/FindBar.h"
#include "app/PageContextMenu.h"
#include "app/PageTabs.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// Opens an archive of long pages in an offscreen window, makes tabs from links, actions and direct
// calls, and checks what each tab keeps while another is shown. The form's page viewer, history
// list, title and find bar stand for the current tab, so the same call gives different answers
// after a switch; Pane(i) reaches a tab that is not shown. Each page gets 80 numbered lines, which
// makes it tall enough to scroll and fixes the number of search matches. Loading a clicked link
// takes the event loop, so those checks wait, while a switch between loaded tabs is checked at
// once.
std::string Titled(const std::string& title, const std::string& body) {
  std::string page = "<html><head><title>" + title + "</title></head><body>" + body;
  for (int k = 0; k < 80; ++k) page += "<p>Line " + std::to_string(k) + " of " + title + ".</p>";
  return page + "</body></html>";
}

// Overview.html has a link of its own, so that a tab can also be opened from the page pane and not
// just from the navigation page.
std::string TabsArchive() {
  ZipWriter zip = StartPagesArchive(
      "<p><a href=\"Alpha.html\">Alpha</a><br><a href=\"Beta.html\">Beta</a>"
      "<br><a href=\"Gamma.html\">Gamma</a></p>");
  zip.Add("Overview.html", Titled("Overview", "<p><a href=\"Beta.html\">see Beta</a></p>"));
  zip.Add("Alpha.html", Titled("Alpha", ""));
  zip.Add("Beta.html", Titled("Beta", ""));
  zip.Add("Gamma.html", Titled("Gamma", ""));
  return zip.Build();
}

// Sends press and release straight to the widget. sendEvent returns after the event is handled, so
// both events can live on the stack.
void Click(QWidget* target, QPoint at, Qt::MouseButton button,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), button, button,
                    modifiers);
  QApplication::sendEvent(target, &press);
  // Qt reports the buttons held after the event: the press counts its own button, the release no
  // longer does.
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                      modifiers);
  QApplication::sendEvent(target, &release);
}

class PageTabsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    // A click needs the link's position, so wait until the navigation page is laid out far enough
    // to find it.
    ASSERT_TRUE(WaitUntil([&] { return FindLink(*form.NavViewer(), u"Alpha.html").has_value(); }));
  }

  // Reads the current tab's viewer, so the answer changes with each switch.
  std::u16string Shown() const { return form.PageViewer()->Viewer().DocumentTitle(); }
  int Tabs() const { return form.Tabs().Count(); }

  void ClickNav(const std::u16string& url, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const auto link = FindLink(*form.NavViewer(), url);
    ASSERT_TRUE(link.has_value());
    Click(form.NavViewer()->PaintPanel(), *link, button, modifiers);
  }

  OffscreenMainWindow window{TabsArchive()};
  TMainForm& form = window.Form();
};

TEST_F(PageTabsTest, EachTabHasItsOwnHistoryPlaceAndCaption) {
  EXPECT_FALSE(form.TabBar()->isVisible());  // one tab: no bar
  // Kept to show later that returning to the tab brings back this very viewer, still scrolled to
  // 300, and not a reloaded copy.
  TPageViewer* first = &form.PageViewer()->Viewer();
  first->SetVScrollBarPosition(300);

  // Ctrl+click opens the link in a new tab after the current one.
  ClickNav(u"Alpha.html", Qt::LeftButton, Qt::ControlModifier);
  ASSERT_TRUE(WaitUntil([&] { return Tabs() == 2 && Shown() == u"Alpha"; }));
  EXPECT_TRUE(form.TabBar()->isVisible());
  EXPECT_EQ(form.TabBar()->currentIndex(), 1);
  EXPECT_EQ(form.TabBar()->tabText(0), QStringLiteral("Overview"));
  EXPECT_EQ(form.TabBar()->tabText(1), QStringLiteral("Alpha"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Alpha.html"));
  // The new tab's history starts with the page it was opened on; the overview's entry is not
  // copied into it.
  EXPECT_EQ(form.HistoryListBox()->count(), 1);

  // A plain click goes on in this tab; its history is its own.
  ClickNav(u"Beta.html");
  ASSERT_TRUE(WaitUntil([&] { return Shown() == u"Beta"; }));
  EXPECT_EQ(form.TabBar()->tabText(1), QStringLiteral("Beta"));
  EXPECT_EQ(form.HistoryListBox()->count(), 2);

  form.Action(QStringLiteral("Previous Tab"))->trigger();
  EXPECT_EQ(Shown(), u"Overview");
  EXPECT_EQ(&form.PageViewer()->Viewer(), first);
  EXPECT_EQ(first->VScrollBarPosition(), 300);
  EXPECT_EQ(form.HistoryListBox()->count(), 1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
  // This tab has a single entry, so Back must go dark although it was usable in the tab just left.
  // The button is polled, as its state may follow the switch a little later.
  ASSERT_TRUE(WaitUntil([&] { return !form.BackButton()->isEnabled(); }));

  form.Action(QStringLiteral("Next Tab"))->trigger();
  EXPECT_EQ(Shown(), u"Beta");
  // Alpha is entry 0 and Beta entry 1, so Back from here leads to Alpha.
  EXPECT_EQ(form.Navigation().HistoryIndex(), 1);
  EXPECT_EQ(form.Navigation().History().size(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return form.BackButton()->isEnabled(); }));
  form.Action(QStringLiteral("Back"))->trigger();
  EXPECT_TRUE(WaitUntil([&] { return Shown() == u"Alpha"; }));

  // The middle button opens a page's link in a tab too; the menu as well.
  form.Tabs().SwitchTo(0);
  // The link is at the top of the page; at 300 it would be scrolled away from the click.
  first->SetVScrollBarPosition(0);
  const auto see = FindLink(*form.PageViewer(), u"Beta.html");
  ASSERT_TRUE(see.has_value());
  Click(form.PageViewer()->PaintPanel(), *see, Qt::MiddleButton);
  ASSERT_TRUE(WaitUntil([&] { return Tabs() == 3 && Shown() == u"Beta"; }));
  EXPECT_EQ(form.Tabs().CurrentIndex(), 1);  // right after the tab it came from
  EXPECT_EQ(form.TabBar()->tabText(2), QStringLiteral("Alpha"));
  EXPECT_EQ(first->DocumentTitle(), u"Overview");  // the first tab did not follow it

  // Ctrl+W closes the tab shown; the last one stays.
  form.Action(QStringLiteral("Close Tab"))->trigger();
  EXPECT_EQ(Tabs(), 2);
  // Alpha had moved from index 1 to 2 when Beta was put in before it; closing Beta lets it move
  // back and be shown.
  EXPECT_EQ(Shown(), u"Alpha");
  // The first of these closes Alpha; the second finds only the overview left and changes nothing.
  form.Action(QStringLiteral("Close Tab"))->trigger();
  form.Action(QStringLiteral("Close Tab"))->trigger();
  EXPECT_EQ(Tabs(), 1);
  EXPECT_EQ(Shown(), u"Overview");
  EXPECT_TRUE(WaitUntil([&] { return !form.TabBar()->isVisible(); }));
}

TEST_F(PageTabsTest, ALinkThatCannotBeReadLeavesNoTabAndNewTabShowsTheStartPage) {
  // The failure is reported by the result, and the current tab keeps its page.
  EXPECT_FALSE(form.OpenInNewTab(u"Missing.html"));
  EXPECT_EQ(Tabs(), 1);
  EXPECT_EQ(Shown(), u"Overview");

  form.Action(QStringLiteral("New Tab"))->trigger();
  EXPECT_EQ(Tabs(), 2);
  EXPECT_EQ(Shown(), u"Overview");
}

TEST_F(PageTabsTest, EachTabKeepsItsOwnZoomAndSearch) {
  form.OpenInNewTab(u"Alpha.html");
  ASSERT_EQ(Tabs(), 2);
  form.Tabs().SwitchTo(1);
  ASSERT_TRUE(WaitUntil([&] { return Shown() == u"Alpha"; }));

  // The second tab zoomed in and searching with every match marked.
  form.Action(QStringLiteral("Zoom In"))->trigger();
  EXPECT_EQ(form.ZoomPercent(), 110);
  // One find bar serves all tabs: the same object has to show each tab's own text, toggles and
  // count after a switch.
  FindBar& bar = *form.PageFindBar();
  form.Action(QStringLiteral("Find"))->trigger();
  bar.Field()->setText(QStringLiteral("Line 7"));
  bar.HighlightAllBox()->setChecked(true);
  form.Action(QStringLiteral("Find Next"))->trigger();
  form.Action(QStringLiteral("Find Next"))->trigger();
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("2 of 11"));  // 7 and 70 to 79
  const std::u16string secondMatch = form.PageViewer()->Viewer().SelText();

  // The first tab: its own zoom, no search.
  form.Tabs().SwitchTo(0);
  // Zoom() is a factor and ZoomPercent() the current tab's percentage, so 1.1 here matches 110
  // above.
  EXPECT_DOUBLE_EQ(form.Tabs().Pane(0).Zoom(), 1.0);
  EXPECT_DOUBLE_EQ(form.Tabs().Pane(1).Zoom(), 1.1);
  EXPECT_EQ(form.ZoomPercent(), 100);
  EXPECT_FALSE(form.ZoomLabel()->isVisible());
  EXPECT_FALSE(bar.isVisible());
  form.Action(QStringLiteral("Find"))->trigger();
  EXPECT_TRUE(bar.Field()->text().isEmpty());
  EXPECT_FALSE(bar.HighlightAllBox()->isChecked());
  // Closed for the first tab only: the second tab's bar must still come back open.
  bar.Close();

  // Back to the second: its zoom, its text, toggles, count and place in the search.
  form.Tabs().SwitchTo(1);
  EXPECT_EQ(form.ZoomPercent(), 110);
  EXPECT_EQ(form.ZoomLabel()->text(), QStringLiteral("110 %"));
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.Field()->text(), QStringLiteral("Line 7"));
  EXPECT_TRUE(bar.HighlightAllBox()->isChecked());
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("2 of 11"));
  // All matches read the same, so this shows that a selection is there again; the count above
  // tells which match it is.
  EXPECT_EQ(form.PageViewer()->Viewer().SelText(), secondMatch);
  // Going from 2 to 3 shows that the search resumes at its old place instead of starting over.
  form.Action(QStringLiteral("Find Next"))->trigger();
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("3 of 11"));

  // A new tab starts at the zoom chosen last.
  form.Action(QStringLiteral("New Tab"))->trigger();
  EXPECT_EQ(form.ZoomPercent(), 110);
}

TEST_F(PageTabsTest, TheTabsOfTheLastRunComeBack) {
  form.OpenInNewTab(u"Alpha.html");
  form.OpenInNewTab(u"Gamma.html");
  // The tab opened last is the current one, so this scrolls Gamma, checked below as pane 2.
  form.PageViewer()->Viewer().SetVScrollBarPosition(200);
  ASSERT_EQ(Tabs(), 3);
  // The middle tab is chosen so that the remembered index differs from both the first tab and the
  // last one opened.
  form.Tabs().SwitchTo(1);
  if (const char* png = std::getenv("NORLO_APP_GRAB_TABS"))
    form.grab().save(QString::fromLocal8Bit(png));
  // Closed before the next window is built, as at the end of a real run, so that the next one
  // starts from what this one left behind.
  form.close();

  TMainForm next(window.FormOptions());
  // Nothing is waited for here: the tabs, with their pages and places, must be back once the
  // constructor returns, including those not shown.
  ASSERT_EQ(next.Tabs().Count(), 3);
  EXPECT_EQ(next.Tabs().CurrentIndex(), 1);
  EXPECT_EQ(next.Tabs().Pane(0).Viewer().DocumentTitle(), u"Overview");
  EXPECT_EQ(next.Tabs().Pane(1).Viewer().DocumentTitle(), u"Alpha");
  EXPECT_EQ(next.Tabs().Pane(2).Viewer().DocumentTitle(), u"Gamma");
  EXPECT_EQ(next.Tabs().Pane(2).Viewer().VScrollBarPosition(), 200);
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Norlo Reference - Alpha.html"));
  next.close();
}

}  // namespace
}  // namespace norlo::testing
