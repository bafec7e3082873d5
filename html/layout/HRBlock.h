#pragma once
// The block around a horizontal rule: the rule's width and alignment.

#include "html/layout/Block.h"
#include "html/layout/HorzLine.h"

namespace norlo {

class THRBlock : public TBlock {
 public:
  using TBlock::TBlock;

  JustifyType Align = Centered;
  THorzLine* MyHRule = nullptr;

  // Adds the rule to the block's flow and takes its alignment.
  void SetRule(std::unique_ptr<THorzLine> Rule);
  int FindWidth(int AWidth, int AHeight, int AutoCount) override;
  std::string_view ClassName() const override { return "THRBlock"; }
};

}  // namespace norlo
