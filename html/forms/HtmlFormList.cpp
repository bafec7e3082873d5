/*
 * Keeps the forms of a page, which own their controls, beside a list of plain pointers to the
 * controls that stand in the page. For a paint, HideControls clears the ShowIt marks beforehand
 * and HideUnplaced afterwards moves away the controls still without one. Saved values are matched
 * to forms by position, so they fit only a page whose forms come in the same order.
 */
#include "html/forms/HtmlFormList.h"

#include <algorithm>

#include "html/forms/FormControlObj.h"
#include "html/forms/FormLimits.h"
#include "html/forms/HtmlForm.h"
#include "html/forms/ImageFormControlObj.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/SectionList.h"

namespace norlo {

// Defined here because destroying the owned forms needs the full ThtmlForm type, which the header
// only declares.
THtmlFormList::~THtmlFormList() = default;

ThtmlForm& THtmlFormList::NewForm(const TAttributeList* L) {
  htmlFormList.push_back(std::make_unique<ThtmlForm>(FRoot, L));
  return *htmlFormList.back();
}

bool THtmlFormList::MayAddControl() const {
  return FMade < forms::kMaxControlsPerDocument;
}

void THtmlFormList::AddControl(TFormControlObj& Control) {
  ++FMade;
  FormControlList.push_back(&Control);
  if (Control.TabIndex > 0) FTabOrderChanged = true;
}

// FMade is left as it is, so forgetting controls makes no room for more under the limit.
void THtmlFormList::ForgetControls() {
  FormControlList.clear();
}

void THtmlFormList::SetSizes() {
  for (const auto& Form : htmlFormList) Form->SetSizes();
  // The order is handed to the host only after a control with a tab index has joined, not at every
  // layout.
  if (FTabOrderChanged) ApplyTabOrder();
}

// Controls with a tab index come first, by that number and then in page order;
// the others follow in page order.
void THtmlFormList::ApplyTabOrder() {
  FTabOrderChanged = false;
  std::vector<TFormControlObj*> Ordered;
  for (TFormControlObj* Control : FormControlList)
    if (Control->GetTheControl()) Ordered.push_back(Control);
  std::stable_sort(Ordered.begin(), Ordered.end(),
                   [](const TFormControlObj* A, const TFormControlObj* B) {
                     // A control without an index sorts as the largest number. Indexes 0, 2, 1, 2
                     // in page order give the third, second, fourth and first control; the stable
                     // sort keeps the two with index 2 in page order.
                     const int64_t KA = A->TabIndex > 0 ? A->TabIndex : INT64_MAX;
                     const int64_t KB = B->TabIndex > 0 ? B->TabIndex : INT64_MAX;
                     return KA < KB;
                   });
  std::vector<platform::FormControl*> Order;
  Order.reserve(Ordered.size());
  for (TFormControlObj* Control : Ordered) Order.push_back(Control->GetTheControl());
  if (FRoot.Host) FRoot.Host->SetTabOrder(Order);
}

void THtmlFormList::HideControls() {
  for (TFormControlObj* Control : FormControlList) Control->ShowIt = false;
}

void THtmlFormList::HideUnplaced() {
  for (TFormControlObj* Control : FormControlList) Control->HideIfUnplaced();
}

std::vector<std::vector<std::u16string>> THtmlFormList::GetFormcontrolData() const {
  std::vector<std::vector<std::u16string>> Data;
  Data.reserve(htmlFormList.size());
  for (const auto& Form : htmlFormList) Data.push_back(Form->GetFormSubmission());
  return Data;
}

void THtmlFormList::SetFormcontrolData(const std::vector<std::vector<std::u16string>>& Data) {
  // When the counts differ, surplus saved entries are ignored and surplus forms keep their values.
  const std::size_t N = std::min(Data.size(), htmlFormList.size());
  for (std::size_t I = 0; I < N; ++I) htmlFormList[I]->SetFormData(Data[I]);
}

void THtmlFormList::Detach() {
  // The walk goes through the forms because hidden and image controls are not in FormControlList.
  for (const auto& Form : htmlFormList)
    for (const auto& Control : Form->ControlList) Control->Detach();
  FormControlList.clear();
}

bool THtmlFormList::ClickImageControl(const TIDObject* Control) {
  for (const auto& Form : htmlFormList)
    for (const auto& Candidate : Form->ControlList)
      if (Candidate.get() == Control)
        if (auto* Image = dynamic_cast<TImageFormControlObj*>(Candidate.get())) {
          Image->ImageClick();
          // Returning at once keeps the loops from touching the lists again after the click, which
          // may have led to another page.
          return true;
        }
  return false;
}

THtmlFormList& FormListOf(TSectionList& Root) {
  // The cast gives null both when there is no list yet and when Forms holds another type; either
  // way a new list takes its place.
  if (auto* List = dynamic_cast<THtmlFormList*>(Root.Forms.get())) return *List;
  auto List = std::make_unique<THtmlFormList>(Root);
  THtmlFormList& Result = *List;
  Root.Forms = std::move(List);
  return Result;
}

}  // namespace norlo
