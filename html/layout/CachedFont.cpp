#include "html/layout/CachedFont.h"

namespace norlo {

std::int32_t CachedFont::Learn(char32_t codePoint) const {
  std::unique_ptr<Page>& page = pages_[codePoint >> 8];
  if (!page) {
    page = std::make_unique<Page>();
    page->fill(kUnknown);
  }
  // Only the characters a page really uses are asked for: a platform advance may cost
  // a shaping pass, and a text uses a few dozen of a block's 256 characters.
  int32_t& advance = (*page)[codePoint & 0xFF];
  if (advance == kUnknown) advance = inner_->Advance64(codePoint);
  return advance;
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
