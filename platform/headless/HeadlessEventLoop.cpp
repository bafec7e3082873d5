/*
 * Runs timers, posted calls and idle handlers against the clock in now_, which no real time moves.
 * Timer callbacks run in FireNextDue alone: ProcessPendingEvents calls it with the present time as
 * the limit, Advance with the time it is heading for. Both repeat it until nothing is due, which
 * relies on intervals of at least 1.
 */
#include "platform/headless/HeadlessEventLoop.h"

#include <algorithm>

namespace norlo::platform::headless {

TimerId HeadlessEventLoop::StartTimer(int intervalMs, std::function<void()> callback, bool repeat) {
  const TimerId id = nextTimer_++;
  TimerEntry entry;
  // With an interval of 0 a repeating timer would stay due forever and the loops over FireNextDue
  // would not end.
  entry.interval = std::max(1, intervalMs);
  entry.repeat = repeat;
  entry.due = now_ + entry.interval;
  entry.callback = std::move(callback);
  timers_.emplace(id, std::move(entry));
  return id;
}

void HeadlessEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

int HeadlessEventLoop::TimerInterval(TimerId id) const {
  const auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.interval;
}

void HeadlessEventLoop::Post(std::function<void()> call) {
  posted_.Push(std::move(call));
}

IdleHandlerId HeadlessEventLoop::AddIdleHandler(std::function<void()> handler) {
  return idleHandlers_.Add(std::move(handler));
}

void HeadlessEventLoop::RemoveIdleHandler(IdleHandlerId id) {
  idleHandlers_.Remove(id);
}

void HeadlessEventLoop::ProcessPendingEvents() {
  posted_.RunWaiting();
  while (FireNextDue(now_)) {}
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
  // A timer may be overdue, and the clock must not step back to its due time.
  now_ = std::max(now_, next->second.due);
  // Copy the callback: it may stop its own timer, which destroys the entry.
  std::function<void()> callback = next->second.callback;
  // The entry is settled before the callback runs, since the callback may erase it. The next due
  // time counts from the last one: with interval 100 started at 0, Advance(250) fires at 100 and
  // 200 and leaves 300 due.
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
    // Runs before each search, so a timer started by a posted call can still fire within this
    // advance.
    RunPosted();
    if (!FireNextDue(target)) break;
  }
  now_ = target;
}

int HeadlessEventLoop::RunPosted(int limit) {
  return static_cast<int>(posted_.RunAll(limit > 0 ? static_cast<std::size_t>(limit) : 0));
}

void HeadlessEventLoop::RunUntilIdle() {
  RunPosted();
  RunIdleHandlers();
}

}  // namespace norlo::platform::headless
