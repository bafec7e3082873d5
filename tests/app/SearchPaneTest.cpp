// The search pane in the real window, offscreen: the archive is indexed in
// the background, typing shows results, and choosing one opens its page at
// the heading through the window's link navigation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>

#include "app/SearchPane.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string Archive() {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
  zip.Add("NavigationFrame.html", "<p><a href=\"Overview.html\">Overview</a></p>");
  zip.Add("Overview.html", "<h1>Overview</h1><p>Start here.</p>");
  std::string sessions = "<html><head><title>Session functions</title></head><body><h1>Sessions</h1>";
  for (int k = 0; k < 80; ++k) sessions += "<p>Filler paragraph that makes the page long enough to scroll.</p>";
  sessions += "<h2 id=\"close\">NorloCloseSession</h2><p>Closes the session and frees its handle.</p>";
  for (int k = 0; k < 80; ++k) sessions += "<p>More filler below the heading.</p>";
  zip.Add("Sessions.html", sessions + "</body></html>");
  return zip.Build();
}

bool WaitForIndex(const SearchPane& pane) {
  for (int k = 0; k < 100 && !pane.IndexReady(); ++k) RunEventLoopBriefly();
  return pane.IndexReady();
}

void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

TEST(SearchPaneTest, TypingShowsResultsAndChoosingOneOpensThePageAtTheHeading) {
  OffscreenMainWindow window(Archive());
  TMainForm& form = window.Form();
  form.show();
  SearchPane& pane = *form.Search();
  ASSERT_TRUE(WaitForIndex(pane)) << pane.StatusLine()->text().toStdString();
  EXPECT_FALSE(pane.StatusLine()->isVisible());

  // Ctrl+K puts the cursor in the field.
  const QList<QShortcut*> shortcuts = form.findChildren<QShortcut*>();
  const auto ctrlK = std::find_if(shortcuts.begin(), shortcuts.end(), [](QShortcut* s) {
    return s->key() == QKeySequence(Qt::CTRL | Qt::Key_K);
  });
  ASSERT_NE(ctrlK, shortcuts.end());
  emit(*ctrlK)->activated();
  EXPECT_TRUE(pane.SearchField()->hasFocus() || QApplication::focusWidget() == pane.SearchField());

  pane.SearchField()->setText(QStringLiteral("norloclose"));
  ASSERT_FALSE(pane.Hits().empty());
  EXPECT_EQ(pane.Hits().front().Target(), u"Sessions.html#close");
  EXPECT_TRUE(pane.ResultList()->isVisible());
  EXPECT_FALSE(form.NavViewer()->isVisible());  // the results stand in for the navigation page
  EXPECT_EQ(pane.ResultList()->count(), static_cast<int>(pane.Hits().size()));

  PressKey(pane.SearchField(), Qt::Key_Return);
  EXPECT_EQ(form.Navigation().History().back().Page, u"Sessions.html");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Sessions.html"));
  RunEventLoopBriefly();  // the pending jump runs when the window is idle
  EXPECT_GT(form.PageViewer()->Viewer().VScrollBarPosition(), 0);

  // Clearing the field brings the navigation page back.
  PressKey(pane.SearchField(), Qt::Key_Escape);
  EXPECT_TRUE(pane.SearchField()->text().isEmpty());
  EXPECT_FALSE(pane.ResultList()->isVisible());
  EXPECT_TRUE(form.NavViewer()->isVisible());

  if (const char* png = std::getenv("NORLO_SEARCH_GRAB")) {
    pane.SearchField()->setText(QStringLiteral("session"));
    RunEventLoopBriefly();
    form.grab().save(QString::fromLocal8Bit(png));
  }
}

TEST(SearchPaneTest, AnArchiveThatCannotBeIndexedSaysSoInThePane) {
  OffscreenMainWindow window("not a zip archive");
  SearchPane& pane = *window.Form().Search();
  for (int k = 0; k < 100 && !pane.StatusLine()->text().startsWith(QStringLiteral("Search is not")); ++k)
    RunEventLoopBriefly();
  EXPECT_TRUE(pane.StatusLine()->text().startsWith(QStringLiteral("Search is not available")));
  pane.SearchField()->setText(QStringLiteral("anything"));
  EXPECT_TRUE(pane.Hits().empty());
}

}  // namespace
}  // namespace norlo::testing
