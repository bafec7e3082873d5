#pragma once
// input type=radio: one of a group of buttons that share a name in their form;
// checking one unchecks the others.

#include "html/forms/FormControlObj.h"

namespace norlo {

class TCellBasic;

class TRadioButtonFormControlObj : public TFormControlObj {
 public:
  TRadioButtonFormControlObj(TSectionList& Root, ThtmlForm& Form, const TAttributeList& L,
                             TProperties& Prop, TCellBasic* Cell);

  void ResetToValue() override;
  bool GetSubmission(int Index, std::u16string& S) override;
  void SetData(int Index, const std::u16string& V) override;
  void SetHeightWidth() override {}
  void RememberEntryValue() override;
  void ReportChange() override;
  int PlaceShift() const override { return 2; }
  void Place(platform::Canvas& Canvas, int X, int Top) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& Box) const override;

  // Every other button of the group goes unchecked and reports its change.
  void DoRadios();

  bool WasChecked = false;
  bool IsChecked = false;
  TCellBasic* MyCell = nullptr;

 protected:
  void ControlClick() override;
  bool ControlKeyDown(platform::ViewerKey Key, platform::ShiftState Shift) override;

 private:
  // Checked without the others of its group (a restore, a reset).
  void UncheckOthers(bool Report);
};

}  // namespace norlo
