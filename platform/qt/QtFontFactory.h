#pragma once

#include <string>
#include <vector>

#include "platform/FontFactory.h"

namespace norlo::platform::qt {

// Fonts from the installed faces (fontconfig through Qt). Aliases and generic families
// resolve through the alias table; an unknown family gives the default face.
class QtFontFactory : public FontFactory {
 public:
  QtFontFactory();
  FontPtr CreateFont(const FontDescription& description) override;
  const std::vector<std::u16string>& InstalledFamilies() const override { return families_; }

 private:
  std::vector<std::u16string> faces_;     // what is installed
  std::vector<std::u16string> families_;  // faces plus aliases
};

}  // namespace norlo::platform::qt
