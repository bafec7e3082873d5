#pragma once
// Finds the style elements that stand further on in a page. Browsers apply a
// sheet to the whole document wherever its element stands, so the builder
// reads the sheets of the body as the body begins, before the elements they
// style.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norlo {

struct StyleElementText {
  std::size_t TagAt = 0;                // the "<" of the start tag
  std::size_t BodyAt = 0;               // the first character after the start tag
  std::size_t BodyEnd = 0;              // the "<" of the end tag, or the end of the text
  std::optional<std::u16string> Media;  // the value of its media attribute, if any
};

// The style elements from From on, in document order, at most MaxCount. What
// comments and the raw text of script, textarea, xmp and title hold is passed
// over; plaintext ends the search. One pass over the text.
std::vector<StyleElementText> FindStyleElements(std::u16string_view Doc, std::size_t From,
                                                std::size_t MaxCount);

}  // namespace norlo
