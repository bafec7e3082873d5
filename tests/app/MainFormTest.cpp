/*
 * Drives the main window offscreen on small zip archives built in memory, from start-up and links
 * to zoom, shortcuts, remembered state, missing archives, style sheets and the desktop palette. A
 * test builds the archive, lets OffscreenMainWindow open it, acts through clicks, buttons or named
 * actions, and reads the result from the widgets. Results that may arrive later are awaited
 * through the event loop. Tests of a restart close the first form and build a second from the same
 * FormOptions, so the INI file carries the state between them. The current folder and the palette
 * belong to the whole process, so tests that change them put them back.
 */
#include "app/ProgramIcon.h"
#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "platform/IniFile.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace norlo::testing {
namespace {

TEST(MainFormTest, StartsOnARealArchiveWithCaptionHistoryAndButtonStates) {
  ZipWriter zip;
  // The title holds an en dash as three UTF-8 bytes, so the caption checked below is right only if
  // the index page is decoded as UTF-8.
  zip.Add("NorloAPI_Index.html",
          "<html><head><title>Norlo \xE2\x80\x93 Reference</title></head></html>");
  zip.Add("NavigationFrame.html", "<p><a href=\"Overview.html\">Overview</a></p>");
  zip.Add("Overview.html", "<h1>Overview</h1>", 0);
  OffscreenMainWindow window(zip.Build());
  TMainForm& form = window.Form();

  form.show();
  // Before the first idle pass the buttons keep their design state.
  EXPECT_TRUE(form.BackButton()->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return !form.BackButton()->isEnabled(); }));  // the idle pass

  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Norlo \xE2\x80\x93 Reference - Overview.html"));
  ASSERT_EQ(form.HistoryListBox()->count(), 1);
  EXPECT_EQ(form.HistoryListBox()->item(0)->text(), QStringLiteral("Overview.html"));
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
  EXPECT_FALSE(form.BackButton()->isEnabled());
  EXPECT_FALSE(form.ForwardButton()->isEnabled());
  EXPECT_EQ(form.HistoryButton()->text(), QStringLiteral("Show History"));
  EXPECT_TRUE(form.ShownArchivePage());

  // The INI file was created beside the "executable", naming its folder.
  std::string folder = window.Folder();
  // The INI entry ends in a slash, so the folder is brought to the same form before the two are
  // compared.
  if (folder.back() != '/') folder += '/';
  EXPECT_EQ(platform::IniFile(folder + "NORLOAPILoader.ini").ReadString("APIPath", "APIPath", ""),
            folder);

  // The three bitmap buttons stay right-aligned with 4-pixel gaps.
  const int panelWidth = form.ButtonPanel()->width();
  // Each step of 104 pixels is a button of 100 and a gap of 4, so the left edges lie 104, 208 and
  // 312 from the panel's right edge.
  EXPECT_EQ(form.CloseButton()->x(), panelWidth - 104);
  EXPECT_EQ(form.ForwardButton()->x(), panelWidth - 208);
  EXPECT_EQ(form.BackButton()->x(), panelWidth - 312);
  EXPECT_EQ(form.HistoryButton()->x(), 4);

  // A picture of the window is saved only when the variable names a file; an ordinary run skips
  // this.
  if (const char* png = std::getenv("NORLO_APP_GRAB"))
    form.grab().save(QString::fromLocal8Bit(png));
}

// An 8x8 picture of plain red, as a 24-bit BMP file.
std::string SolidRedBmp() {
  // BMP fields are little-endian, lowest byte first: 54 becomes 36 00 00 00 in hexadecimal.
  const auto le32 = [](std::uint32_t v) {
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF),
                       char(v >> 24)};
  };
  const auto le16 = [](std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  std::string pixels;
  for (int i = 0; i < 64; ++i)
    pixels += std::string{char(0), char(0),
                          char(0xFF)};  // blue, green, red; rows of 24 bytes need no padding
  // The pixels start at 54, after a file header of 14 bytes and an info header of 40. With 64
  // pixels of 3 bytes the data takes 192 bytes and the whole file 246. The fields after the size 8
  // by 8 are one plane, 24 bits and no compression; 2835 pixels per metre is about 72 per inch.
  return "BM" + le32(54 + static_cast<std::uint32_t>(pixels.size())) + le32(0) + le32(54) +
         le32(40) + le32(8) + le32(8) + le16(1) + le16(24) + le32(0) +
         le32(static_cast<std::uint32_t>(pixels.size())) + le32(2835) + le32(2835) + le32(0) +
         le32(0) + pixels;
}

// A fresh folder, removed afterwards.
class TempFolder {
 public:
  // mkdtemp replaces the six X in place, so the pattern has to be a writable string. The slash
  // added to the path lets callers append a file name directly.
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "norlo-cwd-XXXXXX").string();
    FPath = std::string(mkdtemp(pattern.data())) + "/";
  }
  // The error_code overload does not throw on a failed removal, which matters in a destructor.
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Eighty paragraphs make the page taller than the test windows, so scroll positions of several
// hundred pixels exist. The title tells a test which page is loaded.
std::string LongPage(const std::string& title, const std::string& links) {
  std::string page = "<html><head><title>" + title + "</title></head><body>" + links;
  for (int i = 0; i < 80; ++i)
    page += "<p>Paragraph " + std::to_string(i) + " of " + title + ".</p>";
  return page + "</body></html>";
}

// Gone.html is linked but never added, which gives the tests a dead link.
std::string TwoPageArchive() {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
  zip.Add("NavigationFrame.html",
          "<p><a href=\"Page.html\">Page</a><br><a href=\"Gone.html\">Gone</a></p>");
  zip.Add("Overview.html", LongPage("Overview", ""));
  zip.Add("Page.html", LongPage("Page", ""));
  return zip.Build();
}

// The link is looked up by its address in the navigation pane and clicked where it is painted, so
// the form has to be shown and laid out first. A failed ASSERT here leaves only this helper; the
// calling test goes on.
void ClickLink(TMainForm& form, const std::u16string& url) {
  const auto link = FindLink(*form.NavViewer(), url);
  ASSERT_TRUE(link.has_value());
  ClickAt(form.NavViewer()->PaintPanel(), *link);
  RunEventLoopBriefly();
}

// The window shown on the two-page archive.
class TwoPageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(900, 600);
    form.show();
    RunEventLoopBriefly();
  }

  // The window has to be declared before the reference, because members are initialised in order
  // of declaration and form is taken from window.
  OffscreenMainWindow window{TwoPageArchive()};
  TMainForm& form = window.Form();
};

// A link to a page the archive lacks may change the status line and nothing else. The history
// stays at two entries, Overview and Page, and no error message is shown.
TEST_F(TwoPageWindowTest, DeadLinkLeavesHistoryCaptionAndPageAlone) {
  ClickLink(form, u"Page.html");
  const QString caption = form.windowTitle();
  ASSERT_EQ(caption, QStringLiteral("Norlo Reference - Page.html"));

  ClickLink(form, u"Gone.html");

  EXPECT_EQ(form.windowTitle(), caption);
  EXPECT_EQ(form.HistoryListBox()->count(), 2);
  EXPECT_EQ(form.PageViewer()->Viewer().DocumentTitle(), u"Page");
  EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("Not in this archive: Gone.html"));
  EXPECT_TRUE(form.ShownErrors().empty());

  // One press of Back leaves the page.
  form.BackButton()->click();
  EXPECT_TRUE(
      WaitUntil([&] { return form.PageViewer()->Viewer().DocumentTitle() == u"Overview"; }));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
}

TEST_F(TwoPageWindowTest, BackRestoresTheScrollPositionAndTheCaption) {
  TPageViewer& page = form.PageViewer()->Viewer();
  page.SetVScrollBarPosition(400);
  // Makes sure the page is long enough to hold 400; a smaller value here would make the comparison
  // after Back meaningless.
  ASSERT_EQ(page.VScrollBarPosition(), 400);

  ClickLink(form, u"Page.html");
  // A page reached by a link starts at its top, so the 400 seen after Back must have been kept
  // with the history entry.
  EXPECT_EQ(page.VScrollBarPosition(), 0);
  form.BackButton()->click();
  ASSERT_TRUE(WaitUntil([&] { return page.DocumentTitle() == u"Overview"; }));

  EXPECT_EQ(page.VScrollBarPosition(), 400);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
}

TEST(MainFormTest, TheWindowIconIsTheSvgBesideTheProgram) {
  OffscreenMainWindow window(TwoPageArchive());  // for the application an icon needs
  const std::string programFolder = NORLO_TEST_PROGRAM_FOLDER;
  EXPECT_EQ(ProgramIconFile(programFolder), programFolder + "norlo-api-loader.svg");
  EXPECT_FALSE(ProgramIcon(programFolder).pixmap(QSize(32, 32)).isNull());
  // The archive's folder holds no icon file, and the lookup then answers an empty path, not the
  // name of a file that does not exist.
  EXPECT_EQ(ProgramIconFile(window.Folder() + "/"), "");
}

TEST(MainFormTest, MissingArchiveIsSaidOnceInAMessageInThePaneAndOnStandardError) {
  ::testing::internal::CaptureStderr();
  // The capture has to surround this line, because the window tries the archive and reports the
  // failure while it is being constructed.
  OffscreenMainWindow window(TwoPageArchive(), "/nonexistent/folder/Norlo_API.zip");
  const std::string standardError = ::testing::internal::GetCapturedStderr();
  TMainForm& form = window.Form();
  form.show();
  ASSERT_TRUE(WaitUntil([&] { return !form.BackButton()->isEnabled(); }));  // the idle pass

  // Asserted, not merely expected, because front() on an empty list would be undefined.
  ASSERT_EQ(form.ShownErrors().size(), 1u);
  const std::u16string& message = form.ShownErrors().front();
  EXPECT_NE(message.find(u"/nonexistent/folder/Norlo_API.zip"), std::u16string::npos);
  EXPECT_NE(message.find(u"File > Open (Ctrl+O)"), std::u16string::npos);
  EXPECT_NE(standardError.find("norlo-api-loader: "), std::string::npos) << standardError;
  EXPECT_NE(standardError.find("/nonexistent/folder/Norlo_API.zip"), std::string::npos)
      << standardError;
  const std::u16string& shown = form.PageViewer()->Viewer().DocumentSource();
  EXPECT_NE(shown.find(u"/nonexistent/folder/Norlo_API.zip"), std::u16string::npos);
  EXPECT_EQ(form.HistoryListBox()->count(), 0);
  EXPECT_FALSE(form.BackButton()->isEnabled());
  // A run that ended here would have failed; File > Open of a good archive
  // makes it one that did its job, and a bad one later does not undo that.
  EXPECT_FALSE(form.ShownArchivePage());
  form.OpenArchive(window.ArchivePath());
  EXPECT_TRUE(form.ShownArchivePage());
  form.OpenArchive("/nonexistent/folder/Norlo_API.zip");
  // Errors add up over the life of the form: one from the start and one from this attempt.
  EXPECT_EQ(form.ShownErrors().size(), 2u);
  EXPECT_TRUE(form.ShownArchivePage());
}

// The key table is checked against the actions themselves, without sending key presses. The
// actions are then triggered one by one, and history, captions and scroll position must follow as
// they do for the buttons.
TEST_F(TwoPageWindowTest, ShortcutsDriveTheSameOperationsAsTheButtons) {
  struct Binding {
    const char* action;
    QKeySequence key;
  };
  const Binding bindings[] = {
      {"Back", QKeySequence(Qt::ALT | Qt::Key_Left)},
      {"Back", QKeySequence(Qt::Key_Backspace)},
      {"Forward", QKeySequence(Qt::ALT | Qt::Key_Right)},
      {"Reload", QKeySequence(Qt::Key_F5)},
      {"Zoom In", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
      {"Zoom Out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
      {"Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0)},
      {"Show History", QKeySequence(Qt::CTRL | Qt::Key_H)},
      {"Open Archive", QKeySequence(Qt::CTRL | Qt::Key_O)},
  };
  for (const Binding& b : bindings) {
    QAction* action = form.Action(QString::fromLatin1(b.action));
    ASSERT_NE(action, nullptr) << b.action;
    // An action may carry several keys, as Back does with Alt+Left and Backspace, so each key is
    // looked for in the list.
    EXPECT_TRUE(action->shortcuts().contains(b.key)) << b.action;
  }

  ClickLink(form, u"Page.html");
  form.Action(QStringLiteral("Back"))->trigger();
  EXPECT_TRUE(WaitUntil(
      [&] { return form.windowTitle() == QStringLiteral("Norlo Reference - Overview.html"); }));
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
  // At the first entry Back does nothing, as the disabled button would.
  form.Action(QStringLiteral("Back"))->trigger();
  EXPECT_EQ(form.HistoryListBox()->currentRow(), 0);
  form.Action(QStringLiteral("Forward"))->trigger();
  EXPECT_TRUE(WaitUntil(
      [&] { return form.windowTitle() == QStringLiteral("Norlo Reference - Page.html"); }));

  form.Action(QStringLiteral("Show History"))->trigger();
  EXPECT_TRUE(form.HistoryButton()->isChecked());
  EXPECT_EQ(form.HistoryButton()->text(), QStringLiteral("Hide History"));
  form.Action(QStringLiteral("Show History"))->trigger();
  EXPECT_EQ(form.HistoryButton()->text(), QStringLiteral("Show History"));

  TPageViewer& page = form.PageViewer()->Viewer();
  page.SetVScrollBarPosition(500);
  // Reload loads the same page again and must return to 500, not to the top as a followed link
  // does.
  form.Action(QStringLiteral("Reload"))->trigger();
  EXPECT_EQ(page.VScrollBarPosition(), 500);
  EXPECT_EQ(page.DocumentTitle(), u"Page");
}

TEST_F(TwoPageWindowTest, ZoomScalesBothPanesAndThePageKeepsItsPlace) {
  TPageViewer& page = form.PageViewer()->Viewer();
  page.SetVScrollBarPosition(900);
  // The place is kept as a position in the document, because the same text lies at another pixel
  // offset once the narrower layout breaks its lines anew.
  const int place = page.Position();
  const int width = page.Surface().PanelBounds().Width();

  // Zoom moves through fixed steps: the first press goes from 100 to 110 percent, the second to
  // 125.
  form.Action(QStringLiteral("Zoom In"))->trigger();
  form.Action(QStringLiteral("Zoom In"))->trigger();
  EXPECT_EQ(form.ZoomPercent(), 125);
  // The status line says the zoom at its right end, beside Back.
  EXPECT_EQ(form.ZoomLabel()->text(), QStringLiteral("125 %"));
  EXPECT_TRUE(form.ZoomLabel()->isVisible());
  EXPECT_LE(form.ZoomLabel()->geometry().right(), form.BackButton()->x());
  EXPECT_LE(form.StatusLabel()->geometry().right(), form.ZoomLabel()->x());
  EXPECT_DOUBLE_EQ(form.NavViewer()->Zoom(), 1.25);
  EXPECT_DOUBLE_EQ(form.PageViewer()->Zoom(), 1.25);
  // The page is laid out narrower in its own pixels and starts where it did.
  EXPECT_LT(page.Surface().PanelBounds().Width(), width);
  EXPECT_EQ(page.Position(), place);

  // Ctrl+wheel zooms too; a plain wheel scrolls.
  QWidget* panel = form.PageViewer()->PaintPanel();
  const QPointF at(50, 50);
  // An angle delta of -120 is one wheel notch towards the user. With Ctrl held it takes one zoom
  // step down, here from 125 to 110.
  QWheelEvent zoomOut(at, panel->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(panel, &zoomOut);
  EXPECT_EQ(form.ZoomPercent(), 110);

  form.Action(QStringLiteral("Actual Size"))->trigger();
  EXPECT_EQ(form.ZoomPercent(), 100);
  // The label shows only while the zoom differs from 100 percent.
  EXPECT_FALSE(form.ZoomLabel()->isVisible());
  EXPECT_EQ(page.Surface().PanelBounds().Width(), width);

  if (const char* png = std::getenv("NORLO_APP_GRAB_ZOOM")) {
    form.Action(QStringLiteral("Zoom In"))->trigger();
    form.Action(QStringLiteral("Zoom In"))->trigger();
    form.Action(QStringLiteral("Zoom In"))->trigger();
    form.grab().save(QString::fromLocal8Bit(png));
  }
}

TEST_F(TwoPageWindowTest, HelpListsTheKeysOfEveryMenuCommandAndTheOthers) {
  form.Action(QStringLiteral("Keyboard Shortcuts"))->trigger();
  // The dialog is found by its object name after trigger() has returned, so the command must open
  // it without waiting for it to close.
  auto* dialog = form.findChild<QDialog*>(QStringLiteral("KeyboardShortcuts"));
  ASSERT_NE(dialog, nullptr);
  auto* table = dialog->findChild<QTableWidget*>();
  ASSERT_NE(table, nullptr);
  // The first column is the command's menu path, the second its keys. Looking up a missing command
  // with [] yields an empty text and fails the comparison, while the absent ones below need
  // count(), since [] would insert them.
  std::map<QString, QString> keys;
  for (int row = 0; row < table->rowCount(); ++row)
    keys[table->item(row, 0)->text()] = table->item(row, 1)->text();
  EXPECT_EQ(keys[QStringLiteral("Go > Back")], QStringLiteral("Alt+Left, Backspace"));
  EXPECT_EQ(keys[QStringLiteral("Edit > Find")], QStringLiteral("Ctrl+F"));
  EXPECT_EQ(keys[QStringLiteral("Bookmarks > Bookmark This Page")], QStringLiteral("Ctrl+D"));
  EXPECT_EQ(keys[QStringLiteral("Search the whole archive")], QStringLiteral("Ctrl+K"));
  // Commands without keys (the themes, page setup, this list) are left out.
  EXPECT_EQ(keys.count(QStringLiteral("View > Theme > Dark")), 0u);
  EXPECT_EQ(keys.count(QStringLiteral("Help > Keyboard Shortcuts")), 0u);
  dialog->close();
}

// Changes the page, its scroll position, the zoom and the history pane, closes the window, and
// expects a second one to come up with all four. One zoom step makes the 110 percent checked
// below.
TEST_F(TwoPageWindowTest, NextStartRestoresGeometryZoomAndTheLastPage) {
  ClickLink(form, u"Page.html");
  form.PageViewer()->Viewer().SetVScrollBarPosition(640);
  form.Action(QStringLiteral("Zoom In"))->trigger();
  form.Action(QStringLiteral("Show History"))->trigger();
  form.close();

  TMainForm next(window.FormOptions());
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Norlo Reference - Page.html"));
  EXPECT_EQ(next.PageViewer()->Viewer().DocumentTitle(), u"Page");
  EXPECT_EQ(next.PageViewer()->Viewer().VScrollBarPosition(), 640);
  EXPECT_EQ(next.ZoomPercent(), 110);
  EXPECT_EQ(next.ZoomLabel()->text(), QStringLiteral("110 %"));
  EXPECT_TRUE(next.HistoryButton()->isChecked());
  // Back leads to the start page, as after any link.
  ASSERT_EQ(next.HistoryListBox()->count(), 2);
  next.close();
}

// Feeds the next start an INI file whose window and page values are out of range or lead nowhere.
// Each one checked here must fall back to its default without a message.
TEST_F(TwoPageWindowTest, AbsurdRememberedStateStartsCleanlyWithDefaults) {
  // Closed first, so that nothing this window saves on closing can replace the file written below.
  form.close();
  const std::string ini = window.Folder() + "/NORLOAPILoader.ini";
  // The archive named here is the real one, so only the page and the position are wrong and the
  // window has to fall back to the start page.
  std::ofstream(ini, std::ios::trunc)
      << "[APIPath]\nAPIPath=" << window.Folder() << "/\n"
      << "[Window]\nLeft=-99999999\nTop=5\nWidth=-20\nHeight=0\nMaximized=7\n"
         "NavigationWidth=-5\nHistoryWidth=999999999\nZoom=100000\n"
         "[LastPage]\nArchive="
      << window.Folder() << "/Norlo_API.zip\n"
      << "Page=NotThere.html\nPosition=-3\n";
  TMainForm next(window.FormOptions());
  // A zoom out of range is dropped in favour of 100, not clamped to the largest step.
  EXPECT_EQ(next.ZoomPercent(), 100);
  EXPECT_EQ(next.windowTitle(), QStringLiteral("Norlo Reference - Overview.html"));
  EXPECT_EQ(next.HistoryListBox()->count(), 1);
  // A remembered page that is gone is passed over in silence, unlike a dead link the reader
  // clicks, which the status line names.
  EXPECT_TRUE(next.StatusLabel()->text().isEmpty());
  EXPECT_TRUE(next.ShownErrors().empty());
  // The width of -5 is refused and the pane gets its default of 220 pixels.
  EXPECT_EQ(next.NavViewer()->parentWidget()->width(), 220);
  next.close();
}

TEST(MainFormResourcesTest, SheetsAndPicturesComeFromTheArchiveWhateverTheCurrentFolder) {
  // The sheets push the text down; without them each page is one short line.
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<title>T</title>");
  zip.Add("NavigationFrame.html", "<p><a href=\"sub/Page.html\">sub</a></p>");
  zip.Add("Overview.html", "<link rel=\"stylesheet\" href=\"style.css\"><p>start</p>");
  // Both addresses are resolved against the page's own folder: "../style.css" leads to style.css
  // at the root of the archive, "beside.css" to sub/beside.css.
  zip.Add("sub/Page.html",
          "<link rel=stylesheet href=\"../style.css\"><link rel=stylesheet "
          "href=\"beside.css\"><p>x</p>");
  zip.Add("style.css", "p { margin-top: 400px }");
  zip.Add("sub/red.bmp", SolidRedBmp());
  zip.Add("sub/Pictured.html", "<p><img src=\"red.bmp\" width=40 height=40></p>");
  zip.Add("Pictures.html", "<p><a href=\"sub/Pictured.html\">pictured</a></p>");
  // The current folder holds a sheet of the same name that must not be read.
  TempFolder elsewhere;
  // Reading this sheet by mistake would set the margin to 0, and the heights checked below would
  // come out too small.
  std::ofstream(elsewhere.Path() + "style.css") << "p { margin-top: 0 }";
  const std::filesystem::path before = std::filesystem::current_path();
  // The current folder has to change before the window is built, because the start page and its
  // sheet are loaded during construction.
  std::filesystem::current_path(elsewhere.Path());

  OffscreenMainWindow window(zip.Build());
  // A sheet that is not in the archive is read from the archive's folder.
  std::filesystem::create_directories(window.Folder() + "/sub");
  // Writing this after the window has started is early enough, since the sheet is first needed
  // when sub/Page.html is opened.
  std::ofstream(window.Folder() + "/sub/beside.css") << "p { padding-bottom: 300px }";
  TMainForm& form = window.Form();
  TPageViewer& page = form.PageViewer()->Viewer();
  // The margin of 400 and one line of text fall between the two bounds; without the archive's
  // sheet there would be only the line.
  EXPECT_GT(page.MaxVertical(), 400);
  EXPECT_LT(page.MaxVertical(), 650);

  form.resize(800, 500);
  form.show();
  RunEventLoopBriefly();
  ClickLink(form, u"sub/Page.html");
  EXPECT_EQ(form.windowTitle(), QStringLiteral("T - sub/Page.html"));
  // Above 700 only if both sheets apply: 400 of margin from the archive, 300 of padding from the
  // folder, and the line of text.
  EXPECT_GT(page.MaxVertical(), 700);

  // A picture is found in the archive beside its page.
  bool handled = false;
  // The navigation pane has no link to this page, so the address goes straight to the handler.
  form.Navigation().ViewerHotSpotClick(*form.PageViewer(), u"sub/Pictured.html", handled);
  WaitUntil([&] { return form.windowTitle().endsWith(QStringLiteral("sub/Pictured.html")); });
  const QImage shot = form.PageViewer()->PaintPanel()->grab().toImage();
  // Each comparison adds 0 or 1. The 8 by 8 picture is shown at 40 by 40, so at least 1600 pixels
  // must be pure red.
  int red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) red += shot.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_GE(red, 40 * 40);
  // Done before the end of the test, where elsewhere removes the folder that is current until now.
  std::filesystem::current_path(before);
}

TEST(MainFormThemeTest, PagesWithoutColoursTakeTheDesktopThemes) {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<title>T</title>");
  zip.Add("NavigationFrame.html", "<p>nav</p>");
  zip.Add("Overview.html", "<p>plain page</p>");
  // This window provides the application whose palette is read next, and its options serve the
  // themed window as well.
  OffscreenMainWindow window(zip.Build());
  QPalette dark = QApplication::palette();
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  // Set before the second window is built, so that its page is painted with these colours from the
  // start.
  QApplication::setPalette(dark);
  TMainForm themed(window.FormOptions());
  themed.resize(600, 400);
  themed.show();
  QImage shot;
  // The pixel near the lower right corner lies away from the short text and shows the bare
  // background. The result of the wait is not used, because the check after it reports the colour
  // actually found.
  WaitUntil([&] {
    shot = themed.PageViewer()->PaintPanel()->grab().toImage();
    return shot.pixelColor(shot.width() - 5, shot.height() - 5) == QColor(30, 30, 30);
  });
  EXPECT_EQ(shot.pixelColor(shot.width() - 5, shot.height() - 5), QColor(30, 30, 30));
  themed.close();
  // The palette belongs to the whole application; an empty one brings back the default, so that
  // later tests do not run in dark colours.
  QApplication::setPalette(QPalette());
}

}  // namespace
}  // namespace norlo::testing
