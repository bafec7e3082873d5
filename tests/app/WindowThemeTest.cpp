// View > Theme in the real window, offscreen: a dark theme gives pages
// without colours of their own a dark page and readable links, leaves pages
// with their own colours alone, and is remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/gif/GifWriter.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// A red square.
std::string RedGif() {
  test::GifSpec spec;
  spec.width = spec.height = 20;
  spec.globalPalette = {0xFF0000, 0x00FF00};
  test::GifFrameSpec frame;
  frame.width = frame.height = 20;
  frame.indexes.assign(20 * 20, 0);
  spec.frames.push_back(frame);
  return test::WriteGif(spec);
}

std::string ThemeArchive() {
  ZipWriter zip = StartPagesArchive("<p><a href=\"Own.html\">A page with its own colours</a></p>");
  zip.Add("Overview.html", "<p>Plain page</p>");
  zip.Add("Own.html", "<body bgcolor=\"#FFFFE0\"><p>Own colours</p></body>");
  // A light page with a dark theme of its own, in its sheet and in a linked one.
  zip.Add("Both.html",
          "<html><head><link rel=stylesheet href=dark.css media=\"(prefers-color-scheme: dark)\">"
          "<style>body { background: #F0F0F0; color: #202020 }"
          "@media (prefers-color-scheme: dark) { body { background: #102030 } }</style>"
          "</head><body><p class=note>Both themes</p><img src=pic.gif></body></html>");
  zip.Add("dark.css", ".note { background: #E0C060 }");
  zip.Add("pic.gif", RedGif());
  return zip.Build();
}

QColor Corner(ViewerPageView& pane) {
  const QImage shot = pane.PaintPanel()->grab().toImage();
  return shot.pixelColor(shot.width() - 5, shot.height() - 5);
}

bool HasColour(ViewerPageView& pane, const QColor& colour) {
  const QImage shot = pane.PaintPanel()->grab().toImage();
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(WindowThemeTest, DarkPagesForPagesWithoutColoursAndTheChoiceIsKept) {
  OffscreenMainWindow window(ThemeArchive());
  TMainForm& form = window.Form();
  form.resize(700, 400);
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return FindLink(*form.NavViewer(), u"Own.html").has_value(); }));
  const QColor light = Corner(*form.PageViewer());

  form.Action(QStringLiteral("Dark"))->trigger();
  EXPECT_EQ(form.Theme(), WindowTheme::Dark);
  EXPECT_TRUE(form.Action(QStringLiteral("Dark"))->isChecked());
  EXPECT_EQ(Corner(*form.PageViewer()), QColor(30, 30, 30));
  EXPECT_EQ(Corner(*form.NavViewer()), QColor(30, 30, 30));
  EXPECT_TRUE(HasColour(*form.NavViewer(), QColor(110, 170, 255)));  // the link, readable on dark
  EXPECT_TRUE(
      WaitUntil([&] { return form.palette().color(QPalette::Window) == QColor(45, 45, 48); }));

  // A page with its own background keeps it.
  bool handled = false;
  form.Navigation().ViewerHotSpotClick(*form.NavViewer(), u"Own.html", handled);
  ASSERT_TRUE(WaitUntil([&] { return Corner(*form.PageViewer()) == QColor(0xFF, 0xFF, 0xE0); }));

  // A page with a dark theme of its own shows it, the linked sheet for that theme
  // too, and its picture as it is.
  form.Navigation().ViewerHotSpotClick(*form.NavViewer(), u"Both.html", handled);
  ASSERT_TRUE(WaitUntil([&] { return Corner(*form.PageViewer()) == QColor(0x10, 0x20, 0x30); }));
  EXPECT_TRUE(HasColour(*form.PageViewer(), QColor(0xE0, 0xC0, 0x60)));
  EXPECT_TRUE(HasColour(*form.PageViewer(), QColor(255, 0, 0)));
  if (const char* png = std::getenv("NORLO_APP_GRAB_PAGE_DARK"))
    form.grab().save(QString::fromLocal8Bit(png));
  // Its light theme comes back with the window's, laid out again at once.
  form.Action(QStringLiteral("Light"))->trigger();
  EXPECT_TRUE(WaitUntil([&] { return Corner(*form.PageViewer()) == QColor(0xF0, 0xF0, 0xF0); }));
  EXPECT_FALSE(HasColour(*form.PageViewer(), QColor(0xE0, 0xC0, 0x60)));
  EXPECT_TRUE(HasColour(*form.PageViewer(), QColor(255, 0, 0)));
  form.Action(QStringLiteral("Back"))->trigger();

  form.Action(QStringLiteral("Follow the Desktop"))->trigger();
  form.Action(QStringLiteral("Back"))->trigger();
  EXPECT_TRUE(WaitUntil([&] { return Corner(*form.PageViewer()) == light; }));

  form.Action(QStringLiteral("Dark"))->trigger();
  EXPECT_TRUE(
      WaitUntil([&] { return form.palette().color(QPalette::Window) == QColor(45, 45, 48); }));
  if (const char* png = std::getenv("NORLO_APP_GRAB_DARK"))
    form.grab().save(QString::fromLocal8Bit(png));
  form.close();
  TMainForm next(window.FormOptions());
  EXPECT_EQ(next.Theme(), WindowTheme::Dark);
  next.resize(700, 400);
  next.show();
  EXPECT_TRUE(WaitUntil([&] { return Corner(*next.PageViewer()) == QColor(30, 30, 30); }));
  next.close();
}

}  // namespace
}  // namespace norlo::testing
