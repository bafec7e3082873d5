/*
 * Translates message box buttons into captions and results, and picks the results that Enter and
 * Escape stand for. The first two functions take a whole mask of button bits; the other two take
 * exactly one button, because their switches match single bits.
 */
#include "platform/Dialogs.h"

namespace norlo::platform {

DialogResult DefaultButtonResult(std::uint32_t buttons) {
  if (buttons & kButtonOk) return DialogResult::Ok;
  if (buttons & kButtonYes) return DialogResult::Yes;
  if (buttons & kButtonRetry) return DialogResult::Retry;
  // A set with none of the three, such as kButtonNo | kButtonCancel, has no default.
  return DialogResult::None;
}

DialogResult EscapeButtonResult(std::uint32_t buttons) {
  if (buttons & kButtonCancel) return DialogResult::Cancel;
  if (buttons & kButtonNo) return DialogResult::No;
  // OK ranks last, so Escape can still close a box that has only OK.
  if (buttons & kButtonOk) return DialogResult::Ok;
  return DialogResult::None;
}

std::u16string StandardButtonCaption(MessageBoxButton button) {
  switch (button) {
    case kButtonYes: return u"&Yes";
    case kButtonNo: return u"&No";
    case kButtonOk: return u"&OK";
    case kButtonCancel: return u"&Cancel";
    case kButtonAbort: return u"&Abort";
    case kButtonRetry: return u"&Retry";
    case kButtonIgnore: return u"&Ignore";
    case kButtonCancelAll: return u"CancelAll";
    case kButtonNoToAll: return u"NoToAll";
    case kButtonYesToAll: return u"YesToAll";
  }
  // Reached for a value that is not a single enumerator, such as two bits OR-ed together.
  return {};
}

DialogResult ResultOfButton(MessageBoxButton button) {
  switch (button) {
    case kButtonYes: return DialogResult::Yes;
    case kButtonNo: return DialogResult::No;
    case kButtonOk: return DialogResult::Ok;
    case kButtonCancel: return DialogResult::Cancel;
    case kButtonAbort: return DialogResult::Abort;
    case kButtonRetry: return DialogResult::Retry;
    case kButtonIgnore: return DialogResult::Ignore;
    case kButtonCancelAll: return DialogResult::CancelAll;
    case kButtonNoToAll: return DialogResult::NoToAll;
    case kButtonYesToAll: return DialogResult::YesToAll;
  }
  return DialogResult::None;
}

}  // namespace norlo::platform
