#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace norlo {

// The first `limit` bytes of a page as text, decoded the way the viewer
// decodes whole pages (byte-order mark, then strict UTF-8, then Windows-1252).
// When the page is longer than `limit`, the cut may split a character: a
// UTF-8 sequence left incomplete at the cut is dropped, so that it neither
// turns into a stray character nor fails the UTF-8 test of a page that is
// valid UTF-8 as a whole (and so gets read as Windows-1252).
std::u16string DecodePageStart(std::span<const std::uint8_t> page, std::size_t limit);

}  // namespace norlo
