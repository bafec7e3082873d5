#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtText.h"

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

bool QtPlatform::OpenExternalUrl(const std::u16string& url) {
  const QUrl parsed(ToQString(url), QUrl::StrictMode);
  if (!parsed.isValid()) return false;
  const QString scheme = parsed.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                   scheme == QLatin1String("ftp");
  // A web address needs a host; without one the desktop would treat it as a local path.
  if (web ? parsed.host().isEmpty() : scheme != QLatin1String("mailto")) return false;
  return QDesktopServices::openUrl(parsed);
}

}  // namespace norlo::platform::qt
