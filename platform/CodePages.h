#pragma once

#include <string>
#include <string_view>

namespace norlo::platform {

// Conversions between the byte encodings that pages, archives and files use and the
// engine's UTF-16 text. The ANSI code page is Windows-1252 and the OEM code page is 437
// on every machine, from tables of our own.

inline constexpr int kCodePageAnsiAlias = 0;  // "the system's ANSI page": 1252
inline constexpr int kCodePageOemAlias = 1;   // "the system's OEM page": 437
inline constexpr int kCodePageOem = 437;
inline constexpr int kCodePageAnsi = 1252;
inline constexpr int kCodePageUtf16LE = 1200;
inline constexpr int kCodePageUtf16BE = 1201;
inline constexpr int kCodePageLatin1 = 28591;
inline constexpr int kCodePageUtf8 = 65001;

// True for the pages DecodeCodePage understands: 0, 1, 437, 1200, 1201, 1252, 28591, 65001.
bool IsCodePageSupported(int codePage);

// Strict UTF-8: false (and out cleared) on any malformed input: a stray continuation
// byte, a truncated sequence, an overlong form, an encoded surrogate or a value above
// U+10FFFF. Code points above U+FFFF become surrogate pairs.
bool DecodeUtf8Strict(std::string_view bytes, std::u16string& out);

// Tolerant UTF-8: every maximal malformed subsequence becomes one U+FFFD.
std::u16string DecodeUtf8Lenient(std::string_view bytes);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// UTF-16 bytes in the given byte order; an odd last byte is dropped. Unpaired surrogates
// are kept as they are (they are valid 16-bit units for the engine).
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian);

// One byte per character through the page's table (1252, 437 or 28591, and the aliases
// 0 and 1). Every byte maps to a character; bytes that 1252 leaves undefined map to the
// control character with the same number.
char16_t SingleByteToUnicode(int codePage, unsigned char byte);

// Bytes in the given page to UTF-16. False (out cleared) for a page that is not
// supported or for malformed strict UTF-8.
bool DecodeCodePage(int codePage, std::string_view bytes, std::u16string& out);

// UTF-16 to the given page. Characters the page cannot hold become `replacement`;
// false (out cleared) for a page that is not supported. UTF-16 pages write no BOM.
bool EncodeCodePage(int codePage, std::u16string_view text, std::string& out,
                    char replacement = '?');

// Surrogate helpers shared by everything that walks UTF-16 text.
constexpr bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// The code point at text[index] and the number of units it takes (2 for a valid pair,
// else 1; an unpaired surrogate is returned as itself). index must be < text.size().
char32_t CodePointAt(std::u16string_view text, std::size_t index, std::size_t* units = nullptr);

// Appends a code point as one or two UTF-16 units (invalid values become U+FFFD).
// Inline: the lexer appends every character of a page through it.
inline void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp > 0x10FFFF) cp = 0xFFFD;
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

}  // namespace norlo::platform
