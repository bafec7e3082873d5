#pragma once
// input type=checkbox: sends its value (or "on") while it is checked.

#include "html/forms/FormControlObj.h"

namespace norlo {

class TCheckBoxFormControlObj : public TFormControlObj {
 public:
  TCheckBoxFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                          TProperties& Prop);

  void ResetToValue() override;
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetDataInit() override;
  void SetHeightWidth() override {}
  void RememberEntryValue() override;
  void ReportChange() override;
  int PlaceShift() const override { return 1; }
  void Place(platform::Canvas& Canvas, int X, int Top) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  bool WasChecked = false;
  bool IsChecked = false;

 protected:
  bool ControlKeyDown(platform::ViewerKey Key, platform::ShiftState Shift) override;
};

// The dotted focus outline beside a focused box or radio button, when the viewer shows them.
void DrawControlFocus(TFormControlObj& Control, platform::Canvas& Canvas, int X, int Top);

}  // namespace norlo
