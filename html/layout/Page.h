#pragma once
// A page-break marker: a zero-height item that only printing acts on.

#include "html/layout/SectionSubsBase.h"

namespace norlo {

class TPage : public TSectionSubsBase {
 public:
  explicit TPage(TSectionList* AMasterList) : TSectionSubsBase(AMasterList, pdUnassigned) {}
  std::string_view ClassName() const override { return "TPage"; }
};

}  // namespace norlo
