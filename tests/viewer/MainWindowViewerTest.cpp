// The real main window offscreen on an archive built here: its panes are viewers, a
// click on a link in the navigation pane loads the page into the right pane, the
// history and caption follow, the anchor is scrolled to after the idle pass, and Back
// returns.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <string>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/core/TIDNameList.h"
#include "html/core/TIDObject.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string LongPage() {
  std::string Page = "<html><head><title>Page</title></head><body>";
  for (int I = 0; I < 60; ++I)
    Page += "<p>Paragraph " + std::to_string(I) + " of the reference.</p>";
  Page += "<h2><a name=\"sec\">Section</a></h2>";
  for (int I = 0; I < 60; ++I) Page += "<p>More text " + std::to_string(I) + ".</p>";
  return Page + "</body></html>";
}

TEST(MainWindowViewerTest, LinkInTheNavigationPaneLoadsThePageAndScrollsToTheAnchor) {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
  zip.Add("NavigationFrame.html", "<p><a href=\"Page.html#sec\">Go to the section</a></p>");
  zip.Add("Overview.html", "<h1>Overview</h1><p>Start here.</p>");
  zip.Add("Page.html", LongPage());
  OffscreenMainWindow window(zip.Build());
  TMainForm& form = window.Form();
  form.resize(900, 600);
  form.show();
  RunEventLoopBriefly();

  ViewerPageView& nav = *form.NavViewer();
  ViewerPageView& page = *form.PageViewer();
  EXPECT_NE(page.Viewer().DocumentSource().find(u"Overview"), std::u16string::npos);
  ASSERT_EQ(form.HistoryListBox()->count(), 1);

  const auto link = FindLink(nav, u"Page.html#sec");
  ASSERT_TRUE(link.has_value()) << "the navigation pane shows no link";
  ClickAt(nav.PaintPanel(), *link);
  RunEventLoopBriefly();  // the idle pass makes the pending jump

  EXPECT_EQ(page.Viewer().DocumentTitle(), u"Page");
  ASSERT_EQ(form.HistoryListBox()->count(), 2);
  EXPECT_EQ(form.HistoryListBox()->item(1)->text(), QStringLiteral("Page #sec"));
  EXPECT_EQ(form.HistoryListBox()->item(1)->toolTip(), QStringLiteral("Page.html"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Page.html"));
  const TIDObject* anchor = page.Viewer().NameList().Find(u"SEC");
  ASSERT_NE(anchor, nullptr);
  EXPECT_GT(anchor->GetYPosition(), 0);
  const int anchorY = anchor->GetYPosition();
  EXPECT_EQ(page.Viewer().VScrollBarPosition(), anchorY);
  // The navigation pane stayed where it was.
  EXPECT_EQ(nav.Viewer().VScrollBarPosition(), 0);

  ASSERT_TRUE(form.BackButton()->isEnabled());
  form.BackButton()->click();
  RunEventLoopBriefly();
  EXPECT_NE(page.Viewer().DocumentSource().find(u"Overview"), std::u16string::npos);
  EXPECT_EQ(page.Viewer().VScrollBarPosition(), 0);
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));

  // Forward returns to the place the page was left at, the anchor's.
  form.ForwardButton()->click();
  RunEventLoopBriefly();
  EXPECT_EQ(page.Viewer().VScrollBarPosition(), anchorY);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Page.html"));
}

}  // namespace
}  // namespace norlo::testing
