#include "platform/FontAliases.h"

#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"

namespace norlo::platform {

const std::vector<FontAlias>& FontAliasTable() {
  static const std::vector<FontAlias> table = {
      {u"Times New Roman", u"Liberation Serif"}, {u"serif", u"Liberation Serif"},
      {u"Arial", u"Liberation Sans"},            {u"Helvetica", u"Liberation Sans"},
      {u"sans-serif", u"Liberation Sans"},       {u"MS Sans Serif", u"Liberation Sans"},
      {u"Arial Unicode MS", u"Liberation Sans"}, {u"Courier New", u"Liberation Mono"},
      {u"Courier", u"Liberation Mono"},          {u"monospace", u"Liberation Mono"},
      {u"cursive", u"DejaVu Serif"},             {u"fantasy", u"DejaVu Serif"},
  };
  return table;
}

std::optional<std::u16string> ResolveFontAlias(std::u16string_view family) {
  while (!family.empty() && IsAsciiSpace(family.front())) family.remove_prefix(1);
  while (!family.empty() && IsAsciiSpace(family.back())) family.remove_suffix(1);
  for (const FontAlias& alias : FontAliasTable()) {
    if (AsciiEqualsIgnoreCase(alias.name, family)) return std::u16string(alias.face);
  }
  return std::nullopt;
}

}  // namespace norlo::platform
