/*
 * Keeps callbacks in a map ordered by rising id and runs them from a snapshot of those ids, so
 * handlers can change the map during a round.
 */
#include "platform/IdleHandlerList.h"

#include <vector>

namespace norlo::platform {

IdleHandlerId IdleHandlerList::Add(std::function<void()> handler) {
  const IdleHandlerId id = next_++;
  handlers_.emplace(id, std::move(handler));
  return id;
}

void IdleHandlerList::Remove(IdleHandlerId id) {
  handlers_.erase(id);
}

void IdleHandlerList::RunAll() {
  std::vector<IdleHandlerId> ids;
  ids.reserve(handlers_.size());
  for (const auto& entry : handlers_) ids.push_back(entry.first);
  for (const IdleHandlerId id : ids) {
    const auto it = handlers_.find(id);
    // Looked up afresh, since an earlier handler in this round may have erased it.
    if (it == handlers_.end()) continue;
    // A copy: the handler may remove itself.
    const std::function<void()> handler = it->second;
    if (handler) handler();
  }
}

}  // namespace norlo::platform
