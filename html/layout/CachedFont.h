#pragma once
// A platform font with its advances kept in a table, so that measuring a long
// text asks the platform once per distinct character instead of once per
// character. Advances of the 16-bit range are stored in pages of 256, each entry
// filled when its character is first measured; characters beyond it go straight to
// the platform.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/Font.h"

namespace norlo {

class CachedFont final : public platform::Font {
 public:
  explicit CachedFont(platform::FontPtr Inner) : inner_(std::move(Inner)) {}

  const platform::FontDescription& Description() const override { return inner_->Description(); }
  const platform::FontMetrics& Metrics() const override { return inner_->Metrics(); }
  // Inline, so that measuring through this final class (see platform::FinalFont) costs
  // a table read per character.
  std::int32_t Advance64(char32_t codePoint) const override {
    if (codePoint > 0xFFFF) return inner_->Advance64(codePoint);
    const Page* page = pages_[codePoint >> 8].get();
    if (page) {
      const int32_t advance = (*page)[codePoint & 0xFF];
      if (advance != kUnknown) return advance;
    }
    return Learn(codePoint);
  }

  const platform::FontPtr& Inner() const { return inner_; }

 private:
  using Page = std::array<int32_t, 256>;
  static constexpr int32_t kUnknown = -1;  // advances are never negative

  // Asks the platform for a character not measured yet and keeps the answer.
  std::int32_t Learn(char32_t codePoint) const;
  platform::FontPtr inner_;
  mutable std::array<std::unique_ptr<Page>, 256> pages_;
};

// One CachedFont per platform font of a document.
class CachedFontTable {
 public:
  std::shared_ptr<const CachedFont> Get(const platform::FontPtr& Font);
  void Clear() { fonts_.clear(); }

 private:
  std::unordered_map<const platform::Font*, std::shared_ptr<const CachedFont>> fonts_;
};

}  // namespace norlo
