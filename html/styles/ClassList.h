#pragma once
// An element's classes as the style system keeps them: sorted, joined by "."
// ("a.b.c").

#include <string_view>

namespace norlo {

// Calls Visit for every class of a dotted class list ("a.b" gives "a" and "b")
// while it returns true; false when it stopped.
template <typename Visitor>
bool EveryClass(std::u16string_view Classes, Visitor Visit) {
  std::size_t Start = 0;
  for (;;) {
    const auto Dot = Classes.find(u'.', Start);
    const auto End = Dot == std::u16string_view::npos ? Classes.size() : Dot;
    if (!Visit(Classes.substr(Start, End - Start))) return false;
    if (Dot == std::u16string_view::npos) return true;
    Start = Dot + 1;
  }
}

inline bool ClassListContains(std::u16string_view Classes, std::u16string_view One) {
  return !EveryClass(Classes, [One](std::u16string_view Own) { return Own != One; });
}

}  // namespace norlo
