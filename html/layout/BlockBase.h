#pragma once
// Base of the block boxes: items that own a flow of their own.

#include "html/layout/SectionBase.h"

namespace norlo {

class TBlockBase : public TSectionBase {
 public:
  using TSectionBase::TSectionBase;
  std::string_view ClassName() const override { return "TBlockBase"; }
};

}  // namespace norlo
