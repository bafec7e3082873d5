#include "platform/qt/QtEventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>
#include <vector>

namespace norlo::platform::qt {

QtEventLoop::QtEventLoop() {
  clock_.start();
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context_,
                     [this] { RunIdleHandlers(); });
  }
}

QtEventLoop::~QtEventLoop() {
  for (auto& entry : timers_) entry.second.timer->stop();
}

TimerId QtEventLoop::StartTimer(int intervalMs, std::function<void()> callback, bool repeat) {
  const TimerId id = nextTimer_++;
  auto* timer = new QTimer(&context_);  // owned by context_
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(std::max(1, intervalMs));
  timer->setSingleShot(!repeat);
  QObject::connect(timer, &QTimer::timeout, &context_, [this, id] { Fire(id); });
  timers_.emplace(id, TimerEntry{timer, std::move(callback), repeat});
  timer->start();
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  it->second.timer->stop();
  // Deleted later: StopTimer may run inside this very timer's timeout.
  it->second.timer->deleteLater();
  timers_.erase(it);
}

void QtEventLoop::Fire(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // A copy: the callback may stop its own timer, which drops the entry.
  std::function<void()> callback = it->second.callback;
  if (!it->second.repeat) StopTimer(id);
  if (callback) callback();
}

void QtEventLoop::Post(std::function<void()> call) {
  posted_.Push(std::move(call));
  ScheduleDrain();
}

void QtEventLoop::ScheduleDrain() {
  if (drainScheduled_ || processingDepth_ > 0) return;
  drainScheduled_ = true;
  const std::uint64_t generation = drainGeneration_;
  QMetaObject::invokeMethod(
      &context_,
      [this, generation] {
        if (generation == drainGeneration_) DrainPosted();
      },
      Qt::QueuedConnection);
}

void QtEventLoop::DrainPosted() {
  drainScheduled_ = false;
  // Only the calls waiting now; those they post go to the next round.
  posted_.RunWaiting();
  if (!posted_.Empty()) ScheduleDrain();
}

IdleHandlerId QtEventLoop::AddIdleHandler(std::function<void()> handler) {
  return idleHandlers_.Add(std::move(handler));
}

void QtEventLoop::RemoveIdleHandler(IdleHandlerId id) {
  idleHandlers_.Remove(id);
}

void QtEventLoop::RunIdleHandlers() {
  if (inIdle_) return;  // a handler that processes events does not re-enter
  inIdle_ = true;
  idleHandlers_.RunAll();
  inIdle_ = false;
}

void QtEventLoop::ProcessPendingEvents() {
  // The calls waiting now run here, in order; any queued drain for them is void. Calls
  // posted from here on wait for the next round, so a call that keeps posting itself
  // cannot keep this from returning.
  ++drainGeneration_;
  drainScheduled_ = false;
  ++processingDepth_;
  DrainPosted();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  --processingDepth_;
  if (!posted_.Empty()) ScheduleDrain();
}

}  // namespace norlo::platform::qt
