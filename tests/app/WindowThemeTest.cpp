// View > Theme in the real window, offscreen: a dark theme gives pages
// without colours of their own a dark page and readable links, leaves pages
// with their own colours alone, and is remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string ThemeArchive() {
  ZipWriter zip = StartPagesArchive("<p><a href=\"Own.html\">A page with its own colours</a></p>");
  zip.Add("Overview.html", "<p>Plain page</p>");
  zip.Add("Own.html", "<body bgcolor=\"#FFFFE0\"><p>Own colours</p></body>");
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
