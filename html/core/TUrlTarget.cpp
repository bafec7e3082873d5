#include "html/core/TUrlTarget.h"

#include <climits>

#include "html/core/TAttributeList.h"

namespace norlo {

int TUrlTarget::NextLinkNumber() {
  static int Counter = 0;
  // Wrapping past the largest number starts again at 1 rather than
  // overflowing; two billion links in one run cannot collide in practice.
  Counter = Counter == INT_MAX ? 1 : Counter + 1;
  return Counter;
}

void TUrlTarget::Assign(const std::u16string& AnUrl, const std::u16string& ATarget,
                        const TAttributeList& L, int AStart) {
  URL = AnUrl;
  Target = ATarget;
  ID = NextLinkNumber();
  utText.Start = AStart;
  Attr = L.AsText();
}

void TUrlTarget::Clear() {
  URL.clear();
  Target.clear();
  Attr.clear();
  ID = 0;
  TabIndex = 0;
  utText = TutText();
}

}  // namespace norlo
