#include "html/forms/CheckBoxFormControlObj.h"

#include "html/core/TAttributeList.h"
#include "html/forms/ControlLook.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "platform/AsciiCase.h"
#include "platform/Canvas.h"

namespace norlo {

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList& Root, ThtmlForm& Form,
                                                 const TAttributeList& L, TProperties& Prop)
    : TFormControlObj(Root, Form, L) {
  if (Value.empty()) Value = u"on";
  FormAlign = ABaseline;
  IsChecked = L.Find(CheckedSy) != nullptr;
  MakeControl(platform::FormControlKind::CheckBox);
  TakeFont(Prop);
  FControlWidth = FControlHeight = 13;
  FControl->SetChecked(IsChecked);
}

void TCheckBoxFormControlObj::ResetToValue() {
  FControl->SetChecked(IsChecked);
}

bool TCheckBoxFormControlObj::GetSubmission(int Index, std::u16string& S) {
  // A checkbox has at most one pair to send, at index 0, and none while unchecked.
  if (Index != 0 || !FControl->Checked()) return false;
  S = forms::SubmissionPair(FName, Value);
  return true;
}

void TCheckBoxFormControlObj::SetDataInit() {
  FControl->SetChecked(false);
}

void TCheckBoxFormControlObj::SetData(int, const std::u16string& V) {
  if (platform::AsciiEqualsIgnoreCase(V, Value)) FControl->SetChecked(true);
}

void TCheckBoxFormControlObj::RememberEntryValue() {
  WasChecked = FControl->Checked();
}

void TCheckBoxFormControlObj::ReportChange() {
  // Compares with the state at entry, so toggling twice in between reports nothing.
  if (FControl->Checked() != WasChecked) Notify(FormControlEventKind::Change, OnChangeMessage);
}

bool TCheckBoxFormControlObj::ControlKeyDown(platform::ViewerKey Key, platform::ShiftState) {
  return MyForm.ArrowKeyDown(*this, Key);
}

void TCheckBoxFormControlObj::Place(platform::Canvas& Canvas, int X, int Top) {
  TFormControlObj::Place(Canvas, X, Top);
  // Drawn after the base class has placed the control, so the outline is painted last.
  DrawControlFocus(*this, Canvas, X, Top);
}

void TCheckBoxFormControlObj::Draw(platform::Canvas& Canvas, const platform::Rect& Box) const {
  forms::DrawCheckBox(Canvas, Box, FControl->Checked());
}

void DrawControlFocus(TFormControlObj& Control, platform::Canvas& Canvas, int X, int Top) {
  if (!Control.Active || !Control.MasterList.Host || !Control.MasterList.Host->ShowFocusRect())
    return;
  Canvas.DrawFocusRect(platform::Rect::FromSize(X - 2, Top - 2, Control.ControlWidth() + 4,
                                                Control.ControlHeight() + 4));
}

}  // namespace norlo
