#pragma once
// Bounds the depth of every walk through nested blocks (layout, paint,
// queries, dump). A page nested deeper than the limit shows its outer levels;
// what lies below is neither laid out nor painted, and the stack stays small.

#include "html/core/PageBudget.h"

namespace norlo {

class NestingGuard {
 public:
  explicit NestingGuard(int& Depth) : depth_(Depth) { ++depth_; }
  ~NestingGuard() { --depth_; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
  explicit operator bool() const { return depth_ <= kMaxBlockNesting; }

 private:
  int& depth_;
};

}  // namespace norlo
