#pragma once

#include <string>
#include <vector>

#include "platform/FontFactory.h"

namespace norlo::platform::headless {

// Fonts with the synthetic metrics of HeadlessFont. The installed faces are fixed:
// "Liberation Serif", "Liberation Sans", "Liberation Mono", "DejaVu Sans",
// "DejaVu Serif", "DejaVu Sans Mono" and "Symbol", followed by every alias name.
// A test may add or remove faces to model other machines.
class HeadlessFontFactory : public FontFactory {
 public:
  HeadlessFontFactory();

  FontPtr CreateFont(const FontDescription& description) override;
  const std::vector<std::u16string>& InstalledFamilies() const override { return families_; }

  void AddFace(const std::u16string& face);
  void RemoveFace(const std::u16string& face);
  // How many fonts were created (to check that callers cache).
  int CreatedCount() const { return created_; }

 private:
  std::vector<std::u16string> faces_;
  std::vector<std::u16string> families_;  // faces plus aliases
  int created_ = 0;
};

}  // namespace norlo::platform::headless
