#pragma once
// The Qt backend for tests that check real pixels: the widgets application it
// needs is made once, before the first backend, and kept for the process.

#include <QApplication>

#include "platform/qt/QtPlatform.h"

namespace norlo::test {

struct OffscreenApplication {
  OffscreenApplication() {
    static int argc = 1;
    static char name[] = "norlo_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
  }
};

class OffscreenQtPlatform : private OffscreenApplication, public platform::qt::QtPlatform {};

}  // namespace norlo::test
