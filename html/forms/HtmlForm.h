#pragma once
// A form element (or the implicit form of controls outside any form): its
// method, action, target and encoding, and the controls that belong to it, in
// document order. It resets and submits them together and saves and restores
// their values for the viewer's history.

#include <memory>
#include <string>
#include <vector>

#include "platform/ViewerSurface.h"

namespace norlo {

class TAttributeList;
class TFormControlObj;
class TRadioButtonFormControlObj;
class TSectionList;

class ThtmlForm {
 public:
  // L may be nullptr (the implicit form).
  ThtmlForm(TSectionList& Root, const TAttributeList* L);
  ~ThtmlForm();
  ThtmlForm(const ThtmlForm&) = delete;
  ThtmlForm& operator=(const ThtmlForm&) = delete;

  // The form takes the control over; answers it.
  TFormControlObj* InsertControl(std::unique_ptr<TFormControlObj> Control);
  void ResetControls();
  // Hands the form's values (and the pressed button's, when not empty) to the
  // viewer, when it takes submissions.
  void SubmitTheForm(const std::u16string& ButtonSubmission);
  // The current values of all controls, disabled ones too, without a button.
  std::vector<std::u16string> GetFormSubmission() const;
  void SetFormData(const std::vector<std::u16string>& SL);
  void SetSizes();

  // Enter in an edit box submits the form; true when the key was taken.
  bool ControlKeyPress(TFormControlObj& Sender, char16_t Key);
  // Arrows on a radio button move through its group; true when taken.
  bool ArrowKeyDown(TFormControlObj& Sender, platform::ViewerKey Key);
  // The radio buttons of the form in Radio's group (same name, ignoring case).
  std::vector<TRadioButtonFormControlObj*> RadioGroupOf(
      const TRadioButtonFormControlObj& Radio) const;

  TSectionList& MasterList;
  std::u16string Method = u"Get";
  std::u16string Action, Target, EncType;
  std::vector<std::unique_ptr<TFormControlObj>> ControlList;
  int NonHiddenCount = 0;

 private:
  // The strings of every control (Disabled ones only when WithDisabled).
  void CollectSubmissions(std::vector<std::u16string>& Out, bool WithDisabled) const;
};

}  // namespace norlo
