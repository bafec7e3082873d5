#pragma once
// Base of the leaf items of a flow: text sections, tables, rules and page
// breaks.

#include "html/layout/SectionBase.h"

namespace norlo {

class TSectionSubsBase : public TSectionBase {
 public:
  using TSectionBase::TSectionBase;
  std::string_view ClassName() const override { return "TSectionSubsBase"; }
};

}  // namespace norlo
