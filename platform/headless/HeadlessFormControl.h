#pragma once
// A form control of the headless backend: plain state that tests drive as a user
// would (focus, clicks, typing, keys, choosing items) and read back. The controls of
// one surface share one keyboard focus.

#include <memory>
#include <string>
#include <vector>

#include "platform/PlainFormControl.h"

namespace norlo::platform::headless {

class HeadlessFormControl;

// The controls of one surface, the one that has the focus and the tab order.
struct HeadlessControlSet {
  std::vector<HeadlessFormControl*> controls;  // in creation order
  HeadlessFormControl* focused = nullptr;
  std::vector<FormControl*> tabOrder;
};

class HeadlessFormControl : public PlainFormControl {
 public:
  HeadlessFormControl(FormControlKind kind, std::shared_ptr<HeadlessControlSet> set);
  ~HeadlessFormControl() override;

  // Programmatic focus behaves as the user's: the old control exits, this one enters.
  void TakeFocus() override;

  // --- the user ---------------------------------------------------------------------
  // Focus, then the click as the kind of control takes it (a check box toggles, a
  // radio button checks itself).
  void Click();
  // Focus, then each character through the listener's key press; characters it does
  // not swallow are typed (Enter starts a line in a memo only).
  void Type(const std::u16string& text);
  void PressKey(ViewerKey key, ShiftState shift = 0);
  // Focus, then the item is chosen (toggled in a multi-select list) and the click reported.
  void ChooseItem(int index);
  // The focus leaves the control for the viewer.
  void Blur();
  // Where the control is counted in its surface's tab order (-1: not in it).
  int TabPosition() const;

 private:
  std::shared_ptr<HeadlessControlSet> set_;
};

}  // namespace norlo::platform::headless
