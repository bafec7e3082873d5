/*
 * Records each request before answering it, and uses queued replies from the front, so they come
 * out in the order they were queued.
 */
#include "platform/headless/HeadlessDialogs.h"

namespace norlo::platform::headless {

MessageBoxReply HeadlessDialogs::ShowMessageBox(const MessageBoxRequest& request) {
  shown_.push_back(request);
  if (!replies_.empty()) {
    MessageBoxReply reply = std::move(replies_.front());
    replies_.pop_front();
    return reply;
  }
  return MessageBoxReply{DefaultButtonResult(request.buttons), {}};
}

}  // namespace norlo::platform::headless
