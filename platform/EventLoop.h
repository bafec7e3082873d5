#pragma once

#include <cstdint>
#include <functional>

namespace norlo::platform {

using TimerId = std::uint64_t;  // 0 is never a valid timer
using IdleHandlerId = std::uint64_t;

// Time and deferred work on the one user-interface thread. Every callback runs on that
// thread, from the event loop, never from inside the call that registered it.
class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Monotonic milliseconds since an arbitrary start; never goes back.
  virtual std::int64_t NowMilliseconds() const = 0;

  // Calls `callback` every `intervalMs` milliseconds (at least 1) until stopped, or once
  // when `repeat` is false (the timer is then stopped before the call). A callback may
  // stop its own or other timers and start new ones.
  virtual TimerId StartTimer(int intervalMs, std::function<void()> callback,
                             bool repeat = true) = 0;
  // Stopping an unknown or already stopped timer does nothing.
  virtual void StopTimer(TimerId id) = 0;

  // Queues a call to run later, after the events already waiting; calls run in the
  // order they were posted. The call carries its own data in its captures; whoever
  // posts it makes sure that what it refers to is still alive when it runs.
  virtual void Post(std::function<void()> call) = 0;

  // Handlers called each time the loop has run out of waiting events.
  virtual IdleHandlerId AddIdleHandler(std::function<void()> handler) = 0;
  virtual void RemoveIdleHandler(IdleHandlerId id) = 0;

  // Runs the events (posted calls, due timers, window events) that are waiting now, then
  // returns without waiting for more. Safe to call from inside a callback; calls posted
  // while it runs wait for the next round.
  virtual void ProcessPendingEvents() = 0;
};

// A timer owned by an object: stopped when the object goes or when restarted.
class Timer {
 public:
  explicit Timer(EventLoop& loop) : loop_(&loop) {}
  ~Timer() { Stop(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Start(int intervalMs, std::function<void()> callback, bool repeat = true) {
    Stop();
    if (repeat) {
      id_ = loop_->StartTimer(intervalMs, std::move(callback), true);
    } else {
      id_ = loop_->StartTimer(
          intervalMs,
          [this, cb = std::move(callback)] {
            id_ = 0;
            cb();
          },
          false);
    }
  }
  void Stop() {
    if (id_ != 0) loop_->StopTimer(id_);
    id_ = 0;
  }
  bool IsActive() const { return id_ != 0; }

 private:
  EventLoop* loop_;
  TimerId id_ = 0;
};

}  // namespace norlo::platform
