#pragma once
// Where a style sheet or picture that a page names lies inside the place the page came
// from (an archive, or a folder of files): a path under that place's root, or nothing
// when the name leads out of it.

#include <string>
#include <string_view>

namespace norlo {

// The path under the root that `Name`, as the page at `Page` (itself a path under the
// root) writes it, stands for: a query or fragment dropped, %XX escapes decoded (as
// UTF-8), "\" read as "/", taken against the page's own folder, repeated "/" and "."
// steps dropped and ".." steps resolved; a leading "/" starts at the root. Empty when
// the name is empty, carries a scheme (a web address, a file: URL), or climbs above
// the root.
std::u16string ResolveResourceName(std::u16string_view Page, std::u16string_view Name);

}  // namespace norlo
