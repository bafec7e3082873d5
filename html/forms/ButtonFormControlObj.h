#pragma once
// input of type submit, reset or button, and the browse button of a file input.

#include "html/forms/FormControlObj.h"

namespace norlo {

class TEditFormControlObj;

enum WhichType { Submit, ResetB, Button, Browse };

class TButtonFormControlObj : public TFormControlObj {
 public:
  // Typ: the lower-cased TYPE attribute ("file" makes the browse button).
  TButtonFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                        const std::u16string& Typ, TProperties& Prop);

  void SetHeightWidth() override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  WhichType Which = Button;
  TEditFormControlObj* MyEdit = nullptr;

 protected:
  void ControlClick() override;

 private:
  std::u16string Caption() const;
};

}  // namespace norlo
