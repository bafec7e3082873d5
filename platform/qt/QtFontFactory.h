#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/FontFactory.h"

namespace norlo::platform::qt {

// Fonts from the installed faces (fontconfig through Qt). Aliases and generic families
// resolve through the alias table; an unknown family gives the default face.
//
// Fonts are immutable, so one font serves every request for the same description: a
// page asks for the same few fonts once per element, and a shared font keeps the
// advances it has measured for every page that follows.
class QtFontFactory : public FontFactory {
 public:
  // Beyond this many distinct descriptions the kept fonts are let go (those in use live
  // on with their holders), so a page that asks for endless sizes cannot grow the set.
  static constexpr std::size_t kMaxKeptFonts = 512;

  QtFontFactory();
  FontPtr CreateFont(const FontDescription& description) override;
  const std::vector<std::u16string>& InstalledFamilies() const override { return families_; }

 private:
  using Key = std::tuple<std::u16string, int, int, int, bool, bool, bool, std::uint8_t>;
  // A key that views its face name, to look a font up without copying the name.
  using KeyView = std::tuple<std::u16string_view, int, int, int, bool, bool, bool, std::uint8_t>;
  // Orders keys and views alike by comparing views only: comparing a tuple of
  // strings with a tuple of views directly is not something every standard
  // library's tuple comparison accepts.
  struct KeyOrder {
    using is_transparent = void;
    static KeyView View(const Key& key) {
      return std::apply([](const auto&... fields) { return KeyView(fields...); }, key);
    }
    static const KeyView& View(const KeyView& key) { return key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };

  std::vector<std::u16string> faces_;     // what is installed
  std::vector<std::u16string> families_;  // faces plus aliases
  std::map<Key, FontPtr, KeyOrder> kept_;
};

}  // namespace norlo::platform::qt
