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
  posted_.push_back(std::move(call));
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
  std::size_t waiting = posted_.size();
  while (waiting-- > 0 && !posted_.empty()) {
    std::function<void()> call = std::move(posted_.front());
    posted_.pop_front();
    if (call) call();
  }
  if (!posted_.empty()) ScheduleDrain();
}

IdleHandlerId QtEventLoop::AddIdleHandler(std::function<void()> handler) {
  const IdleHandlerId id = nextIdle_++;
  idleHandlers_.emplace(id, std::move(handler));
  return id;
}

void QtEventLoop::RemoveIdleHandler(IdleHandlerId id) { idleHandlers_.erase(id); }

void QtEventLoop::RunIdleHandlers() {
  if (inIdle_) return;  // a handler that processes events does not re-enter
  inIdle_ = true;
  std::vector<IdleHandlerId> ids;
  for (const auto& entry : idleHandlers_) ids.push_back(entry.first);
  for (const IdleHandlerId id : ids) {
    const auto it = idleHandlers_.find(id);
    if (it == idleHandlers_.end()) continue;
    std::function<void()> handler = it->second;
    if (handler) handler();
  }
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
  if (!posted_.empty()) ScheduleDrain();
}

}  // namespace norlo::platform::qt
