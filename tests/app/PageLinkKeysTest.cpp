// Tab and Enter on the page in the real window, offscreen: Tab reaches the
// page's links one by one, Enter follows the focused one through the window's
// navigation (history and caption as for a click), and past the last link
// Tab moves on to the window's next control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string LinkedArchive() {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  std::string overview = "<p>See <a href=\"Functions.html\">Functions</a>.</p>";
  for (int k = 0; k < 60; ++k) overview += "<p>Filler paragraph.</p>";
  overview += "<p>And <a href=\"Types.html#handle\">Types</a>.</p>";
  zip.Add("Overview.html", overview);
  zip.Add("Functions.html",
          "<html><head><title>Functions</title></head><p>All functions.</p></html>");
  zip.Add("Types.html", "<html><head><title>Types</title></head><p>All types.</p></html>");
  return zip.Build();
}

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &press);
}

TEST(PageLinkKeysTest, TabReachesThePagesLinksAndEnterFollowsTheFocusedOne) {
  OffscreenMainWindow window(LinkedArchive());
  TMainForm& form = window.Form();
  form.resize(800, 400);
  form.show();
  RunEventLoopBriefly();
  ViewerPageView& pane = *form.PageViewer();
  TPageViewer& page = pane.Viewer();
  pane.setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(form.focusWidget(), &pane);

  Key(&pane, Qt::Key_Tab);
  ASSERT_TRUE(page.FocusedLink().has_value());
  EXPECT_EQ(page.FocusedLink()->URL, u"Functions.html");
  Key(&pane, Qt::Key_Tab);
  EXPECT_EQ(page.FocusedLink()->URL, u"Types.html#handle");
  EXPECT_GT(page.VScrollBarPosition(), 0);  // the link far down came into view
  EXPECT_EQ(form.focusWidget(), &pane);
  Key(&pane, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(page.FocusedLink()->URL, u"Functions.html");

  // Enter follows it as a click would: a history entry and the caption.
  Key(&pane, Qt::Key_Return);
  RunEventLoopBriefly();
  EXPECT_EQ(page.DocumentTitle(), u"Functions");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Functions.html"));
  EXPECT_EQ(form.Navigation().History().size(), 2u);
  EXPECT_FALSE(page.FocusedLink().has_value());  // a new page starts with none

  // A page without links lets Tab move the focus on to the next control.
  Key(&pane, Qt::Key_Tab);
  EXPECT_FALSE(page.FocusedLink().has_value());
  EXPECT_NE(form.focusWidget(), &pane);
}

}  // namespace
}  // namespace norlo::testing
