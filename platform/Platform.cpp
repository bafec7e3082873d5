#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace norlo::platform {

namespace {
// All work runs on the one user-interface thread; the backend is installed before any
// engine code runs and removed after it.
Platform* gInstalled = nullptr;
}  // namespace

Platform& Current() {
  if (gInstalled == nullptr) {
    std::fputs("norlo: no platform backend installed\n", stderr);
    std::abort();
  }
  return *gInstalled;
}

Platform* TryCurrent() {
  return gInstalled;
}

PlatformInstallation::PlatformInstallation(Platform& platform) : previous_(gInstalled) {
  gInstalled = &platform;
}

PlatformInstallation::~PlatformInstallation() {
  gInstalled = previous_;
}

}  // namespace norlo::platform
