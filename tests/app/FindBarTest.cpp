// The find bar in the real window, offscreen: Ctrl+F opens it above the page,
// typing finds as the reader types, Enter and F3 go on, Shift+Enter and
// Shift+F3 go back, the bar counts the matches and says which is selected, the
// search goes round the page once and says so, highlight-all paints every match,
// "Not found" brings back the reader's place from before the search, and Escape
// gives the page the focus.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "app/FindBar.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string Filler(int paragraphs) {
  std::string text;
  for (int k = 0; k < paragraphs; ++k) text += "<p>Filler text that keeps the matches apart.</p>";
  return text;
}

// "Needle" three times, far apart, and once in capitals.
std::string NeedleArchive() {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  zip.Add("Overview.html", "<html><body><p>The first needle.</p>" + Filler(60) +
                               "<p>The second needle.</p>" + Filler(60) +
                               "<p>The third NEEDLE.</p>" + Filler(10) + "</body></html>");
  return zip.Build();
}

void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
}

void Type(QLineEdit* field, const QString& text) {
  for (const QChar c : text) Key(field, 0, Qt::NoModifier, QString(c));
}

class FindBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(800, 400);
    form.show();
    RunEventLoopBriefly();
  }

  // Where the selection starts, and its text.
  int Match() const { return page.Document().SelB(); }
  std::u16string Selected() { return page.SelText(); }

  OffscreenMainWindow window{NeedleArchive()};
  TMainForm& form = window.Form();
  TPageViewer& page = form.PageViewer()->Viewer();
  FindBar& bar = *form.PageFindBar();
};

TEST_F(FindBarTest, NextAndPreviousGoRoundThePageOnceAndSaySo) {
  ASSERT_FALSE(bar.isVisible());
  form.Action(QStringLiteral("Find"))->trigger();
  ASSERT_TRUE(bar.isVisible());
  EXPECT_LT(bar.mapTo(&form, QPoint(0, bar.height() - 1)).y(),
            form.PageViewer()->mapTo(&form, QPoint(0, 0)).y() + 1);  // above the page
  EXPECT_EQ(form.focusWidget(), bar.Field());

  // Typing finds the first match at once.
  Type(bar.Field(), QStringLiteral("needle"));
  EXPECT_EQ(Selected(), u"needle");
  const int first = Match();
  EXPECT_EQ(page.VScrollBarPosition(), 0);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("1 of 3"));

  Key(bar.Field(), Qt::Key_Return);
  const int second = Match();
  EXPECT_GT(second, first);
  EXPECT_GT(page.VScrollBarPosition(), 0);  // scrolled to it
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("2 of 3"));

  form.Action(QStringLiteral("Find Next"))->trigger();  // F3
  const int third = Match();
  EXPECT_GT(third, second);
  EXPECT_EQ(Selected(), u"NEEDLE");  // without match case any case matches
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("3 of 3"));

  Key(bar.Field(), Qt::Key_Return);
  EXPECT_EQ(Match(), first);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("1 of 3, continued from the top"));

  Key(bar.Field(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Match(), third);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("3 of 3, continued from the bottom"));

  form.Action(QStringLiteral("Find Previous"))->trigger();  // Shift+F3
  EXPECT_EQ(Match(), second);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("2 of 3"));

  if (const char* png = std::getenv("NORLO_FIND_GRAB")) {
    ASSERT_TRUE(WaitUntil([&] { return bar.StatusLine()->isVisible(); }));
    form.grab().save(QString::fromLocal8Bit(png));
  }
}

TEST_F(FindBarTest, MatchCaseAndNotFoundGoBackToWhereTheSearchBegan) {
  // The reader had selected a word in view before searching.
  page.SetSelStart(0);
  ASSERT_TRUE(page.Find(u"first", true));
  const int wordB = page.Document().SelB(), wordE = page.Document().SelE();
  form.Action(QStringLiteral("Find"))->trigger();
  Type(bar.Field(), QStringLiteral("NEEDLE"));
  const int third = Match();
  ASSERT_EQ(Selected(), u"needle");  // the first one, in any case
  bar.MatchCaseBox()->setChecked(true);
  EXPECT_EQ(Selected(), u"NEEDLE");
  EXPECT_GT(Match(), third);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("1 of 1"));
  ASSERT_GT(page.VScrollBarPosition(), 0);

  // A longer word is nowhere: the partial match goes, and the selection and the
  // view are those from before the search.
  Type(bar.Field(), QStringLiteral("S"));
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("Not found"));
  EXPECT_EQ(page.VScrollBarPosition(), 0);
  EXPECT_EQ(page.Document().SelB(), wordB);
  EXPECT_EQ(page.Document().SelE(), wordE);
  Key(bar.Field(), Qt::Key_Return);
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("Not found"));
  EXPECT_EQ(page.VScrollBarPosition(), 0);
  EXPECT_EQ(Selected(), u"first");

  // Escape closes the bar and the page has the focus again.
  Key(bar.Field(), Qt::Key_Escape);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(form.PageViewer()->isAncestorOf(form.focusWidget()) ||
              form.focusWidget() == form.PageViewer());
}

// Pixels of the mark colour in the page pane as it paints now.
int MarkedPixels(ViewerPageView& pane) {
  const QImage shot = pane.PaintPanel()->grab().toImage();
  int count = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == QColor(255, 226, 64)) ++count;
  return count;
}

TEST_F(FindBarTest, HighlightAllPaintsEveryMatchUntilTheBarCloses) {
  form.Action(QStringLiteral("Find"))->trigger();
  Type(bar.Field(), QStringLiteral("filler"));
  // 130 paragraphs of filler: more than the view holds, all of them counted.
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("1 of 130"));
  ViewerPageView& pane = *form.PageViewer();
  EXPECT_EQ(MarkedPixels(pane), 0);
  bar.HighlightAllBox()->setChecked(true);
  const int marked = MarkedPixels(pane);
  // Every filler paragraph in view is marked but the selected one, not just the match.
  const int lines = pane.PaintPanel()->height() / 20;
  EXPECT_GT(marked, (lines - 3) * 6 * 8) << lines;
  // A longer text marks more of each line; a text that is nowhere marks nothing.
  Type(bar.Field(), QStringLiteral(" text that"));
  EXPECT_EQ(bar.StatusLine()->text(), QStringLiteral("1 of 130"));
  EXPECT_GT(MarkedPixels(pane), marked);
  Type(bar.Field(), QStringLiteral("x"));
  EXPECT_EQ(MarkedPixels(pane), 0);
  Key(bar.Field(), Qt::Key_Backspace);
  EXPECT_GT(MarkedPixels(pane), marked);
  // Closing the bar takes the marks away.
  Key(bar.Field(), Qt::Key_Escape);
  EXPECT_EQ(MarkedPixels(pane), 0);

  if (const char* png = std::getenv("NORLO_FIND_ALL_GRAB")) {
    bar.Open();
    bar.FindNext();
    ASSERT_TRUE(WaitUntil([&] { return MarkedPixels(pane) > 0; }));
    form.grab().save(QString::fromLocal8Bit(png));
  }
}

TEST_F(FindBarTest, ASearchStartsAtWhatThePageShows) {
  // The reader scrolled to the second match's region without placing a caret there.
  page.SetVScrollBarPosition(page.MaxVertical() / 2);
  const int top = page.VScrollBarPosition();
  form.Action(QStringLiteral("Find"))->trigger();
  Type(bar.Field(), QStringLiteral("needle"));
  int x = 0, y = 0;
  ASSERT_TRUE(page.Document().CursorToXY(Match(), x, y));
  EXPECT_GE(y, top - 40);  // not the first match, far above
  // F3 with no text opens the bar rather than searching for nothing.
  bar.Close();
  bar.Field()->clear();
  form.Action(QStringLiteral("Find Next"))->trigger();
  EXPECT_TRUE(bar.isVisible());
  EXPECT_TRUE(bar.StatusLine()->text().isEmpty());
}

}  // namespace
}  // namespace norlo::testing
