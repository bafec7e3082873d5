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

std::string Utf16ToUtf8(std::u16string_view text) { return pf::EncodeUtf8(text); }

}  // namespace norlo::zip
