// The link target in the status line and the right-click menu, in the real
// window offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <cstdlib>

#include "app/FindBar.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "platform/Platform.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// The contents pane gets one link into the archive and one to the web. Overview.html gets a link
// to its own last paragraph, words to select, and sixty filler paragraphs between that link and
// its anchor.
std::string MenuArchive() {
  ZipWriter zip = StartPagesArchive(
      "<p><a href=\"Page.html#usage\">Page</a></p>"
      "<p><a href=\"https://example.org/docs\">Web</a></p>");
  std::string overview =
      "<html><head><title>Overview</title></head><body>"
      "<p><a href=\"#end\">to the end</a></p><p>Plain words to select.</p>";
  for (int k = 0; k < 60; ++k) overview += "<p>Filler " + std::to_string(k) + ".</p>";
  zip.Add("Overview.html", overview + "<p><a name=\"end\">End.</a></p></body></html>");
  // The title tells this page from Overview when the history test goes back.
  zip.Add("Page.html",
          "<html><head><title>Page</title></head><p><a name=\"usage\">Usage</a></p></html>");
  return zip.Build();
}

// No button is down in the event, so it counts as hovering and not as a drag. sendEvent delivers
// it before returning, so a caller can check the result on the next line.
void MoveTo(QWidget* target, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

// A whole click, press and release. The button state is the one after each event, as Qt reports
// it: the right button is held on the press and nothing is held on the release.
void RightClick(QWidget* target, QPoint at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::RightButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Gives the items in menu order without separators, a disabled one marked, so "Back" turned off
// reads "Back (off)". One comparison then checks presence, order and state together.
QStringList ItemNames(QMenu* menu) {
  QStringList names;
  for (QAction* action : menu->actions())
    if (!action->isSeparator())
      names << action->objectName() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
  return names;
}

// Looks an item up by its object name, not its visible text. The result is null when the menu has
// no such item, which the tests also use to check that one is absent.
QAction* Item(QMenu* menu, const QString& name) {
  for (QAction* action : menu->actions())
    if (action->objectName() == name) return action;
  return nullptr;
}

class PageContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    // The tests dereference FindLink's result on this pane without checking it, so the contents
    // must be laid out first. A failure here keeps the test body from running.
    ASSERT_TRUE(WaitUntil([&] { return FindLink(nav, u"Page.html#usage").has_value(); }));
  }

  // Opens the menu over `at` of the pane and waits until it shows.
  QMenu* MenuAt(ViewerPageView& pane, QPoint at) {
    RightClick(pane.PaintPanel(), at);
    // A menu still showing from an earlier call would satisfy this wait at once, so each test
    // closes its menu before opening the next. The result is null if none shows in time.
    if (!WaitUntil([&] { return form.ContextMenu() && form.ContextMenu()->isVisible(); }))
      return nullptr;
    return form.ContextMenu();
  }

  // Must stay the first member: the references below are bound into this window, and members are
  // initialised in the order they are declared.
  OffscreenMainWindow window{MenuArchive()};
  TMainForm& form = window.Form();
  ViewerPageView& nav = *form.NavViewer();
  ViewerPageView& page = *form.PageViewer();
};

TEST_F(PageContextMenuTest, HoveringALinkShowsItsTargetUntilThePointerLeaves) {
  bool handled = false;
  // Following a link to a page the archive lacks leaves a message in the status line. With that
  // text there, the test can tell restoring the old text from merely clearing it.
  form.Navigation().ViewerHotSpotClick(nav, u"Gone.html", handled);
  const QString before = form.StatusLabel()->text();
  ASSERT_EQ(before, QStringLiteral("Not in this archive: Gone.html"));

  struct Case {
    ViewerPageView* pane;
    std::u16string link;
    QString shown;
  };
  // A target is shown as the link has it, except that a bare fragment gets its page's name in
  // front: "#end" on Overview.html reads "Overview.html#end".
  const Case cases[] = {
      {&nav, u"Page.html#usage", QStringLiteral("Page.html#usage")},
      {&nav, u"https://example.org/docs", QStringLiteral("https://example.org/docs")},
      {&page, u"#end", QStringLiteral("Overview.html#end")},
  };
  // The spot off the link is the panel's lower right corner, 5 pixels in from both edges.
  for (const Case& c : cases) {
    const auto link = FindLink(*c.pane, c.link);
    ASSERT_TRUE(link.has_value());
    MoveTo(c.pane->PaintPanel(), *link);
    EXPECT_EQ(form.StatusLabel()->text(), c.shown);
    // Off the link, the status line says again what it said.
    MoveTo(c.pane->PaintPanel(),
           QPoint(c.pane->PaintPanel()->width() - 5, c.pane->PaintPanel()->height() - 5));
    EXPECT_EQ(form.StatusLabel()->text(), before);
  }
}

TEST_F(PageContextMenuTest, OnALinkTheMenuOpensCopiesAndNamesWhereItLeads) {
  QMenu* menu = MenuAt(nav, *FindLink(nav, u"Page.html#usage"));
  ASSERT_NE(menu, nullptr);
  // Nothing has been visited or selected yet, so Back, Forward and Copy are off; the next test
  // brings about the states that turn Back and Copy on.
  EXPECT_EQ(ItemNames(menu),
            (QStringList{"Open Link in New Tab", "Copy Link Address", "Back (off)", "Forward (off)",
                         "Reload", "Copy (off)", "Select All", "Find...", "Bookmark Page"}));
  // When the variable holds a file path, a picture of the menu is saved there.
  if (const char* png = std::getenv("NORLO_APP_GRAB_MENU"))
    menu->grab().save(QString::fromLocal8Bit(png));
  // Triggering an action from code does not close the menu, hence the explicit close below.
  Item(menu, QStringLiteral("Copy Link Address"))->trigger();
  EXPECT_EQ(platform::Current().SystemClipboard().Text(), u"Page.html#usage");
  menu->close();

  // A web link is offered to the desktop's browser, not to a tab.
  menu = MenuAt(nav, *FindLink(nav, u"https://example.org/docs"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu, QStringLiteral("Open Link in New Tab")), nullptr);
  ASSERT_NE(Item(menu, QStringLiteral("Open Link in Browser")), nullptr);
  menu->close();
}

TEST_F(PageContextMenuTest, OnThePageTheMenuSelectsCopiesAndMovesThroughTheHistory) {
  TPageViewer& viewer = page.Viewer();
  // A point close to the right edge, beside the text, so that the menu is the one for the page and
  // not for a link.
  QMenu* menu = MenuAt(page, QPoint(page.PaintPanel()->width() - 5, 100));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Item(menu, QStringLiteral("Copy Link Address")), nullptr);
  Item(menu, QStringLiteral("Select All"))->trigger();
  EXPECT_NE(viewer.SelLength(), 0);
  menu->close();

  // Opened afresh, so that Copy reflects the selection just made.
  menu = MenuAt(page, QPoint(page.PaintPanel()->width() - 5, 100));
  ASSERT_NE(menu, nullptr);
  QAction* copy = Item(menu, QStringLiteral("Copy"));
  ASSERT_TRUE(copy->isEnabled());
  copy->trigger();
  // Select All takes in the link and the filler too, so the clipboard is searched for one sentence
  // and not compared whole.
  EXPECT_NE(platform::Current().SystemClipboard().Text().find(u"Plain words to select."),
            std::u16string::npos);
  menu->close();

  bool handled = false;
  // Moving from Overview to Page gives the history an entry to go back to.
  form.Navigation().ViewerHotSpotClick(nav, u"Page.html", handled);
  menu = MenuAt(page, QPoint(page.PaintPanel()->width() - 5, 100));
  ASSERT_NE(menu, nullptr);
  QAction* back = Item(menu, QStringLiteral("Back"));
  ASSERT_TRUE(back->isEnabled());
  back->trigger();
  EXPECT_TRUE(WaitUntil([&] { return viewer.DocumentTitle() == u"Overview"; }));
  menu->close();

  menu = MenuAt(page, QPoint(page.PaintPanel()->width() - 5, 100));
  ASSERT_NE(menu, nullptr);
  Item(menu, QStringLiteral("Find..."))->trigger();
  EXPECT_TRUE(form.PageFindBar()->isVisible());
  menu->close();
}

}  // namespace
}  // namespace norlo::testing
