#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norlo::platform {

// The classic face names that pages and default styles use, mapped to the faces
// installed with the application's font packages:
//   "Times New Roman", "serif"                 -> "Liberation Serif"
//   "Arial", "Helvetica", "sans-serif",
//   "MS Sans Serif", "Arial Unicode MS"        -> "Liberation Sans"
//   "Courier New", "Courier", "monospace"      -> "Liberation Mono"
//   "cursive", "fantasy"                       -> "DejaVu Serif"
// Names match without regard to ASCII case and surrounding blanks. The face the
// fonts fall back to when nothing matches is kDefaultFace.

inline constexpr char16_t kDefaultFace[] = u"Liberation Serif";

struct FontAlias {
  std::u16string_view name;
  std::u16string_view face;
};

// The face for an alias, or nullopt when the name is not an alias.
std::optional<std::u16string> ResolveFontAlias(std::u16string_view family);

// The whole table, in a fixed order.
const std::vector<FontAlias>& FontAliasTable();

// The entry of `names` equal to `name` without regard to ASCII case, or nullopt.
std::optional<std::u16string> FindFamilyName(const std::vector<std::u16string>& names,
                                             std::u16string_view name);

// Installed faces plus every alias whose face is among them: what a backend reports as
// its installed families, so that "Arial" counts as installed when its face is.
std::vector<std::u16string> WithInstalledAliases(std::vector<std::u16string> faces);

// The installed face a family name stands for: the alias resolved, then looked up
// among `faces` (giving the installed spelling); kDefaultFace when it is not installed.
std::u16string ChooseFace(const std::vector<std::u16string>& faces, std::u16string_view family);

}  // namespace norlo::platform
