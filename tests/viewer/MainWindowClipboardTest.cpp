// Copying from the real main window offscreen: a drag over a paragraph and Ctrl+C in
// the page pane, Ctrl+A and Ctrl+C in the navigation pane, read back from Qt's own
// clipboard as text and as HTML.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <string>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "html/viewer/TPageViewer.h"
#include "tests/support/mainwindow/OffscreenMainWindow.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {
namespace {

// Drives copying through synthetic Qt events sent straight to the widgets of a real window. The
// test loads a small archive, turns text into display positions and those into panel points, drags
// between the points, sends Ctrl+C and reads the clipboard. It does this for a paragraph, then for
// a table, and last for the navigation pane with Ctrl+A. Each copy replaces the clipboard's
// content, so every check must come before the next copy.
void SendMouse(QWidget* Target, QEvent::Type Type, QPoint P, Qt::MouseButtons Buttons) {
  QMouseEvent Event(Type, P, Target->mapToGlobal(P), Qt::LeftButton, Buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Event);
}

// sendEvent returns only after the widget has handled the key, so the clipboard can be read on the
// next line. Only the press is sent, without a release.
void SendCtrlKey(QWidget* Target, int Key) {
  QKeyEvent Event(QEvent::KeyPress, Key, Qt::ControlModifier);
  QCoreApplication::sendEvent(Target, &Event);
}

// The paint-panel point inside the character at display position Pos.
QPoint PointAt(TPageViewer& Viewer, int Pos) {
  // DisplayPosToXy answers in document coordinates, so the scroll offsets are subtracted to get
  // panel coordinates. The extra 1 and 4 pixels move the point off the character's corner.
  int X = 0, Y = 0;
  EXPECT_TRUE(Viewer.DisplayPosToXy(Pos, X, Y));
  return QPoint(X - Viewer.HScrollBarPosition() + 1, Y - Viewer.VScrollBarPosition() + 4);
}

// The search starts at the top, so the first match counts. Find leaves SelStart just after the
// match, hence the subtraction of the text's length. The final reset drops the match's selection
// before a drag begins.
int PosOf(TPageViewer& Viewer, const std::u16string& Text) {
  Viewer.SetSelStart(0);
  EXPECT_TRUE(Viewer.Find(Text, true));
  const int Pos = Viewer.SelStart() - static_cast<int>(Text.size());
  Viewer.SetSelStart(0);
  return Pos;
}

TEST(MainWindowClipboardTest, DragAndCtrlCPutTextAndHtmlOnTheClipboardInBothPanes) {
  ZipWriter zip;
  zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
  zip.Add("NavigationFrame.html", "<p>Contents</p><p>Index</p>");
  // The page holds a character outside the Basic Multilingual Plane (U+1F600).
  zip.Add("Overview.html",
          "<html><head><meta charset=\"utf-8\"><title>O</title></head><body>"
          "<p>Call <b>Get</b> \xF0\x9F\x98\x80 now.</p>"
          "<table><tr><td>Key</td><td>K1</td></tr><tr><td>Mode</td><td>M2</td></tr></table>"
          "<p>Other</p></body></html>");
  OffscreenMainWindow window(zip.Build());
  TMainForm& form = window.Form();
  form.resize(900, 600);
  form.show();
  RunEventLoopBriefly();

  ViewerPageView& page = *form.PageViewer();
  TPageViewer& viewer = page.Viewer();
  const int From = PosOf(viewer, u"Get"), To = PosOf(viewer, u"now") + 3;
  QWidget* panel = page.PaintPanel();
  SendMouse(panel, QEvent::MouseButtonPress, PointAt(viewer, From), Qt::LeftButton);
  SendMouse(panel, QEvent::MouseMove, PointAt(viewer, To), Qt::LeftButton);
  SendMouse(panel, QEvent::MouseButtonRelease, PointAt(viewer, To), Qt::NoButton);
  ASSERT_EQ(viewer.SelText(), u"Get \U0001F600 now");
  SendCtrlKey(&page, Qt::Key_C);

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), QString::fromStdU16String(u"Get \U0001F600 now"));
  const std::u16string Html = data->html().toStdU16String();
  // The fragment alone, its elements carrying the font the page drew them in.
  const std::u16string Family = u"font-family: &quot;" + viewer.DefFontName() + u"&quot;";
  EXPECT_TRUE(Html.starts_with(u"<meta charset=\"utf-8\"><p style=\"" + Family))
      << data->html().toStdString();
  EXPECT_NE(Html.find(u"<b style=\"" + Family), std::u16string::npos);
  EXPECT_TRUE(Html.ends_with(u"\">Get</b> \U0001F600 now</p>")) << data->html().toStdString();

  // Across a table: a line of tab-separated cells for each row, the table's markup in the
  // fragment.
  const int Key = PosOf(viewer, u"Key"), M2 = PosOf(viewer, u"M2");
  const QPoint End = PointAt(viewer, M2 + 1) + QPoint(5, 0);
  SendMouse(panel, QEvent::MouseButtonPress, PointAt(viewer, Key), Qt::LeftButton);
  SendMouse(panel, QEvent::MouseMove, End, Qt::LeftButton);
  SendMouse(panel, QEvent::MouseButtonRelease, End, Qt::NoButton);
  SendCtrlKey(&page, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Key\tK1\r\nMode\tM2"));
  const QString TableHtml = QGuiApplication::clipboard()->mimeData()->html();
  QString Plain = TableHtml;
  Plain.remove(QRegularExpression(QStringLiteral(" style=\"[^\"]*\"")));
  EXPECT_EQ(Plain, QStringLiteral("<meta charset=\"utf-8\"><table><tr><td>Key</td><td>K1</td></tr>"
                                  "<tr><td>Mode</td><td>M2</td></tr></table>"))
      << TableHtml.toStdString();

  // The navigation pane copies as well once it has the focus.
  ViewerPageView& nav = *form.NavViewer();
  SendMouse(nav.PaintPanel(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton);
  SendMouse(nav.PaintPanel(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton);
  SendCtrlKey(&nav, Qt::Key_A);
  SendCtrlKey(&nav, Qt::Key_C);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Contents\r\n\r\nIndex"));
}

}  // namespace
}  // namespace norlo::testing
