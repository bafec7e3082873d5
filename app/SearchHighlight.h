#pragma once

#include <string>

namespace norlo {

class TPageViewer;

// Selects, with the viewer's find, the first occurrence of the words a search
// hit matched at or after the hit's anchor (the top of the view when it has
// none, or the page has no such anchor), scrolled into view. The anchor is
// taken rather than the view, which stops short of an anchor near the end. When the words are not
// found there (the page's own text and the index's copy of it can differ in spacing), the first of
// the words is looked for, then the page is searched from its top. False when the page does not
// hold them at all; nothing is selected then.
bool HighlightSearchMatch(TPageViewer& viewer, const std::u16string& words,
                          const std::u16string& anchor);

}  // namespace norlo
