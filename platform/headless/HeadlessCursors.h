#pragma once

#include <vector>

#include "platform/Cursor.h"

namespace norlo::platform::headless {

// The override cursor as a plain stack, with a count of every shape shown.
class HeadlessCursors : public CursorService {
 public:
  void PushOverrideCursor(CursorShape shape) override {
    stack_.push_back(shape);
    history_.push_back(shape);
  }
  void PopOverrideCursor() override {
    if (!stack_.empty()) stack_.pop_back();
  }
  CursorShape CurrentOverride() const override {
    return stack_.empty() ? CursorShape::Default : stack_.back();
  }
  std::size_t Depth() const { return stack_.size(); }
  const std::vector<CursorShape>& History() const { return history_; }

 private:
  std::vector<CursorShape> stack_;
  std::vector<CursorShape> history_;
};

}  // namespace norlo::platform::headless
