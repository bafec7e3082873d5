#pragma once

#include <deque>
#include <vector>

#include "platform/Dialogs.h"

namespace norlo::platform::headless {

// Message boxes that record instead of showing. Each box takes the next queued reply;
// with none queued it answers with its default button (OK, else Yes, else Retry, else
// None) and an empty password.
class HeadlessDialogs : public Dialogs {
 public:
  MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) override;

  void QueueReply(MessageBoxReply reply) { replies_.push_back(std::move(reply)); }
  const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
  void ClearShown() { shown_.clear(); }

 private:
  std::deque<MessageBoxReply> replies_;
  std::vector<MessageBoxRequest> shown_;
};

}  // namespace norlo::platform::headless
