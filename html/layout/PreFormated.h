#pragma once
// Preformatted text: every space kept, one source line per section; long
// lines widen the page instead of wrapping, unless white-space is pre-wrap
// or pre-line, when they wrap at their spaces.

#include "html/layout/Section.h"

namespace norlo {

class TPreFormated : public TSection {
 public:
  TPreFormated(TSectionList* AMasterList, const TAttributeList* L, TProperties& Prop,
               const TUrlTarget* AnURL, TCellBasic* ACell, bool FirstItem);

  void ProcessText(int TagIndex) override;
  void MinMaxWidth(int& Min, int& Max) override;
  int DrawLogic(int X, int Y, int XRef, int YRef, int AWidth, int AHeight, int BlHt,
                TIndentManager& IMgr, int& MaxWidth, int& Curs) override;
  std::string_view ClassName() const override { return "TPreFormated"; }
};

}  // namespace norlo
