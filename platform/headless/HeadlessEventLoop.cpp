#include "platform/headless/HeadlessEventLoop.h"

#include <algorithm>

namespace norlo::platform::headless {

TimerId HeadlessEventLoop::StartTimer(int intervalMs, std::function<void()> callback,
                                      bool repeat) {
  const TimerId id = nextTimer_++;
  TimerEntry entry;
  entry.interval = std::max(1, intervalMs);
  entry.repeat = repeat;
  entry.due = now_ + entry.interval;
  entry.callback = std::move(callback);
  timers_.emplace(id, std::move(entry));
  return id;
}

void HeadlessEventLoop::StopTimer(TimerId id) { timers_.erase(id); }

int HeadlessEventLoop::TimerInterval(TimerId id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.interval;
}

void HeadlessEventLoop::Post(std::function<void()> call) { posted_.push_back(std::move(call)); }

IdleHandlerId HeadlessEventLoop::AddIdleHandler(std::function<void()> handler) {
  const IdleHandlerId id = nextIdle_++;
  idleHandlers_.emplace(id, std::move(handler));
  return id;
}

void HeadlessEventLoop::RemoveIdleHandler(IdleHandlerId id) { idleHandlers_.erase(id); }

void HeadlessEventLoop::ProcessPendingEvents() {
  std::size_t waiting = posted_.size();
  while (waiting-- > 0 && !posted_.empty()) {
    auto call = std::move(posted_.front());
    posted_.pop_front();
    if (call) call();
  }
  while (FireNextDue(now_)) {
  }
}

bool HeadlessEventLoop::FireNextDue(std::int64_t limit) {
  auto next = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    // The map is ordered by id, so the first of equal due times is the oldest timer.
    if (it->second.due <= limit && (next == timers_.end() || it->second.due < next->second.due)) {
      next = it;
    }
  }
  if (next == timers_.end()) return false;
  now_ = std::max(now_, next->second.due);
  // Copy the callback: it may stop its own timer, which destroys the entry.
  std::function<void()> callback = next->second.callback;
  if (next->second.repeat) {
    next->second.due += next->second.interval;
  } else {
    timers_.erase(next);
  }
  if (callback) callback();
  return true;
}

void HeadlessEventLoop::Advance(std::int64_t ms) {
  const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
  for (;;) {
    RunPosted();
    if (!FireNextDue(target)) break;
  }
  now_ = target;
}

int HeadlessEventLoop::RunPosted(int limit) {
  int run = 0;
  while (!posted_.empty() && run < limit) {
    auto call = std::move(posted_.front());
    posted_.pop_front();
    ++run;
    if (call) call();
  }
  return run;
}

void HeadlessEventLoop::RunIdleHandlers() {
  // Handlers may add or remove handlers; run the ones present at the start that are
  // still registered when their turn comes.
  std::vector<IdleHandlerId> ids;
  for (const auto& entry : idleHandlers_) ids.push_back(entry.first);
  for (const IdleHandlerId id : ids) {
    const auto it = idleHandlers_.find(id);
    if (it == idleHandlers_.end()) continue;
    std::function<void()> handler = it->second;
    if (handler) handler();
  }
}

void HeadlessEventLoop::RunUntilIdle() {
  RunPosted();
  RunIdleHandlers();
}

}  // namespace norlo::platform::headless
