#pragma once

#include "platform/Dialogs.h"

namespace norlo::platform::qt {

// Message and password boxes as modal Qt dialogs: icon at the left, text word-wrapped to
// at most half the screen width, an optional masked password field under it, and the
// requested buttons centred in a row, all the same width. The caption defaults to the
// application's name.
class QtDialogs : public Dialogs {
 public:
  MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override;
};

}  // namespace norlo::platform::qt
