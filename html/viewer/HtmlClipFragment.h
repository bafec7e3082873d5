#pragma once
// The HTML a copy puts on the clipboard next to the text: the page source up to the
// end of the selection, the selected part between the StartFragment and EndFragment
// comments, without the page's meta elements and doctype, with a style for the
// viewer's default font and a doctype line of its own.

#include <string>
#include <string_view>

namespace norlo {

struct HtmlClipSelection {
  int StartSource = -1;  // source index of the first selected character, -1 unknown
  int EndSource = -1;    // source index of the first character after it, -1: to the end
};

// Source is the text the page was read from. The fragment never starts or ends inside
// a tag or a character reference, and its start never lies after its end.
std::u16string BuildHtmlClipFragment(std::u16string_view Source, HtmlClipSelection Selection,
                                     std::u16string_view DefFontName, int DefFontSize);

}  // namespace norlo
