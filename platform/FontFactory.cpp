/*
 * Scans the installed families the factory reports, ignoring ASCII case, and stops at the first
 * match.
 */
#include "platform/FontFactory.h"

#include "platform/AsciiCase.h"

namespace norlo::platform {

bool FontFactory::IsFamilyInstalled(std::u16string_view family) const {
  for (const std::u16string& name : InstalledFamilies()) {
    if (AsciiEqualsIgnoreCase(name, family)) return true;
  }
  return false;
}

}  // namespace norlo::platform
