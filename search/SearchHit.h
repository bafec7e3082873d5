#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace norlo::search {

// A marked stretch of an excerpt, in UTF-16 units.
struct TextMark {
  std::size_t Begin = 0;
  std::size_t Length = 0;
};

// One result of a query. Text is UTF-16, as the rest of the program keeps it.
struct SearchHit {
  enum class Kind { Title, Heading, Text };

  Kind Found = Kind::Text;
  std::u16string Page;       // the member name
  std::u16string PageTitle;  // the page's title, or its member name when it has none
  std::u16string Heading;    // the heading at or before the hit; empty above the first
  std::u16string Anchor;     // where to scroll: the anchor at or before the hit; empty for the top
  std::u16string Excerpt;    // one line of text around the hit
  std::vector<TextMark> Marks;
  std::u16string MatchedText;  // the matched words as the page writes them
  double Score = 0;

  // The link target that opens the hit: the page, with "#" and the anchor when there is one.
  std::u16string Target() const { return Anchor.empty() ? Page : Page + u"#" + Anchor; }
};

}  // namespace norlo::search
