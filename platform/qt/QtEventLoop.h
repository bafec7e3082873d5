#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "platform/EventLoop.h"
#include "platform/IdleHandlerList.h"
#include "platform/PostedCallQueue.h"

namespace norlo::platform::qt {

// The event loop of the running QApplication: QElapsedTimer for the clock, QTimer for
// timers, queued invocations for posted calls, and the dispatcher's "about to block"
// moment (the queue has run dry) for idle handlers.
class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;

  std::int64_t NowMilliseconds() const override { return clock_.elapsed(); }
  TimerId StartTimer(int intervalMs, std::function<void()> callback, bool repeat = true) override;
  void StopTimer(TimerId id) override;
  void Post(std::function<void()> call) override;
  IdleHandlerId AddIdleHandler(std::function<void()> handler) override;
  void RemoveIdleHandler(IdleHandlerId id) override;
  void ProcessPendingEvents() override;

 private:
  struct TimerEntry {
    QTimer* timer = nullptr;  // child of context_
    std::function<void()> callback;
    bool repeat = true;
  };
  void Fire(TimerId id);
  void DrainPosted();
  void ScheduleDrain();
  void RunIdleHandlers();

  QElapsedTimer clock_;
  QObject context_;  // parent of the timers; queued calls die with it
  TimerId nextTimer_ = 1;
  std::map<TimerId, TimerEntry> timers_;
  PostedCallQueue posted_;
  bool drainScheduled_ = false;
  // Queued drains carry the generation they were scheduled in; a newer generation
  // (ProcessPendingEvents ran the calls itself) turns them into no-ops.
  std::uint64_t drainGeneration_ = 0;
  int processingDepth_ = 0;  // inside ProcessPendingEvents: new posts wait for its end
  IdleHandlerList idleHandlers_;
  bool inIdle_ = false;
};

}  // namespace norlo::platform::qt
