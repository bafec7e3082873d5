#pragma once

#include <string>

namespace norlo {

class ViewerPageView;

// Highlights the words a search hit matched in the page just opened for it,
// with the viewer's find. The viewer has no find yet (it comes with the
// selection work, as FindEx), so for now a hit opens at its heading or
// anchor and nothing is highlighted: this returns false. Once the viewer can
// find, this selects the first occurrence of the words after the place the
// page opened at and returns whether it found them.
bool HighlightSearchMatch(ViewerPageView& viewer, const std::u16string& words);

}  // namespace norlo
