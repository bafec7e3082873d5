/*
 * Runs one button of a radio group, whose members are found through MyForm.RadioGroupOf. IsChecked
 * is the state the page starts with and a reset returns to, while FControl holds the present
 * state. A click or a restored value unchecks the rest of the group through UncheckOthers, which
 * also moves the tab stop to this button. WasChecked is the state that ReportChange compares with.
 */
#include "html/forms/RadioButtonFormControlObj.h"

#include "html/core/TAttributeList.h"
#include "html/forms/CheckBoxFormControlObj.h"
#include "html/forms/ControlLook.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/CellBasic.h"
#include "html/layout/SectionList.h"
#include "platform/AsciiCase.h"
#include "platform/Platform.h"

namespace norlo {

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                                       const TAttributeList& L, TProperties& Prop,
                                                       TCellBasic* Cell)
    : TFormControlObj(Root, Form, L), MyCell(Cell) {
  FormAlign = ABaseline;
  IsChecked = L.Find(CheckedSy) != nullptr;
  MakeControl(platform::FormControlKind::RadioButton);
  TakeFont(Prop);
  const platform::Platform* Backend = platform::TryCurrent();
  const int Ppi = Backend ? Backend->Settings().ScreenPixelsPerInch() : 96;
  // At 96 pixels per inch, also assumed when there is no platform, the button is 13 by 14; at 120
  // it is 16 by 16.
  FControlWidth = Ppi < 101 ? 13 : 16;
  FControlHeight = Ppi < 101 ? 14 : 16;
  // The group as the page gives it: a checked button unchecks the ones before it,
  // so that the last checked one wins; an unchecked one is a tab stop only as the
  // first of its group.
  bool Earlier = false;
  for (TRadioButtonFormControlObj* Other : MyForm.RadioGroupOf(*this)) {
    if (Other == this) continue;
    Earlier = true;
    // An unchecked button only needs to know that the group has another member, so one is enough.
    if (!IsChecked) break;
    Other->IsChecked = false;
    Other->FControl->SetChecked(false);
    Other->FControl->SetTabStop(false);
  }
  FControl->SetTabStop(IsChecked || !Earlier);
  FControl->SetChecked(IsChecked);
}

void TRadioButtonFormControlObj::UncheckOthers(bool Report) {
  for (TRadioButtonFormControlObj* Other : MyForm.RadioGroupOf(*this)) {
    // Buttons already unchecked are passed over, so they report nothing.
    if (Other == this || !Other->FControl->Checked()) continue;
    Other->FControl->SetChecked(false);
    Other->FControl->SetTabStop(false);
    // This has to follow SetChecked(false), since ReportChange compares the control's state with
    // WasChecked.
    if (Report && !Other->OnChangeMessage.empty()) Other->ReportChange();
  }
  FControl->SetTabStop(true);
}

void TRadioButtonFormControlObj::DoRadios() {
  // A button without a name belongs to no group, so its click unchecks nothing else.
  if (FName.empty()) return;
  UncheckOthers(true);
}

void TRadioButtonFormControlObj::ControlClick() {
  // The group is settled first, so that the click is reported with the other buttons already
  // unchecked.
  DoRadios();
  FormControlClick();
}

bool TRadioButtonFormControlObj::ControlKeyDown(platform::ViewerKey Key, platform::ShiftState) {
  return MyForm.ArrowKeyDown(*this, Key);
}

void TRadioButtonFormControlObj::ResetToValue() {
  // Each button can reset by itself, because the constructor leaves IsChecked set on the last
  // checked button of a group only.
  FControl->SetChecked(IsChecked);
}

bool TRadioButtonFormControlObj::GetSubmission(int Index, std::u16string& S) {
  if (Index != 0 || !FControl->Checked()) return false;
  S = forms::SubmissionPair(FName, Value);
  return true;
}

void TRadioButtonFormControlObj::SetData(int, const std::u16string& V) {
  if (!platform::AsciiEqualsIgnoreCase(V, Value)) return;
  FControl->SetChecked(true);
  // A restored choice replaces the one the page starts with.
  if (!FName.empty()) UncheckOthers(false);
}

void TRadioButtonFormControlObj::RememberEntryValue() {
  WasChecked = FControl->Checked();
}

void TRadioButtonFormControlObj::ReportChange() {
  if (FControl->Checked() != WasChecked) Notify(FormControlEventKind::Change, OnChangeMessage);
  // Taking over the new state keeps a second call from reporting the same change again.
  WasChecked = FControl->Checked();
}

void TRadioButtonFormControlObj::Place(platform::Canvas& Canvas, int X, int Top) {
  const platform::Color Flow = MyCell ? MyCell->BkColor : platform::kColorNone;
  // The colour is set at each placing and before the base class places the control; a cell without
  // a colour gives way to the page background.
  FControl->SetBackground(Flow != platform::kColorNone ? Flow : MasterList.BackGround);
  TFormControlObj::Place(Canvas, X, Top);
  DrawControlFocus(*this, Canvas, X, Top);
}

void TRadioButtonFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawRadioButton(Canvas, Box, FControl->Checked());
}

}  // namespace norlo
