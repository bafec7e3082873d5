/*
 * Drives controls held as plain state the way a user would. The controls of a surface share one
 * HeadlessControlSet: each enters it on construction and leaves it on destruction, and TakeFocus
 * and Blur keep its focus pointer in step with the controls' own flags. Click, Type, PressKey and
 * ChooseItem take the focus before they report their event to the listener, if there is one.
 */
#include "platform/headless/HeadlessFormControl.h"

#include <algorithm>

namespace norlo::platform::headless {

HeadlessFormControl::HeadlessFormControl(FormControlKind kind,
                                         std::shared_ptr<HeadlessControlSet> set)
    : PlainFormControl(kind), set_(std::move(set)) {
  set_->controls.push_back(this);
}

HeadlessFormControl::~HeadlessFormControl() {
  // The set holds plain pointers and can outlive this control, since other controls share it, so
  // each place that may point here is cleared. The listener gets no exit call.
  std::erase(set_->controls, this);
  std::erase(set_->tabOrder, static_cast<FormControl*>(this));
  if (set_->focused == this) set_->focused = nullptr;
}

void HeadlessFormControl::TakeFocus() {
  if (set_->focused == this) return;
  if (HeadlessFormControl* old = set_->focused) {
    old->SetFocusFlag(false);
    // The shared focus is already empty when the old control reports its exit, so its listener
    // runs while neither control has the focus.
    set_->focused = nullptr;
    if (old->Listener()) old->Listener()->ControlExit();
  }
  set_->focused = this;
  SetFocusFlag(true);
  if (Listener()) Listener()->ControlEnter();
}

void HeadlessFormControl::Blur() {
  if (set_->focused != this) return;
  set_->focused = nullptr;
  SetFocusFlag(false);
  if (Listener()) Listener()->ControlExit();
}

void HeadlessFormControl::Click() {
  if (!Enabled()) return;
  TakeFocus();
  if (Kind() == FormControlKind::CheckBox) SetChecked(!Checked());
  if (Kind() == FormControlKind::RadioButton) SetChecked(true);
  if (Listener()) Listener()->ControlClick();
}

void HeadlessFormControl::Type(const std::u16string& text) {
  if (!Enabled()) return;
  TakeFocus();
  for (char16_t c : text) {
    // The listener gets each character first, even when the control is read-only or of a kind that
    // takes no text.
    if (Listener() && Listener()->ControlKeyPress(c)) continue;
    if (ReadOnly()) continue;
    if (c == u'\r') {
      if (Kind() == FormControlKind::Memo) PlainFormControl::SetText(Text() + u"\r\n");
      continue;
    }
    if (Kind() != FormControlKind::Edit && Kind() != FormControlKind::Memo) continue;
    // The limit binds an Edit only, and 0 or less means none. With a limit of 3, typing abcd into
    // an empty Edit leaves abc, yet the listener is offered all four characters.
    if (Kind() == FormControlKind::Edit && MaxLength() > 0 &&
        Text().size() >= static_cast<std::size_t>(MaxLength()))
      continue;
    PlainFormControl::SetText(Text() + c);
  }
}

void HeadlessFormControl::PressKey(ViewerKey key, ShiftState shift) {
  TakeFocus();
  if (Listener()) Listener()->ControlKeyDown(key, shift);
}

void HeadlessFormControl::ChooseItem(int index) {
  if (!Enabled()) return;
  TakeFocus();
  if (MultiSelect())
    SetItemSelected(index, !ItemSelected(index));
  else
    SetItemIndex(index);
  if (Listener()) Listener()->ControlClick();
}

int HeadlessFormControl::TabPosition() const {
  const auto& order = set_->tabOrder;
  const auto it = std::find(order.begin(), order.end(), static_cast<const FormControl*>(this));
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace norlo::platform::headless
