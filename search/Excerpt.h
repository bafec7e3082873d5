#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/SearchHit.h"

namespace norlo::search {

// A folded word the excerpt marks: the word itself, or (Prefix) every word
// that starts with it.
struct MarkedTerm {
  std::string Folded;
  bool Prefix = false;
};

struct Excerpt {
  std::u16string Text;
  std::vector<TextMark> Marks;
};

// About one line of the page text from a little before byte offset At (up
// to Lead bytes, 0 to start at At): cut at blanks, with "…" where text was
// left out, and every word that matches one of the terms marked.
Excerpt MakeExcerpt(std::string_view PageText, std::size_t At, const std::vector<MarkedTerm>& Terms,
                    std::size_t Lead = 60);

// The UTF-16 form of UTF-8 text, for the edges of the search.
std::u16string ToUtf16(std::string_view Utf8);

}  // namespace norlo::search
