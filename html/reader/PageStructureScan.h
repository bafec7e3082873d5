#pragma once
// A quick pass over a page's text that finds its element tree as a browser
// would build it for ordinary pages: start and end tags, void elements,
// the end tags HTML leaves out (p, li, dt, dd, option, table rows and
// cells), raw text elements and comments. Nothing is decoded and no
// attribute is read; it tells the selectors what comes after an element.

#include <cstddef>
#include <string_view>

#include "html/styles/PageStructure.h"

namespace norlo {

// Past MaxElements start tags the rest of the page is not looked at: its
// elements have no facts, and what counts siblings stops there.
PageStructure ScanPageStructure(std::u16string_view Text, std::size_t MaxElements);

}  // namespace norlo
