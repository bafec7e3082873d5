// View > Text Size in the real window, offscreen: text in em and percent follows the
// chosen size, text in pixels keeps its own, every pane and a new tab take it, and
// the next start remembers it.
#include <gtest/gtest.h>

#include <QAction>
#include <cstdlib>
#include <optional>

#include "app/PageTabs.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

std::string SizedArchive() {
  ZipWriter zip = StartPagesArchive("<p>Contents</p>");
  zip.Add(
      "Overview.html",
      "<p>Plain text</p><p style=\"font-size: 2em\">Em text</p>"
      "<p style=\"font-size: 150%\">Percent text</p><p style=\"font-size: 20px\">Pixel text</p>");
  return zip.Build();
}

// The pixel height of the font the first occurrence of Text is drawn in.
int FontPixels(TPageViewer& viewer, const std::u16string& text) {
  viewer.SetSelStart(0);
  if (!viewer.Find(text, true)) return 0;
  char16_t c = 0;
  std::optional<platform::FontDescription> font;
  if (!viewer.GetCharAtPos(viewer.Document().SelB(), c, font) || !font) return 0;
  return std::abs(font->height);
}

TEST(TextSizeWindowTest, PagesInEmFollowTheChosenSizeAndTheChoiceIsKept) {
  OffscreenMainWindow window(SizedArchive());
  TMainForm& form = window.Form();
  form.resize(800, 500);
  form.show();
  TPageViewer& page = form.PageViewer()->Viewer();
  ASSERT_TRUE(WaitUntil([&] { return FontPixels(page, u"Pixel text") > 0; }));
  const int plain = FontPixels(page, u"Plain text");
  EXPECT_NEAR(FontPixels(page, u"Em text"), 2 * plain, 1);
  EXPECT_EQ(FontPixels(page, u"Pixel text"), 20);
  EXPECT_TRUE(form.Action(QStringLiteral("Medium"))->isChecked());

  form.Action(QStringLiteral("Largest"))->trigger();
  EXPECT_EQ(form.TextSizePoints(), 14);
  EXPECT_TRUE(form.Action(QStringLiteral("Largest"))->isChecked());
  EXPECT_FALSE(form.Action(QStringLiteral("Medium"))->isChecked());
  const int larger = FontPixels(page, u"Plain text");
  EXPECT_GE(larger, plain * 13 / 10);
  EXPECT_NEAR(FontPixels(page, u"Em text"), 2 * larger, 1);
  EXPECT_NEAR(FontPixels(page, u"Percent text"), larger * 3 / 2, 1);
  EXPECT_EQ(FontPixels(page, u"Pixel text"), 20);
  EXPECT_EQ(form.NavViewer()->Viewer().DefFontSize(), 14);

  // A new tab shows its page at the chosen size too.
  form.Action(QStringLiteral("New Tab"))->trigger();
  ASSERT_EQ(form.Tabs().Count(), 2);
  TPageViewer& tab = form.PageViewer()->Viewer();
  ASSERT_TRUE(WaitUntil([&] { return FontPixels(tab, u"Plain text") > 0; }));
  EXPECT_EQ(FontPixels(tab, u"Plain text"), larger);

  form.close();
  TMainForm next(window.FormOptions());
  EXPECT_EQ(next.TextSizePoints(), 14);
  EXPECT_TRUE(next.Action(QStringLiteral("Largest"))->isChecked());
  next.resize(800, 500);
  next.show();
  TPageViewer& again = next.PageViewer()->Viewer();
  ASSERT_TRUE(WaitUntil([&] { return FontPixels(again, u"Plain text") > 0; }));
  EXPECT_EQ(FontPixels(again, u"Plain text"), larger);
  next.close();
}

}  // namespace
}  // namespace norlo::testing
