#pragma once

#include "app/ArchiveResources.h"
#include "html/core/TResourcePolicy.h"

#include <string>

namespace norlo {

// The resource policy a pane gives its viewer: a name the page writes is taken
// against the pane's page member (ResolveResourceName) and read from the
// archive resources, the archive first, then the files under its folder;
// nothing else is ever read.
class PageResourcePolicy : public TResourcePolicy {
 public:
  explicit PageResourcePolicy(ArchiveResources& resources) : FResources(resources) {}

  // The member name of the page shown, against which its names are taken.
  void SetPage(const std::u16string& member) { FPage = member; }

  bool ReadResource(const std::u16string& name, std::string& bytes, std::int64_t maxBytes) override;

 private:
  ArchiveResources& FResources;
  std::u16string FPage;
};

}  // namespace norlo
