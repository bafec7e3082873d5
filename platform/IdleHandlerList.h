#pragma once

#include <functional>
#include <map>

#include "platform/EventLoop.h"

namespace norlo::platform {

// The registered idle handlers of an event loop. A handler may add or remove handlers
// while they run: those present at the start run once each, unless removed before
// their turn.
class IdleHandlerList {
 public:
  IdleHandlerId Add(std::function<void()> handler);
  void Remove(IdleHandlerId id);
  void RunAll();
  bool Empty() const { return handlers_.empty(); }

 private:
  IdleHandlerId next_ = 1;
  std::map<IdleHandlerId, std::function<void()>> handlers_;
};

}  // namespace norlo::platform
