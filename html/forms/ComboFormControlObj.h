#pragma once
// Any other select: a drop-down list of the select's options.

#include "html/forms/ListBoxFormControlObj.h"

namespace norlo {

class TComboFormControlObj : public TListBoxFormControlObj {
 public:
  TComboFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                       TProperties& Prop);

  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetHeightWidth() override;
  void RememberEntryValue() override;
  void ReportChange() override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  int EnterIndex = -1;
};

}  // namespace norlo
