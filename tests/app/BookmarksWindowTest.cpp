// Bookmarks in the real window, offscreen: Ctrl+D marks the page with its
// anchor and place, the Bookmarks menu lists them, the dialog renames and
// deletes them, and they come back at the next start of the same archive.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

#include "app/Bookmarks.h"
#include "app/BookmarksDialog.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// Eighty paragraphs make the page far taller than the 500-pixel window, and the "end" anchor comes
// after them all, so a jump to it has to scroll.
std::string Long(const std::string& title) {
  std::string page = "<html><head><title>" + title + "</title></head><body>";
  for (int k = 0; k < 80; ++k) page += "<p>Line " + std::to_string(k) + ".</p>";
  return page + "<p><a name=\"end\">End</a></p></body></html>";
}

std::string MarksArchive() {
  ZipWriter zip = StartPagesArchive("<p>nav</p>");
  zip.Add("Overview.html", Long("Overview"));
  zip.Add("Functions.html", Long("Functions"));
  return zip.Build();
}

// The text is matched with its mnemonic ampersand. Returns null when the bar has no such menu, so
// the caller asserts before using it.
QMenu* BookmarksMenu(TMainForm& form) {
  for (QAction* action : form.MenuBar()->actions())
    if (action->text() == QStringLiteral("&Bookmarks")) return action->menu();
  return nullptr;
}

TEST(BookmarksWindowTest, APageMarkedComesBackAtItsPlaceAfterARestart) {
  OffscreenMainWindow window(MarksArchive());
  TMainForm& form = window.Form();
  form.resize(800, 500);
  form.show();
  bool handled = false;
  // The navigation pane of this archive holds no links, so the link is handed straight to the
  // handler, anchor included.
  form.Navigation().ViewerHotSpotClick(*form.PageViewer(), u"Functions.html#end", handled);
  // The jump to the anchor has to be over first, since a late one could move the page away from
  // the 700 set next.
  ASSERT_TRUE(WaitUntil([&] { return form.PageViewer()->Viewer().VScrollBarPosition() > 0; }));
  form.PageViewer()->Viewer().SetVScrollBarPosition(700);
  form.Action(QStringLiteral("Bookmark This Page"))->trigger();
  EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("Bookmarked: Functions"));
  ASSERT_EQ(form.ArchiveBookmarks().Entries().size(), 1u);
  EXPECT_EQ(form.ArchiveBookmarks().Entries()[0].fragment, u"end");
  EXPECT_EQ(form.ArchiveBookmarks().Entries()[0].position, 700);
  // Back on Overview, the second bookmark marks a different page and becomes entry 1.
  form.Action(QStringLiteral("Back"))->trigger();
  form.Action(QStringLiteral("Bookmark This Page"))->trigger();

  // The menu lists them after its two commands.
  QMenu* menu = BookmarksMenu(form);
  ASSERT_NE(menu, nullptr);
  // The menu is never popped up here, so the signal that precedes showing is sent by hand before
  // its entries are read.
  QMetaObject::invokeMethod(menu, "aboutToShow");
  QStringList listed;
  for (QAction* action : menu->actions())
    if (!action->isSeparator()) listed << action->text();
  EXPECT_EQ(listed,
            (QStringList{"&Bookmark This Page", "&Manage Bookmarks...", "Functions", "Overview"}));

  // Renamed and deleted in the dialog.
  BookmarksDialog dialog(
      form.ArchiveBookmarks(), [](std::size_t) {}, &form);
  // Setting the item's text stands for an edit in place. The dialog has to pass it on to the
  // bookmarks, which the second window checks.
  dialog.List()->item(0)->setText(QStringLiteral("Function list"));
  // Delete acts on the current row, so Overview is made current and the renamed Functions entry is
  // the one left.
  dialog.List()->setCurrentRow(1);
  QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(dialog.List(), &del);
  EXPECT_EQ(dialog.List()->count(), 1);
  // The first window is closed before the second is built from the same options, as in a real
  // restart.
  form.close();

  TMainForm next(window.FormOptions());
  ASSERT_EQ(next.ArchiveBookmarks().Entries().size(), 1u);
  EXPECT_EQ(next.ArchiveBookmarks().Entries()[0].title, u"Function list");
  // Starting on Overview matters: the Functions title seen after OpenBookmark can then only come
  // from the bookmark.
  EXPECT_EQ(next.PageViewer()->Viewer().DocumentTitle(), u"Overview");
  ASSERT_TRUE(next.OpenBookmark(0));
  EXPECT_EQ(next.PageViewer()->Viewer().DocumentTitle(), u"Functions");
  // The bookmark holds both the anchor "end" and 700, and the exact position decides where the
  // page lands.
  EXPECT_EQ(next.PageViewer()->Viewer().VScrollBarPosition(), 700);
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Norlo Reference - Functions.html"));
  next.close();
}

}  // namespace
}  // namespace norlo::testing
