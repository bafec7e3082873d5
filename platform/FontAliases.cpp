/*
 * Maps requested font family names to installed faces through one fixed alias table. ChooseFace
 * resolves the alias, then searches the installed list; WithInstalledAliases works the other way,
 * adding alias names whose face is present. Both compare through FindFamilyName, which ignores
 * ASCII case but does not trim blanks.
 */
#include "platform/FontAliases.h"

#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"

namespace norlo::platform {

const std::vector<FontAlias>& FontAliasTable() {
  // Built on the first call; the entries view string literals, so they stay valid for the whole
  // run.
  static const std::vector<FontAlias> table = {
      {u"Times New Roman", u"Liberation Serif"},
      {u"serif", u"Liberation Serif"},
      {u"Arial", u"Liberation Sans"},
      {u"Helvetica", u"Liberation Sans"},
      {u"sans-serif", u"Liberation Sans"},
      {u"MS Sans Serif", u"Liberation Sans"},
      {u"Arial Unicode MS", u"Liberation Sans"},
      {u"Courier New", u"Liberation Mono"},
      {u"Courier", u"Liberation Mono"},
      {u"monospace", u"Liberation Mono"},
      {u"cursive", u"DejaVu Serif"},
      {u"fantasy", u"DejaVu Serif"},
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

std::optional<std::u16string> FindFamilyName(const std::vector<std::u16string>& names,
                                             std::u16string_view name) {
  for (const std::u16string& known : names) {
    if (AsciiEqualsIgnoreCase(known, name)) return known;
  }
  return std::nullopt;
}

std::vector<std::u16string> WithInstalledAliases(std::vector<std::u16string> faces) {
  // Faces are looked up in this copy because `faces` grows in the loop; duplicates are checked
  // against the growing list.
  const std::vector<std::u16string> installed = faces;
  for (const FontAlias& alias : FontAliasTable()) {
    if (FindFamilyName(installed, alias.face) && !FindFamilyName(faces, alias.name)) {
      faces.emplace_back(alias.name);
    }
  }
  return faces;
}

std::u16string ChooseFace(const std::vector<std::u16string>& faces, std::u16string_view family) {
  // The alias wins even over an installed face of the same name: "Arial" becomes "Liberation Sans"
  // before `faces` is searched.
  const std::u16string wanted = ResolveFontAlias(family).value_or(std::u16string(family));
  // The fallback is returned without checking that `faces` holds it.
  return FindFamilyName(faces, wanted).value_or(std::u16string(kDefaultFace));
}

}  // namespace norlo::platform
