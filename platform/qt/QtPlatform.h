/*
 * Bundles the Qt versions of the platform services in one object and lends them out by reference,
 * so a borrowed service must not be used after this object is gone. Picture canvases differ: the
 * caller owns those. Construction ends by installing the object process-wide.
 */
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtFontFactory.h"
#include "platform/qt/QtPictureDecoder.h"
#include "platform/qt/QtSettings.h"

namespace norlo::platform::qt {

// The Qt backend. Needs a QApplication (widgets, for the dialogs) made before it; installs
// itself process-wide for its lifetime.
class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  QtFontFactory& Fonts() override { return fonts_; }
  QtEventLoop& Events() override { return events_; }
  QtClipboard& SystemClipboard() override { return clipboard_; }
  QtDialogs& DialogBoxes() override { return dialogs_; }
  QtCursors& Cursors() override { return cursors_; }
  const QtSettings& Settings() const override { return settings_; }
  QtPictureDecoder& Pictures() override { return pictures_; }
  std::unique_ptr<Canvas> CreatePictureCanvas(Picture& target) override;
  bool OpenExternalUrl(const std::u16string& url) override;

 private:
  QtFontFactory fonts_;
  QtEventLoop events_;
  QtClipboard clipboard_;
  QtDialogs dialogs_;
  QtCursors cursors_;
  QtSettings settings_;
  QtPictureDecoder pictures_;
  // Declared last so that it is built after the services above and destroyed before them; while
  // the platform is installed, its services exist.
  PlatformInstallation installation_;
};

}  // namespace norlo::platform::qt
