/*
 * Gathers the values of a form's controls in the order they were inserted and hands them to the
 * host on submit. The same encoded strings are used to save the form and to fill it in again. Each
 * control is asked for its strings by rising index until it answers false, and SetFormData gives
 * them back by name, counting from 0 in the same way. Enter in an edit box and arrows on a radio
 * button are handled here because they act on the form or on a group within it.
 */
#include "html/forms/HtmlForm.h"

#include <algorithm>

#include "html/core/TAttributeList.h"
#include "html/forms/FormControlObj.h"
#include "html/forms/RadioButtonFormControlObj.h"
#include "html/forms/SubmissionEncoding.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"
#include "platform/AsciiCase.h"

namespace norlo {

ThtmlForm::ThtmlForm(TSectionList& Root, const TAttributeList* L) : MasterList(Root) {
  // The implicit form keeps the defaults: method Get, and empty action, target and encoding.
  if (!L) return;
  if (const TAttribute* A = L->Find(MethodSy)) Method = A->Name;
  if (const TAttribute* A = L->Find(ActionSy)) Action = A->Name;
  if (const TAttribute* A = L->Find(TargetSy)) Target = A->Name;
  if (const TAttribute* A = L->Find(EncTypeSy)) EncType = A->Name;
}

ThtmlForm::~ThtmlForm() = default;

TFormControlObj* ThtmlForm::InsertControl(std::unique_ptr<TFormControlObj> Control) {
  // The test must come before the move, which leaves Control empty.
  if (!Control->IsHidden()) ++NonHiddenCount;
  ControlList.push_back(std::move(Control));
  return ControlList.back().get();
}

void ThtmlForm::ResetControls() {
  for (const auto& Control : ControlList) Control->ResetToValue();
}

void ThtmlForm::CollectSubmissions(std::vector<std::u16string>& Out, bool WithDisabled) const {
  for (const auto& Control : ControlList) {
    if (Control->Disabled && !WithDisabled) continue;
    std::u16string S;
    // An empty string with a true answer is skipped and the asking goes on; only false ends it. S
    // is not cleared between calls, so a control that answers true has to set it.
    for (int Index = 0; Control->GetSubmission(Index, S); ++Index)
      if (!S.empty()) Out.push_back(S);
  }
}

void ThtmlForm::SubmitTheForm(const std::u16string& ButtonSubmission) {
  TDocumentHost* Host = MasterList.Host;
  if (!Host || !Host->AcceptsSubmissions()) return;
  FormSubmission Submission;
  CollectSubmissions(Submission.Results, false);
  if (!ButtonSubmission.empty()) Submission.Results.push_back(ButtonSubmission);
  Submission.Action = Action;
  Submission.Method = Method;
  Submission.EncType = EncType;
  Submission.Target = Target;
  // The submission holds its own copies of the form's strings, so it does not depend on the form
  // if the host replaces the page.
  Host->SubmitForm(std::move(Submission));
}

std::vector<std::u16string> ThtmlForm::GetFormSubmission() const {
  std::vector<std::u16string> Out;
  CollectSubmissions(Out, true);
  return Out;
}

void ThtmlForm::SetFormData(const std::vector<std::u16string>& SL) {
  for (const auto& Control : ControlList) {
    Control->SetDataInit();
    // The saved lines carry encoded names, so the control's name is encoded before the two are
    // compared.
    const std::u16string Name = forms::EncodeFormText(Control->FName);
    int K = 0;
    for (const std::u16string& Line : SL) {
      const std::size_t Eq = Line.find(u'=');
      if (Eq == std::u16string::npos) continue;
      if (!platform::AsciiEqualsIgnoreCase(std::u16string_view(Line).substr(0, Eq), Name)) continue;
      // K counts only the lines that match this control. From a=1, b=2, a=3 the control named a
      // gets index 0 with 1 and index 1 with 3.
      Control->SetData(K++, forms::DecodeFormText(std::u16string_view(Line).substr(Eq + 1)));
    }
  }
}

void ThtmlForm::SetSizes() {
  for (const auto& Control : ControlList) Control->SetHeightWidth();
}

bool ThtmlForm::ControlKeyPress(TFormControlObj& Sender, char16_t Key) {
  // A detached sender is refused, so a page that is already going does not submit. Controls of
  // other kinds are left the key.
  if (Key != u'\r' || Sender.Detached() || !Sender.GetTheControl() ||
      Sender.GetTheControl()->Kind() != platform::FormControlKind::Edit)
    return false;
  SubmitTheForm(u"");
  return true;
}

// A radio button without a name forms a group by itself, because an empty name matches nothing but
// the button asked about.
std::vector<TRadioButtonFormControlObj*> ThtmlForm::RadioGroupOf(
    const TRadioButtonFormControlObj& Radio) const {
  std::vector<TRadioButtonFormControlObj*> Group;
  for (const auto& Control : ControlList)
    if (auto* R = dynamic_cast<TRadioButtonFormControlObj*>(Control.get()))
      if (R == &Radio ||
          (!Radio.FName.empty() && platform::AsciiEqualsIgnoreCase(R->FName, Radio.FName)))
        Group.push_back(R);
  return Group;
}

bool ThtmlForm::ArrowKeyDown(TFormControlObj& Sender, platform::ViewerKey Key) {
  const bool Back = Key == platform::ViewerKey::Left || Key == platform::ViewerKey::Up;
  const bool Forward = Key == platform::ViewerKey::Right || Key == platform::ViewerKey::Down;
  auto* Radio = dynamic_cast<TRadioButtonFormControlObj*>(&Sender);
  if (!Radio || !(Back || Forward)) return false;
  const std::vector<TRadioButtonFormControlObj*> Group = RadioGroupOf(*Radio);
  const auto It = std::find(Group.begin(), Group.end(), Radio);
  if (It == Group.end()) return true;
  const std::size_t At = static_cast<std::size_t>(It - Group.begin());
  TRadioButtonFormControlObj* Next = nullptr;
  // There is no wrapping round. In a group of three, Back on the first or Forward on the last
  // finds no neighbour, so the focus stays, yet the key still counts as taken.
  if (Back && At > 0) Next = Group[At - 1];
  if (Forward && At + 1 < Group.size()) Next = Group[At + 1];
  if (Next && Next->GetTheControl()) Next->GetTheControl()->TakeFocus();
  return true;
}

}  // namespace norlo
