#pragma once
// The program's main window on an archive written by the test, hosted by the Qt
// backend offscreen and loading the compression library from the build's output
// folder. The form is made but not shown, so a test can look at it before the
// first idle pass.

#include <QApplication>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/TMainForm.h"
#include "app/ViewerPageView.h"
#include "platform/qt/QtPlatform.h"
#include "tests/support/zip/TempZipFile.h"
#include "tests/support/zip/ZipWriter.h"

namespace norlo::testing {

class OffscreenMainWindow {
 public:
  // ArchiveBytes become Norlo_API.zip in a fresh folder that stands for the
  // executable's.
  // ArchiveOverride, when given, is the archive the window opens instead (as
  // on the command line). LibraryFolder, when given, is where the compression
  // library is looked for instead of the build's output folder.
  explicit OffscreenMainWindow(const std::string& ArchiveBytes,
                               const std::string& ArchiveOverride = {},
                               const std::u16string& LibraryFolder = {});
  ~OffscreenMainWindow();

  TMainForm& Form() { return *FForm; }
  // The options the form was made with, for a second window on the same folder.
  const TMainForm::Options& FormOptions() const { return FOptions; }
  const std::string& Folder() const { return FArchive.Folder(); }
  const std::string& ArchivePath() const { return FArchive.Path(); }

 private:
  int FArgc = 1;
  char FName[16] = "norlo_test";
  char* FArgv[2] = {FName, nullptr};
  QApplication FApplication;
  platform::qt::QtPlatform FPlatform;
  TempZipFile FArchive;
  TMainForm::Options FOptions;
  std::unique_ptr<TMainForm> FForm;
};

// An archive's start pages: the index page titled "Norlo Reference" (the
// caption) and the navigation page NavigationHtml; the test adds the rest.
ZipWriter StartPagesArchive(const std::string& NavigationHtml);

// Lets the event loop run for a moment, so that posted calls and idle handlers run.
void RunEventLoopBriefly();

// Runs the event loop until Condition holds, for at most BoundMs; true when it
// held. Window tests wait with this for what they need rather than for a time.
bool WaitUntil(const std::function<bool()>& Condition, int BoundMs = 10000);

// The first point of the pane that is over a link to Url, scanning in steps of 3 pixels.
std::optional<QPoint> FindLink(ViewerPageView& Pane, const std::u16string& Url);
// A left click at P on Target.
void ClickAt(QWidget* Target, QPoint P);

}  // namespace norlo::testing
