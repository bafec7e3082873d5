#pragma once

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Clipboard.h"
#include "platform/Cursor.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/FontFactory.h"
#include "platform/Picture.h"
#include "platform/PictureDecoder.h"
#include "platform/SystemSettings.h"

namespace norlo::platform {

// The services a backend provides. One backend is installed per process (the Qt one in
// the application, the headless one in engine tests), and engine code reaches it through
// Current() without knowing which it is.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual FontFactory& Fonts() = 0;
  virtual EventLoop& Events() = 0;
  virtual Clipboard& SystemClipboard() = 0;
  virtual Dialogs& DialogBoxes() = 0;
  virtual CursorService& Cursors() = 0;
  virtual const SystemSettings& Settings() const = 0;
  virtual PictureDecoder& Pictures() = 0;

  // A canvas that paints into `target` (kept alive by the caller for the canvas's
  // lifetime). The headless backend records instead of painting.
  virtual std::unique_ptr<Canvas> CreatePictureCanvas(Picture& target) = 0;

  // Hands a web (http, https, ftp) or mail (mailto) address to the desktop's own
  // browser or mail program. The address is passed as data, never run as a command;
  // other schemes and malformed addresses are refused. False when nothing was opened
  // (a backend without a desktop opens nothing).
  virtual bool OpenExternalUrl(const std::u16string& url) {
    (void)url;
    return false;
  }
};

// The installed backend. Calling it with none installed is a programming error: it
// aborts with a message.
Platform& Current();
// The installed backend, or nullptr.
Platform* TryCurrent();

// Installs a backend for the lifetime of the object and puts back the previous one
// afterwards (so tests can nest them). The backend must outlive the installation.
class PlatformInstallation {
 public:
  explicit PlatformInstallation(Platform& platform);
  ~PlatformInstallation();
  PlatformInstallation(const PlatformInstallation&) = delete;
  PlatformInstallation& operator=(const PlatformInstallation&) = delete;

 private:
  Platform* previous_;
};

}  // namespace norlo::platform
