#pragma once

#include <cstddef>
#include <deque>
#include <functional>

namespace norlo::platform {

// Calls posted to run later, in the order posted. Running works in rounds: a round runs
// the calls waiting when it starts, and calls they post wait for the next round.
class PostedCallQueue {
 public:
  void Push(std::function<void()> call) { calls_.push_back(std::move(call)); }
  // One round; returns the number of calls run.
  std::size_t RunWaiting();
  // Rounds until the queue is empty or `limit` calls have run; returns the number run.
  std::size_t RunAll(std::size_t limit);
  std::size_t Size() const { return calls_.size(); }
  bool Empty() const { return calls_.empty(); }

 private:
  bool RunFront();

  std::deque<std::function<void()>> calls_;
};

}  // namespace norlo::platform
