// The real window offscreen when the archive path fails under it: the
// compression library missing, refused or failing in the middle of a page,
// and the archive deleted, truncated or replaced while the window has it
// open. The window says what went wrong and keeps the page it showed; it never
// shows part of a page as the page.
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace norlo::testing {
namespace {

// Paragraphs are added until the page has at least 200000 bytes, so a read can fail well before
// its end. "The end." comes last, and finding it shows that the whole page arrived.
std::string BigPage() {
  std::string page = "<html><head><title>Big</title></head><body>";
  for (int i = 0; page.size() < 200000; ++i)
    page += "<p>Paragraph " + std::to_string(i) + " of the big page.</p>";
  return page + "<p>The end.</p></body></html>";
}

ZipWriter FaultArchive(const std::string& pageTitle = "Page") {
  ZipWriter zip =
      StartPagesArchive("<p><a href=\"Page.html\">Page</a></p><p><a href=\"Big.html\">Big</a></p>");
  zip.Add("Overview.html",
          "<html><head><title>Overview</title></head><body><p>Overview</p></body></html>");
  zip.Add("Page.html",
          "<html><head><title>" + pageTitle + "</title></head><body><p>Page</p></body></html>");
  zip.Add("Big.html", BigPage());
  return zip;
}

// Widens char by char without decoding, so it is right only for ASCII paths.
std::u16string Folder16(const std::string& folder) {
  return std::u16string(folder.begin(), folder.end());
}

class ArchiveFaultsWindowTest : public ::testing::Test {
 protected:
  // The event loop has to run before a test clicks or checks anything: the opening page is loaded
  // by then and is the first history entry, so one successful click makes two.
  void Start(OffscreenMainWindow& window) {
    window.Form().resize(900, 600);
    window.Form().show();
    RunEventLoopBriefly();
  }

  // Finds the link by its target, not its text. A failed ASSERT leaves only this helper, so the
  // calling test goes on to its own checks.
  void ClickNavigationLink(TMainForm& form, const std::u16string& url) {
    const auto link = FindLink(*form.NavViewer(), url);
    ASSERT_TRUE(link.has_value());
    ClickAt(form.NavViewer()->PaintPanel(), *link);
    RunEventLoopBriefly();
  }

  // The window still shows the page titled `title` as its current entry.
  static void ExpectStillShowing(TMainForm& form, const std::u16string& title, int historyCount) {
    // The title shows what is on display, and the count catches a failed load that still added a
    // history entry.
    EXPECT_EQ(form.PageViewer()->Viewer().DocumentTitle(), title);
    EXPECT_EQ(form.HistoryListBox()->count(), historyCount);
  }
};

TEST_F(ArchiveFaultsWindowTest, ALibraryFailingInTheMiddleOfAPageKeepsThePageShown) {
  OffscreenMainWindow window(FaultArchive().Build(), {}, Folder16(NORLO_TEST_ZIPLIBS "/faulty"));
  TMainForm& form = window.Form();
  Start(window);
  ClickNavigationLink(form, u"Page.html");
  ExpectStillShowing(form, u"Page", 2);

  // Both rounds expect the same page and the same count of 2, so the second also shows that the
  // first failure left nothing behind.
  for (const char* fault : {"write:5000", "abort:5000"}) {
    SCOPED_TRACE(fault);
    // The variable must stay set until the click helper has run the event loop, since the page is
    // read there. It is cleared before the checks so that the fault does not reach the load after
    // the loop.
    setenv("NORLO_ZIP_FAULT", fault, 1);
    ClickNavigationLink(form, u"Big.html");
    unsetenv("NORLO_ZIP_FAULT");
    ExpectStillShowing(form, u"Page", 2);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Page.html"));
    const QString status = form.StatusLabel()->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Could not read Big.html: ")))
        << status.toStdString();
  }
  // Without the fault the page comes whole.
  ClickNavigationLink(form, u"Big.html");
  ExpectStillShowing(form, u"Big", 3);
  EXPECT_NE(form.PageViewer()->Viewer().DocumentSource().find(u"The end."), std::u16string::npos);
  // A page that fails to load is reported in the status label alone; nothing was added to the
  // shown errors in either round.
  EXPECT_TRUE(form.ShownErrors().empty());
}

TEST_F(ArchiveFaultsWindowTest, AMissingOrRefusedLibraryIsSaidOnceNamingWhereItWasLooked) {
  struct Case {
    std::string folder;
    const char16_t* says;
  } cases[] = {
      {std::string(NORLO_TEST_ZIPLIBS) + "/none", u"could not be loaded"},
      {std::string(NORLO_TEST_ZIPLIBS) + "/oldbuild", u"is too old or damaged"},
      {std::string(NORLO_TEST_ZIPLIBS) + "/version189", u"is too old or damaged"},
  };
  // Each case gets its own window, because the library folder is given at construction and the
  // errors are counted per form.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    OffscreenMainWindow window(FaultArchive().Build(), {}, Folder16(c.folder));
    TMainForm& form = window.Form();
    Start(window);
    // An ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(form.ShownErrors().size(), 1u);
    const std::u16string& message = form.ShownErrors().front();
    EXPECT_NE(message.find(c.says), std::u16string::npos);
    EXPECT_NE(message.find(Folder16(c.folder)), std::u16string::npos);
    // With no usable library not even the opening page is loaded, so the history stays empty
    // instead of holding one entry.
    EXPECT_EQ(form.HistoryListBox()->count(), 0);
    // The pane says it too, and a reload does not say it again.
    EXPECT_NE(form.PageViewer()->Viewer().DocumentSource().find(c.says), std::u16string::npos);
    form.Navigation().Reload();
    RunEventLoopBriefly();
    EXPECT_EQ(form.ShownErrors().size(), 1u);
  }
}

TEST_F(ArchiveFaultsWindowTest, AnArchiveDeletedOrTruncatedWhileOpenKeepsThePageShown) {
  // Each round damages its archive, so each builds a new one with a new window.
  for (const bool deleted : {true, false}) {
    SCOPED_TRACE(deleted ? "deleted" : "truncated");
    OffscreenMainWindow window(FaultArchive().Build());
    TMainForm& form = window.Form();
    Start(window);
    ExpectStillShowing(form, u"Overview", 1);
    // The file changes only after the opening page is shown, so the window already holds the
    // archive open. A ZIP file has its directory at the end, which cutting it to 100 bytes
    // removes.
    if (deleted)
      std::filesystem::remove(window.ArchivePath());
    else
      std::filesystem::resize_file(window.ArchivePath(), 100);
    ClickNavigationLink(form, u"Page.html");
    ExpectStillShowing(form, u"Overview", 1);
    const QString status = form.StatusLabel()->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Could not read Page.html: ")))
        << status.toStdString();
    // Back where it was, the archive serves its pages again.
    ZipWriter::WriteFile(window.ArchivePath(), FaultArchive().Build());
    // The same link that just failed now works in the same window, without reopening anything, and
    // the history grows from 1 to 2.
    ClickNavigationLink(form, u"Page.html");
    ExpectStillShowing(form, u"Page", 2);
  }
}

TEST_F(ArchiveFaultsWindowTest, AnArchiveReplacedWhileOpenGivesThePagesOfTheNewOne) {
  OffscreenMainWindow window(FaultArchive().Build());
  TMainForm& form = window.Form();
  Start(window);
  // Written after the window has opened the first archive. The new title exists only in the second
  // one, so seeing it proves that the page was not served from what was read before.
  ZipWriter::WriteFile(window.ArchivePath(), FaultArchive("Page of the new archive").Build());
  ClickNavigationLink(form, u"Page.html");
  ExpectStillShowing(form, u"Page of the new archive", 2);
}

}  // namespace
}  // namespace norlo::testing
