#include "tests/support/mainwindow/OffscreenMainWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>

#include "html/viewer/TPageViewer.h"

namespace norlo::testing {

OffscreenMainWindow::OffscreenMainWindow(const std::string& ArchiveBytes,
                                         const std::string& ArchiveOverride,
                                         const std::u16string& LibraryFolder)
    : FApplication(FArgc, FArgv), FArchive(ArchiveBytes, "Norlo_API.zip") {
  TMainForm::Options Options;
  Options.archivePath = ArchiveOverride;
  Options.exeFolder = FArchive.Folder();
  const std::string BinDir = NORLO_TEST_BIN_DIR;
  Options.libraryFolder =
      LibraryFolder.empty() ? std::u16string(BinDir.begin(), BinDir.end()) : LibraryFolder;
  Options.unattended = true;
  Options.searchCacheFolder = FArchive.Folder() + "/search-cache";  // never the user's own
  Options.userConfigFolder = FArchive.Folder() + "/user-config/";   // nor their settings
  FOptions = Options;
  FForm = std::make_unique<TMainForm>(Options);
}

OffscreenMainWindow::~OffscreenMainWindow() {
  // The form goes while the application, the platform and the temporary folder still exist; the
  // members are destroyed only after this body.
  FForm->close();
  FForm.reset();
}

ZipWriter StartPagesArchive(const std::string& NavigationHtml) {
  ZipWriter Zip;
  Zip.Add("NorloAPI_Index.html", "<html><head><title>Norlo Reference</title></head></html>");
  Zip.Add("NavigationFrame.html", NavigationHtml);
  return Zip;
}

void RunEventLoopBriefly() {
  // The timer must be set before exec, which blocks until quit arrives about 100 ms later.
  QEventLoop Loop;
  QTimer::singleShot(100, &Loop, &QEventLoop::quit);
  Loop.exec();
}

bool WaitUntil(const std::function<bool()>& Condition, int BoundMs) {
  QElapsedTimer Clock;
  Clock.start();
  while (!Condition()) {
    if (Clock.elapsed() > BoundMs) return false;
    // A short turn of a loop that waits for events, so that the idle
    // handlers (run when the loop is about to wait) get their pass too.
    QEventLoop Loop;
    QTimer::singleShot(5, &Loop, &QEventLoop::quit);
    Loop.exec();
  }
  return true;
}

std::optional<QPoint> FindLink(ViewerPageView& Pane, const std::u16string& Url) {
  // The panes are shown and laid out through queued work; on a slow machine (the sanitizer
  // build with tests in parallel) that can take longer than one brief turn of the loop.
  for (int Attempt = 0; Attempt < 50; ++Attempt) {
    // The bounds are read anew on each attempt, as layout may have changed them. An empty panel
    // just costs one wait; after 50 waits, about 5 seconds, the search gives up.
    const platform::Rect Panel = Pane.PanelBounds();
    for (int Y = 0; Y < Panel.Height(); Y += 3)
      for (int X = 0; X < Panel.Width(); X += 3) {
        const DocumentHit Hit = Pane.Viewer().GetURL(X, Y);
        if (Hit.Url && Hit.Target.URL == Url) return QPoint(X, Y);
      }
    RunEventLoopBriefly();
  }
  return std::nullopt;
}

void ClickAt(QWidget* Target, QPoint P) {
  QMouseEvent Press(QEvent::MouseButtonPress, P, Target->mapToGlobal(P), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Press);
  // The buttons argument is the state after the event, hence NoButton here. sendEvent delivers
  // synchronously, so handlers have run on return.
  QMouseEvent Release(QEvent::MouseButtonRelease, P, Target->mapToGlobal(P), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Target, &Release);
}

}  // namespace norlo::testing
