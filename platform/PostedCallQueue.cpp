/*
 * Runs queued calls in posting order, with both draining loops built on RunFront.
 */
#include "platform/PostedCallQueue.h"

namespace norlo::platform {

bool PostedCallQueue::RunFront() {
  if (calls_.empty()) return false;
  std::function<void()> call = std::move(calls_.front());
  // Popped before it runs, so a call that pushes to or drains this queue finds it consistent.
  calls_.pop_front();
  if (call) call();
  return true;
}

std::size_t PostedCallQueue::RunWaiting() {
  std::size_t waiting = calls_.size();
  std::size_t run = 0;
  while (waiting-- > 0 && RunFront()) ++run;
  return run;
}

std::size_t PostedCallQueue::RunAll(std::size_t limit) {
  std::size_t run = 0;
  while (run < limit && RunFront()) ++run;
  return run;
}

}  // namespace norlo::platform
