#pragma once

#include <optional>
#include <string_view>

namespace norlo {

// Font character sets the charset table can give beyond the platform's own
// numbers: 31 stands for ISO 8859-2 and 30 for EUC-JP text.
inline constexpr int CharsetMarkerLatin2 = 31;
inline constexpr int CharsetMarkerEucJp = 30;
// The Shift_JIS character set that EUC-JP text is converted to.
inline constexpr int ShiftJisCharset = 128;

// The character set named in a charset name or a content-type text: the
// first table entry whose fragment occurs anywhere in the lower-cased text
// ("text/html; charset=windows-1251" finds "1251"). Markers are returned as
// they are; nothing when no fragment occurs.
std::optional<int> FindCharsetName(std::u16string_view Text);

}  // namespace norlo
