#pragma once

#include <string>

#include "html/core/TutText.h"

namespace norlo {

class TAttributeList;

// One link: where it goes, its number (shared by every piece of the link's
// text and unique in the process) and where its text lies in the source.
class TUrlTarget {
 public:
  std::u16string URL;
  std::u16string Target;
  int ID = 0;
  std::u16string Attr;  // the link element's attributes, "NAME=value" per line
  TutText utText;
  int TabIndex = 0;

  // Stores URL and target, takes the next link number and records the start
  // of the link text and the element's attributes.
  void Assign(const std::u16string& AnUrl, const std::u16string& ATarget, const TAttributeList& L,
              int AStart);
  void Copy(const TUrlTarget& UT) { *this = UT; }
  void Clear();

  // Sets the end of the link text here and on every run at the end of List
  // that belongs to the same link. TargetOf gives a run's target (or nullptr).
  template <class RunList, class TargetOfRun>
  void SetLast(RunList& List, int ALast, TargetOfRun TargetOf) {
    utText.Last = ALast;
    for (auto It = List.rbegin(); It != List.rend(); ++It) {
      TUrlTarget* Run = TargetOf(*It);
      if (!Run || Run->ID != ID) break;
      Run->utText.Last = ALast;
    }
  }

  // The next number of the process-wide link counter. It only counts up, so
  // numbers are never reused; the first link gets 1, leaving 0 to a cleared
  // target.
  static int NextLinkNumber();
};

}  // namespace norlo
