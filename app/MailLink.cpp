/*
 * Rebuilds a mailto: link from its address and those query fields whose names are on a fixed list.
 * Decoding and lower-casing serve the comparison alone, so kept fields are copied exactly as
 * written.
 */
#include "app/MailLink.h"

#include "html/urls/UrlHelpers.h"
#include "platform/AsciiCase.h"

#include <array>
#include <string_view>

namespace norlo {

namespace {

constexpr std::u16string_view Scheme = u"mailto:";
constexpr std::array<std::u16string_view, 4> KeptFields = {u"subject", u"body", u"cc", u"bcc"};

bool IsKeptField(std::u16string_view field) {
  // Escapes are read until none is left, so "%2561ttach" reads as "attach".
  const std::u16string name =
      platform::AsciiLowerCase(DecodePercentEscapes(field.substr(0, field.find(u'='))));
  for (std::u16string_view kept : KeptFields)
    if (name == kept) return true;
  return false;
}

}  // namespace

std::u16string SafeMailLink(const std::u16string& url) {
  if (url.size() < Scheme.size() ||
      platform::AsciiLowerCase(std::u16string_view(url).substr(0, Scheme.size())) != Scheme)
    return url;
  // Cutting at "#" first keeps a "?" inside the fragment from starting a query.
  const std::u16string_view link = std::u16string_view(url).substr(0, url.find(u'#'));
  const std::size_t question = link.find(u'?');
  std::u16string safe(link.substr(0, question));
  if (question == std::u16string_view::npos) return safe;
  // Changes to "&" only after a field is kept: "mailto:a?x=1&cc=b&body=c" becomes
  // "mailto:a?cc=b&body=c".
  char16_t separator = u'?';
  std::u16string_view query = link.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find(u'&');
    const std::u16string_view field = query.substr(0, amp);
    if (!field.empty() && IsKeptField(field)) {
      safe += separator;
      safe += field;
      separator = u'&';
    }
    // Without this exit, npos + 1 would wrap to 0 and the last field would repeat forever.
    if (amp == std::u16string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return safe;
}

}  // namespace norlo
