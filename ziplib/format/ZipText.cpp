/*
 * Converts between raw bytes and UTF-16 through the platform's code page functions; the decoders
 * return an empty optional when the bytes cannot be decoded.
 */
#include "ziplib/format/ZipText.h"

#include "platform/CodePages.h"

namespace norlo::zip {

namespace pf = norlo::platform;

std::optional<std::u16string> Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  if (!pf::DecodeUtf8Strict(bytes, out)) return std::nullopt;
  return out;
}

std::optional<std::u16string> FromCodePage(std::string_view bytes, int codePage) {
  if (codePage == kUtf8CodePage) return Utf8ToUtf16(bytes);
  // Names are single-byte text unless they say otherwise; a page we do not
  // know, or a two-byte page, is read as the ANSI page.
  if (codePage == pf::kCodePageUtf16LE || codePage == pf::kCodePageUtf16BE ||
      !pf::IsCodePageSupported(codePage))
    codePage = kAnsiCodePage;
  std::u16string out;
  if (!pf::DecodeCodePage(codePage, bytes, out)) return std::nullopt;
  return out;
}

// Null gives an empty string. Narrow text is tried as strict UTF-8 first because accented ANSI
// text rarely passes that test: a lone byte E9 fails it and is then read as é in page 1252.
std::u16string RecordText(const void* text, bool wide, size_t maxUnits) {
  if (text == nullptr) return {};
  if (wide) {
    const auto* p = static_cast<const char16_t*>(text);
    size_t n = 0;
    while (n < maxUnits && p[n] != 0) ++n;
    return std::u16string(p, n);
  }
  const auto* p = static_cast<const char*>(text);
  // Here maxUnits counts bytes, not UTF-16 units, and is tested before the byte is read.
  size_t n = 0;
  while (n < maxUnits && p[n] != 0) ++n;
  const std::string_view bytes(p, n);
  if (auto decoded = Utf8ToUtf16(bytes)) return *decoded;
  return FromCodePage(bytes, kAnsiCodePage).value_or(std::u16string());
}

std::string Utf16ToUtf8(std::u16string_view text) {
  return pf::EncodeUtf8(text);
}

}  // namespace norlo::zip
