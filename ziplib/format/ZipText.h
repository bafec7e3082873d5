// Text conversions the zip format needs: names and comments arrive as raw
// bytes in UTF-8 or in the OEM or ANSI code page; paths and replies cross to
// the file system and the library as UTF-8 and UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norlo::zip {

inline constexpr int kAnsiCodePage = 1252;
inline constexpr int kOemCodePage = 437;
inline constexpr int kUtf8CodePage = 65001;

// Strict UTF-8 (no overlong forms, surrogates or values past U+10FFFF);
// nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes);

// Bytes in a code page: 0 and 1252 the ANSI page, 437 the OEM page, 65001
// UTF-8 (nothing when invalid); any other page is read as the ANSI page.
std::optional<std::u16string> FromCodePage(std::string_view bytes, int codePage);

// A zero-terminated text passed in a library record: UTF-16 when `wide`,
// else UTF-8 falling back to the ANSI page. At most `maxUnits` units are
// read, so a missing terminator cannot run off into memory.
std::u16string RecordText(const void* text, bool wide, size_t maxUnits = 32768);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace norlo::zip
