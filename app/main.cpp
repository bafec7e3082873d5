// The browser: reads its command line, then one application object, the main
// window, and the event loop until the window closes.
#include "app/StartupOptions.h"
#include "app/TMainForm.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  const norlo::StartupOptions options = norlo::ParseStartupOptions(argc, argv, std::getenv);
  if (!options.output.empty())
    std::fputs(options.output.c_str(), options.exitCode == 0 ? stdout : stderr);
  if (options.exit) return options.exitCode;

  QApplication application(argc, argv);
  norlo::platform::qt::QtPlatform platform;
  norlo::TMainForm::Options formOptions;
  formOptions.archivePath = options.archivePath;
  norlo::TMainForm mainForm(formOptions);
  mainForm.ShowAsRemembered();
  const int status = application.exec();
  // A run that never showed a page of an archive did not do its job, even
  // when the window was closed normally after saying why.
  if (status == 0 && !mainForm.ShownArchivePage()) return EXIT_FAILURE;
  return status;
}
