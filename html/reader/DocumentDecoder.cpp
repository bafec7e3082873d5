/*
 * Chooses the encoding of a page from its first bytes, or by trial when they hold no mark.
 */
#include "html/reader/DocumentDecoder.h"

#include "platform/CodePages.h"

namespace norlo {

std::u16string DecodeDocumentBytes(std::string_view Bytes) {
  if (Bytes.empty()) return {};
  if (Bytes.starts_with("\xEF\xBB\xBF")) return platform::DecodeUtf8Lenient(Bytes.substr(3));
  if (Bytes.starts_with("\xFF\xFE")) return platform::DecodeUtf16(Bytes.substr(2), false);
  if (Bytes.starts_with("\xFE\xFF")) return platform::DecodeUtf16(Bytes.substr(2), true);
  std::u16string Text;
  // Plain ASCII is valid UTF-8 and ends here.
  if (platform::DecodeUtf8Strict(Bytes, Text) && !Text.empty()) return Text;
  platform::DecodeCodePage(platform::kCodePageAnsi, Bytes, Text);
  return Text;
}

}  // namespace norlo
