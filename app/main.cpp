// The browser: one application object, the main window, and the event loop
// until the window closes.
#include "app/TMainForm.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    norlo::platform::qt::QtPlatform platform;
    norlo::TMainForm mainForm;
    mainForm.showMaximized();
    return application.exec();
}
