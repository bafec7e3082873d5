#pragma once
// One compound part of a contextual selector key, as the matcher splits it:
// "div.note>" is the tag div, the class note, and a direct parent below it.

#include <string>

namespace norlo {

struct SelectorPart {
  std::u16string Tag, Class, ID, Pseudo;
  bool NeedsDirectParent = false;     // the next part up must be the direct parent
  bool NeedsPreviousSibling = false;  // the next part up must be the sibling just before
  bool NeedsEarlierSibling = false;   // the next part up must be some sibling before
};

}  // namespace norlo
