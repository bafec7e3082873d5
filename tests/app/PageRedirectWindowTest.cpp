// Pages that ask to be replaced by another (a refresh meta element) in the
// real window offscreen: followed inside the archive in place of the
// redirecting page's history entry, never to a web address, and never round
// and round.
#include "app/PageRedirect.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

namespace norlo::testing {
namespace {

// Builds an archive whose pages redirect in different ways, opens it in an offscreen window and
// clicks the navigation page's links to see where each one ends. Page loads and refresh delays
// need the event loop, so the tests poll the title or the status line before they look at the
// history list. The last test needs no window and checks only how the URL of a refresh is
// unwrapped.
std::string Page(const std::string& title, const std::string& head = {}) {
  return "<html><head><title>" + title + "</title>" + head + "</head><body><p>" + title +
         "</p><p id=\"part\">Part</p></body></html>";
}

// The content sits inside double quotes, so a quoted URL in it must use single quotes, as
// Moved.html does.
std::string Refresh(const std::string& content) {
  return "<meta http-equiv=\"refresh\" content=\"" + content + "\">";
}

// Target.html and Pong.html have no link on the navigation page: a test can reach them only
// through a redirect, so seeing one proves that it was followed.
std::string RedirectArchive() {
  ZipWriter zip = StartPagesArchive(
      "<p><a href=\"Moved.html\">Moved</a> <a href=\"Web.html\">Web</a> "
      "<a href=\"Ping.html\">Ping</a> <a href=\"Slow.html\">Slow</a></p>");
  zip.Add("Overview.html", Page("Overview"));
  zip.Add("Moved.html", Page("Moved", Refresh("0; URL='Target.html#part'")));
  zip.Add("Target.html", Page("Target"));
  zip.Add("Web.html", Page("Web", Refresh("0; url=https://example.com/docs")));
  zip.Add("Slow.html", Page("Slow", Refresh("1; url=Target.html")));
  zip.Add("Ping.html", Page("Ping", Refresh("0; url=Pong.html")));
  zip.Add("Pong.html", Page("Pong", Refresh("0; url=Ping.html")));
  return zip.Build();
}

class PageRedirectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    ASSERT_TRUE(WaitUntil([&] { return Title() == u"Overview"; }));
  }

  void Click(const std::u16string& url) {
    const auto link = FindLink(*form.NavViewer(), url);
    ASSERT_TRUE(link.has_value());
    ClickAt(form.NavViewer()->PaintPanel(), *link);
  }

  std::u16string Title() const { return form.PageViewer()->Viewer().DocumentTitle(); }
  QString Status() const { return form.StatusLabel()->text(); }

  // Declared before form, which refers into it: members are initialized in this order.
  OffscreenMainWindow window{RedirectArchive()};
  TMainForm& form = window.Form();
};

TEST_F(PageRedirectWindowTest, ARedirectToAMemberReplacesTheRedirectingEntry) {
  Click(u"Moved.html");
  ASSERT_TRUE(WaitUntil([&] { return Title() == u"Target"; }));
  // The overview and Target.html; had Moved.html kept its own entry, there would be three.
  ASSERT_EQ(form.HistoryListBox()->count(), 2);
  EXPECT_EQ(form.HistoryListBox()->item(1)->toolTip(), QStringLiteral("Target.html"));
  EXPECT_EQ(form.Navigation().CurrentEntry()->Fragment, u"part");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Target.html"));

  // Back goes to the page before the redirect, not to the redirecting page.
  form.BackButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return Title() == u"Overview"; }));
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
}

TEST_F(PageRedirectWindowTest, AWebTargetIsShownNotFollowed) {
  Click(u"Web.html");
  EXPECT_TRUE(WaitUntil([&] {
    return Status() == QStringLiteral("This page redirects to https://example.com/docs");
  }));
  EXPECT_EQ(Title(), u"Web");
  EXPECT_EQ(form.HistoryListBox()->count(), 2);
}

TEST_F(PageRedirectWindowTest, ARedirectIsDroppedWhenTheReaderLeavesThePageFirst) {
  Click(u"Slow.html");
  ASSERT_TRUE(WaitUntil([&] { return Title() == u"Slow"; }));
  // Slow.html waits 1 second before it redirects, so Back has to be clicked as soon as its title
  // shows.
  form.BackButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return Title() == u"Overview"; }));
  // Well past the page's delay, the overview is still shown.
  EXPECT_FALSE(WaitUntil([&] { return Title() != u"Overview"; }, 2500));
  EXPECT_EQ(form.HistoryListBox()->count(), 2);
}

TEST_F(PageRedirectWindowTest, PagesRedirectingToEachOtherComeToRest) {
  Click(u"Ping.html");
  // The limit grows with MaxRedirectsInRow, at 2000 for each redirect and three to spare, so
  // raising that constant does not make the wait too short.
  ASSERT_TRUE(WaitUntil([&] { return Status().startsWith(QStringLiteral("Redirects stopped")); },
                        (PageRedirect::MaxRedirectsInRow + 3) * 1000 * 2));
  // Each redirect took the place of the last: one entry after the overview.
  EXPECT_EQ(form.HistoryListBox()->count(), 2);
  // Which of the two is shown last depends on whether the number of redirects followed is odd or
  // even.
  EXPECT_TRUE(Title() == u"Ping" || Title() == u"Pong");
}

// Quotes come off only as a matching pair: 'Page.html' loses both, an opening quote without its
// partner stays, and a lone quote does not count as both ends.
TEST(PageRedirectTest, TheTargetIsTheUrlWithoutSpacesAndQuotes) {
  const struct {
    const char16_t* written;
    const char16_t* target;
  } cases[] = {
      {u"Page.html", u"Page.html"},
      {u"  Page.html ", u"Page.html"},
      {u"'Page.html'", u"Page.html"},
      {u"\"Page.html#a\"", u"Page.html#a"},
      {u"'Page.html", u"'Page.html"},
      {u"''", u""},
      {u"", u""},
      {u"'", u"'"},
  };
  // c is a reference into the array, so the pointer difference is the index of the failing case.
  for (const auto& c : cases) EXPECT_EQ(PageRedirect::TargetOf(c.written), c.target) << &c - cases;
}

}  // namespace
}  // namespace norlo::testing
