#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/EventLoop.h"
#include "platform/IdleHandlerList.h"
#include "platform/PostedCallQueue.h"

namespace norlo::platform::headless {

// A manual clock. Time stands still until the test advances it; timers fire only then,
// in order of their due time (ties in the order they were started), each with the clock
// set to its due time. Posted calls run when the test runs them, when events are
// processed, and before each timer that Advance fires.
class HeadlessEventLoop : public EventLoop {
 public:
  std::int64_t NowMilliseconds() const override { return now_; }
  TimerId StartTimer(int intervalMs, std::function<void()> callback, bool repeat = true) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> call) override;
  IdleHandlerId AddIdleHandler(std::function<void()> handler) override;
  void RemoveIdleHandler(IdleHandlerId id) override;
  // Runs the calls posted so far (not those they post) and the timers due now.
  void ProcessPendingEvents() override;

  // Moves the clock forward by `ms` (negative counts as 0), firing every timer that
  // falls due on the way, a repeating timer as often as it falls due.
  void Advance(std::int64_t ms);
  // Runs posted calls until none is left (including calls posted meanwhile), up to a
  // bound of `limit` calls so that a call that always reposts itself cannot hang a test.
  // Returns the number run.
  int RunPosted(int limit = 100000);
  // Runs the posted calls, then the idle handlers once: what the real loop does when
  // it runs dry.
  void RunUntilIdle();
  void RunIdleHandlers() { idleHandlers_.RunAll(); }

  std::size_t ActiveTimerCount() const { return timers_.size(); }
  std::size_t PendingPostCount() const { return posted_.Size(); }
  bool IsTimerActive(TimerId id) const { return timers_.count(id) != 0; }
  // Interval of an active timer, 0 for an unknown one.
  int TimerInterval(TimerId id) const;

 private:
  struct TimerEntry {
    int interval = 1;
    bool repeat = true;
    std::int64_t due = 0;
    std::function<void()> callback;
  };
  // Fires the earliest timer due at or before `limit`; false when none is.
  bool FireNextDue(std::int64_t limit);

  std::int64_t now_ = 0;
  TimerId nextTimer_ = 1;
  std::map<TimerId, TimerEntry> timers_;
  PostedCallQueue posted_;
  IdleHandlerList idleHandlers_;
};

}  // namespace norlo::platform::headless
