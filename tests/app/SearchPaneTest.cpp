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
#include <filesystem>
#include <fstream>

#include "app/SearchPane.h"
#include "app/SearchResultDelegate.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string Archive() {
  ZipWriter zip = StartPagesArchive("<p><a href=\"Overview.html\">Overview</a></p>");
  zip.Add("Overview.html", "<h1>Overview</h1><p>Start here.</p>");
  std::string sessions =
      "<html><head><title>Session functions</title></head><body><h1>Sessions</h1>";
  for (int k = 0; k < 80; ++k)
    sessions += "<p>Filler paragraph that makes the page long enough to scroll.</p>";
  sessions +=
      "<h2 id=\"close\">NorloCloseSession</h2><p>Closes the session and frees its handle.</p>";
  for (int k = 0; k < 80; ++k) sessions += "<p>More filler below the heading.</p>";
  zip.Add("Sessions.html", sessions + "</body></html>");
  // A heading at the very end: the page cannot scroll it to the top, so
  // the view still shows the mention above it.
  std::string animals = "<html><head><title>Animals</title></head><body>";
  for (int k = 0; k < 80; ++k) animals += "<p>Filler paragraph about nothing in particular.</p>";
  animals += "<p>The zebra passes by.</p><h2 id=\"zebra\">Zebra</h2><p>Stripes.</p></body></html>";
  zip.Add("Animals.html", animals);
  return zip.Build();
}

bool WaitForIndex(const SearchPane& pane) {
  for (int k = 0; k < 300 && !pane.IndexReady(); ++k) RunEventLoopBriefly();
  return pane.IndexReady();
}

bool SelectionInView(TPageViewer& page) {
  int x = 0, y = 0;
  if (!page.Document().CursorToXY(page.Document().SelB(), x, y)) return false;
  const int top = page.VScrollBarPosition();
  return y >= top && y < top + page.Surface().PanelBounds().Height();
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
  TPageViewer& page = form.PageViewer()->Viewer();
  EXPECT_GT(page.VScrollBarPosition(), 0);
  // The viewer's find selects the heading's word where the page opened.
  EXPECT_EQ(page.SelText(), u"NorloCloseSession");
  EXPECT_TRUE(SelectionInView(page));

  // A hit in the text below the heading: the page opens at the heading and
  // the word itself is selected, in view.
  pane.SearchField()->setText(QStringLiteral("\"frees its handle\""));
  ASSERT_FALSE(pane.Hits().empty());
  EXPECT_EQ(pane.Hits().front().Found, search::SearchHit::Kind::Text);
  page.SetVScrollBarPosition(0);
  PressKey(pane.SearchField(), Qt::Key_Return);
  RunEventLoopBriefly();
  EXPECT_EQ(page.SelText(), u"frees its handle");
  EXPECT_TRUE(SelectionInView(page));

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

TEST(SearchPaneTest, AHeadingAtTheEndOfThePageGetsItsOwnWordSelected) {
  OffscreenMainWindow window(Archive());
  TMainForm& form = window.Form();
  form.resize(800, 400);
  form.show();
  SearchPane& pane = *form.Search();
  ASSERT_TRUE(WaitForIndex(pane));
  pane.SearchField()->setText(QStringLiteral("zebra"));
  ASSERT_FALSE(pane.Hits().empty());
  ASSERT_EQ(pane.Hits().front().Target(), u"Animals.html#zebra");
  pane.OpenResult(0);
  RunEventLoopBriefly();
  TPageViewer& page = form.PageViewer()->Viewer();
  ASSERT_TRUE(SelectionInView(page));
  // The heading's word, not the mention in the paragraph above it.
  EXPECT_EQ(page.SelText(), u"Zebra");
}

// The window's index read back from its cache file, then the file cut short
// and overwritten in place underneath it: searching goes on from what was
// read, and opening the archive again finds the damage and builds afresh.
TEST(SearchPaneTest, ACacheFileChangedUnderTheWindowDoesNotReachItsSearch) {
  OffscreenMainWindow window(Archive());
  TMainForm& form = window.Form();
  SearchPane& pane = *form.Search();
  ASSERT_TRUE(WaitForIndex(pane));
  form.OpenArchive(window.ArchivePath());  // now from the cache file
  ASSERT_TRUE(WaitForIndex(pane));
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(window.Folder() + "/search-cache"))
    files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const auto size = std::filesystem::file_size(files[0]);

  const auto firstHit = [&](const char* query) {
    pane.SearchField()->setText(QString::fromUtf8(query));
    return pane.Hits().empty() ? std::u16string() : pane.Hits().front().Target();
  };
  ASSERT_EQ(firstHit("norloclose"), u"Sessions.html#close");
  std::filesystem::resize_file(files[0], size / 3);
  EXPECT_EQ(firstHit("zebra"), u"Animals.html#zebra");
  {
    std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(size, '\xA5');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
  }
  EXPECT_EQ(firstHit("stripes"), u"Animals.html#zebra");
  EXPECT_EQ(firstHit("norloclose"), u"Sessions.html#close");

  form.OpenArchive(window.ArchivePath());
  ASSERT_TRUE(WaitForIndex(pane)) << pane.StatusLine()->text().toStdString();
  EXPECT_EQ(firstHit("norloclose"), u"Sessions.html#close");
}

// A function documented on two pages: one result, tagged with its kind, in a
// list wider than the navigation pane; choosing it lists its topics, and
// choosing one opens it.
TEST(SearchPaneTest, ASymbolOnTwoPagesAsksForATopic) {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  zip.Add("Files.html", "<title>Files</title><h2 id=\"open\">NorloOpen()</h2><p>Opens a file.</p>");
  zip.Add("Sockets.html",
          "<title>Sockets</title><h2 id=\"open\">NorloOpen()</h2><p>Opens a socket.</p>");
  OffscreenMainWindow window(zip.Build());
  TMainForm& form = window.Form();
  form.resize(1000, 600);
  form.show();
  SearchPane& pane = *form.Search();
  ASSERT_TRUE(WaitForIndex(pane));

  pane.SearchField()->setText(QStringLiteral("norloopen"));
  ASSERT_EQ(pane.Hits().size(), 1u);
  const search::SearchHit& hit = pane.Hits().front();
  EXPECT_EQ(hit.Found, search::SearchHit::Kind::Symbol);
  EXPECT_EQ(hit.SymbolKind, u"function");
  ASSERT_EQ(hit.Topics.size(), 2u);
  QListWidget* list = pane.ResultList();
  EXPECT_TRUE(list->isVisible());
  EXPECT_EQ(list->width(), SearchPane::ResultListWidth);
  EXPECT_GT(list->width(), form.NavViewer()->parentWidget()->width());
  EXPECT_LE(list->geometry().right(), form.width());
  EXPECT_TRUE(list->item(0)
                  ->data(SearchResultDelegate::HtmlRole)
                  .toString()
                  .contains(QStringLiteral("function")));

  pane.OpenResult(0);
  ASSERT_EQ(pane.Topics().size(), 2u);
  EXPECT_EQ(list->count(), 3);                   // the title, then a row per topic
  PressKey(pane.SearchField(), Qt::Key_Escape);  // back to the results
  EXPECT_TRUE(pane.Topics().empty());
  EXPECT_EQ(pane.SearchField()->text(), QStringLiteral("norloopen"));
  pane.OpenResult(0);
  pane.OpenResult(2);
  EXPECT_EQ(form.Navigation().History().back().Page, u"Sockets.html");
}

// While a large archive is read, typing already finds the pages read so far,
// and the status line says the results are partial; the whole index follows.
TEST(SearchPaneTest, ResultsShowWhileTheArchiveIsStillIndexed) {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  std::string body;
  for (int k = 0; k < 60; ++k)
    body += "<p>Session handles and their functions, described at length in prose.</p>";
  for (int page = 0; page < 3000; ++page)
    zip.Add("Page" + std::to_string(page) + ".html",
            "<h1>Topic" + std::to_string(page) + "</h1>" + body);
  OffscreenMainWindow window(zip.Build());
  SearchPane& pane = *window.Form().Search();
  pane.SearchField()->setText(QStringLiteral("session"));
  bool partial = false;
  for (int k = 0; k < 3000 && !pane.IndexReady(); ++k) {
    RunEventLoopBriefly();
    if (pane.SearchingPartialIndex() && !pane.Hits().empty()) {
      partial = true;
      EXPECT_TRUE(pane.StatusLine()->text().contains(QStringLiteral("so far")))
          << pane.StatusLine()->text().toStdString();
    }
  }
  EXPECT_TRUE(partial);
  ASSERT_TRUE(pane.IndexReady());
  pane.SearchField()->setText(QStringLiteral("topic2999"));
  ASSERT_FALSE(pane.Hits().empty());
  EXPECT_EQ(pane.Hits().front().Page, u"Page2999.html");
}

// Many pages, so that its indexing is still under way when another archive
// is opened.
std::string LargeArchive() {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<html><head><title>Large</title></head></html>");
  zip.Add("NavigationFrame.html", "<p>Contents</p>");
  zip.Add("Overview.html", "<p>Overview of the large archive.</p>");
  std::string body;
  for (int k = 0; k < 100; ++k)
    body += "<p>Session handles and their functions, described at length.</p>";
  for (int page = 0; page < 300; ++page)
    zip.Add("Page" + std::to_string(page) + ".html",
            "<h1>Page " + std::to_string(page) + "</h1>" + body);
  return zip.Build();
}

TEST(SearchPaneTest, OpeningAnotherArchiveIndexesItAndStopsTheOldIndexing) {
  OffscreenMainWindow window(LargeArchive());
  TMainForm& form = window.Form();
  form.show();
  SearchPane& pane = *form.Search();
  pane.SearchField()->setText(QStringLiteral("norloclose"));

  // Opened at once: the large archive's indexing is stopped on its way.
  TempZipFile other(Archive(), "Other.zip");
  form.OpenArchive(other.Path());
  EXPECT_EQ(form.Navigation().ArchivePath(), other.Path());
  ASSERT_TRUE(WaitForIndex(pane)) << pane.StatusLine()->text().toStdString();

  // What was typed is answered from the archive shown.
  ASSERT_FALSE(pane.Hits().empty());
  EXPECT_EQ(pane.Hits().front().Target(), u"Sessions.html#close");
  pane.SearchField()->setText(QStringLiteral("large"));
  EXPECT_TRUE(pane.Hits().empty());

  // And back: the large archive is indexed again (or read from the cache).
  form.OpenArchive(window.Folder() + "/Norlo_API.zip");
  ASSERT_TRUE(WaitForIndex(pane)) << pane.StatusLine()->text().toStdString();
  EXPECT_FALSE(pane.Hits().empty());
  pane.SearchField()->setText(QStringLiteral("norloclose"));
  EXPECT_TRUE(pane.Hits().empty());
}

TEST(SearchPaneTest, AnArchiveThatCannotBeIndexedSaysSoInThePane) {
  OffscreenMainWindow window("not a zip archive");
  SearchPane& pane = *window.Form().Search();
  for (int k = 0; k < 100 && !pane.StatusLine()->text().startsWith(QStringLiteral("Search is not"));
       ++k)
    RunEventLoopBriefly();
  EXPECT_TRUE(pane.StatusLine()->text().startsWith(QStringLiteral("Search is not available")));
  pane.SearchField()->setText(QStringLiteral("anything"));
  EXPECT_TRUE(pane.Hits().empty());
}

}  // namespace
}  // namespace norlo::testing
