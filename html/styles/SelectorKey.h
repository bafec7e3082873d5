#pragma once

#include <functional>
#include <string>

namespace norlo {

// Turns one selector (lower case, trimmed, "*" already a blank) into the key
// under which the style list stores and finds its rules: a simple selector
// made canonical ("p.a.b#x:hover"), or a contextual key: the subject, a blank,
// the ancestor count glued to a fresh sequence number, then each ancestor
// from the nearest to the farthest followed by a blank, a child requirement
// marked by ">" after its ancestor ("div ul > li" gives "li 2NNul> div ").
// NeedsOrdering asks for the components of each part to be put in their
// canonical order (tag, classes sorted, id, pseudo class).
std::u16string BuildSelectorKey(std::u16string Text, bool NeedsOrdering,
                                const std::function<std::u16string()>& NextSeqNo);

}  // namespace norlo
