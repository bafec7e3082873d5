#pragma once
// input of type text, password, file or any unknown type: a one-line edit box.
// Enter in it submits its form.

#include "html/forms/FormControlObj.h"

namespace norlo {

class TEditFormControlObj : public TFormControlObj {
 public:
  // Typ: the lower-cased TYPE attribute.
  TEditFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                      const std::u16string& Typ, TProperties& Prop);

  void ProcessProperties(TProperties& Prop) override;
  void ResetToValue() override;
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetHeightWidth() override;
  void RememberEntryValue() override;
  void ReportChange() override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  std::u16string EnterContents;
  int tmAveCharWidth = 0;
  int EditSize = 15;
  bool Password = false;

 protected:
  bool ControlKeyPress(char16_t Key) override;
};

}  // namespace norlo
