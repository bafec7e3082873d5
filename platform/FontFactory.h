#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Font.h"

namespace norlo::platform {

// Creates fonts and knows the installed families. Reached through Current().Fonts().
class FontFactory {
 public:
  virtual ~FontFactory() = default;

  // Never fails: an unknown family falls back to the default face; the metrics say what
  // was chosen (family and character set).
  virtual FontPtr CreateFont(const FontDescription& description) = 0;

  // Installed family names, including every alias of the alias table whose face is
  // installed (so "Arial" counts as installed when its face is), without duplicates.
  // Kept by the factory: cheap to ask for as often as styles need it.
  virtual const std::vector<std::u16string>& InstalledFamilies() const = 0;

  // ASCII-case-insensitive membership test on InstalledFamilies().
  bool IsFamilyInstalled(std::u16string_view family) const;
};

}  // namespace norlo::platform
