#pragma once
// The HTML a copy puts on the clipboard next to the text: the selected part of the page
// source alone, as browsers offer it. The elements the selection starts inside (a list
// item, a table cell, a `code`) are opened again before it and every element still
// open at its end is closed after it, so the fragment stands on its own; each start tag
// carries the styles its text was drawn with, since the page's style sheets stay
// behind. The page's meta elements and doctype never come along.

#include <functional>

#include <string>
#include <string_view>
#include "platform/Color.h"
#include "platform/Font.h"

namespace norlo {

struct HtmlClipSelection {
  int StartSource = -1;  // source index of the first selected character, -1 unknown
  int EndSource = -1;    // source index of the first character after it, -1: to the end
};

// The styles of the text that directly follows the start tag of an Element (lower
// case): the tag ends just before source index AfterTag and the next tag starts at
// NextTag. CSS declarations ("font-weight: bold; color: #5a1e00"), empty when that
// text has none to give.
using HtmlClipStyles =
    std::function<std::u16string(std::u16string_view Element, int AfterTag, int NextTag)>;

// Source is the text the page was read from. The fragment never starts or ends inside
// a tag or a character reference, and its start never lies after its end.
std::u16string BuildHtmlClipFragment(std::u16string_view Source, HtmlClipSelection Selection,
                                     const HtmlClipStyles& StylesAfter);

// The declarations that give the text of an Element this font and these colours wherever
// it is pasted: family, size, colour, the background when there is one, and the weight,
// slant and decoration where they differ from what the element has by itself.
std::u16string CssDeclarationsFor(std::u16string_view Element,
                                  const platform::FontDescription& Font, platform::Color Text,
                                  platform::Color Background);

}  // namespace norlo
