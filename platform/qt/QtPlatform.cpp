#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtCanvas.h"

namespace norlo::platform::qt {

namespace {

// Checked before any member needs Qt, so that a missing application is a clear error
// instead of a crash deep inside Qt.
bool RequireApplication() {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::fputs("norlo: the Qt backend needs a QApplication\n", stderr);
    std::abort();
  }
  return true;
}

}  // namespace

QtPlatform::QtPlatform() : installation_((RequireApplication(), *this)) {}

QtPlatform::~QtPlatform() = default;

std::unique_ptr<Canvas> QtPlatform::CreatePictureCanvas(Picture& target) {
  return std::make_unique<QtCanvas>(target);
}

}  // namespace norlo::platform::qt
