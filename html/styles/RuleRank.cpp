/*
 * Counts ids, classes and types in one pass over the space-separated parts of a selector key.
 */
#include "html/styles/RuleRank.h"

namespace norlo {

Specificity SpecificityOfKey(std::u16string_view Key) {
  if (Key.starts_with(u"::")) return {};
  unsigned Ids = 0, Classes = 0, Types = 0;
  bool FirstAncestor = false;
  std::size_t Pos = 0;
  while (Pos < Key.size()) {
    std::size_t End = Key.find(u' ', Pos);
    if (End == std::u16string_view::npos) End = Key.size();
    std::u16string_view Part = Key.substr(Pos, End - Pos);
    // The first ancestor part starts with the ancestor count and the sequence number.
    if (FirstAncestor)
      while (!Part.empty() && Part.front() >= u'0' && Part.front() <= u'9') Part.remove_prefix(1);
    // True only for the second part, so "li 213ul> div " loses the digits 213 there and counts
    // three types.
    FirstAncestor = Pos == 0;
    if (!Part.empty() && Part.front() != u'.' && Part.front() != u'#' && Part.front() != u':' &&
        Part.front() != u'*' && Part.front() != u'>' && Part.front() != u'+' &&
        Part.front() != u'~')
      ++Types;
    // "p.a#x:hover" gives one id, two classes (".a" and ":hover") and one type.
    for (const char16_t C : Part) {
      if (C == u'#') ++Ids;
      if (C == u'.' || C == u':') ++Classes;
    }
    Pos = End + 1;
  }
  return Specificity::Of(Ids, Classes, Types);
}

}  // namespace norlo
