#include "tests/support/mainwindow/OffscreenMainWindow.h"

#include <QEventLoop>
#include <QTimer>

namespace norlo::testing {

OffscreenMainWindow::OffscreenMainWindow(const std::string& ArchiveBytes)
    : FApplication(FArgc, FArgv), FArchive(ArchiveBytes, "Norlo_API.zip") {
  TMainForm::Options Options;
  Options.exeFolder = FArchive.Folder();
  const std::string BinDir = NORLO_TEST_BIN_DIR;
  Options.libraryFolder = std::u16string(BinDir.begin(), BinDir.end());
  Options.unattended = true;
  Options.searchCacheFolder = FArchive.Folder() + "/search-cache";  // never the user's own
  FForm = std::make_unique<TMainForm>(Options);
}

OffscreenMainWindow::~OffscreenMainWindow() {
  FForm->close();
  FForm.reset();
}

void RunEventLoopBriefly() {
  QEventLoop Loop;
  QTimer::singleShot(100, &Loop, &QEventLoop::quit);
  Loop.exec();
}

}  // namespace norlo::testing
