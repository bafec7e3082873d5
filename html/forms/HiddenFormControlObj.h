#pragma once
// input type=hidden: a name and a value sent with the form, with no window.

#include "html/forms/FormControlObj.h"

namespace norlo {

class THiddenFormControlObj : public TFormControlObj {
 public:
  using TFormControlObj::TFormControlObj;

  bool IsHidden() const override { return true; }
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
};

}  // namespace norlo
