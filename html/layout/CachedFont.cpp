#include "html/layout/CachedFont.h"

namespace norlo {

int CachedFont::Advance(char32_t codePoint) const {
  if (codePoint > 0xFFFF) return inner_->Advance(codePoint);
  std::unique_ptr<Page>& page = pages_[codePoint >> 8];
  if (!page) {
    page = std::make_unique<Page>();
    const char32_t base = codePoint & ~char32_t{0xFF};
    for (char32_t i = 0; i < 256; ++i) (*page)[i] = inner_->Advance(base + i);
  }
  return (*page)[codePoint & 0xFF];
}

std::shared_ptr<const CachedFont> CachedFontTable::Get(const platform::FontPtr& Font) {
  if (!Font) return nullptr;
  auto it = fonts_.find(Font.get());
  if (it != fonts_.end()) return it->second;
  auto cached = std::make_shared<const CachedFont>(Font);
  fonts_.emplace(Font.get(), cached);
  return cached;
}

}  // namespace norlo
