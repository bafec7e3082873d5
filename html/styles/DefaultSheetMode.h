#pragma once
// Which default sheet a page starts from: pages without a modern doctype keep
// the viewer's own classic defaults; pages in standards mode get the spacing,
// heading sizes and indents that every current browser gives them.

#include <cstdint>

namespace norlo {

enum class DefaultSheetMode : uint8_t { Classic, Standards };

// The page margin every current browser gives a standards-mode page; the
// viewer's margin settings are the classic pages' own.
inline constexpr int StandardsPageMargin = 8;

}  // namespace norlo
