/*
 * Resolves the name against the member last given to SetPage, so SetPage must come before a page's
 * reads.
 */
#include "app/PageResourcePolicy.h"

#include "html/urls/ResourceNames.h"

namespace norlo {

bool PageResourcePolicy::ReadResource(const std::u16string& name, std::string& bytes,
                                      std::int64_t maxBytes) {
  return FResources.Fetch(ResolveResourceName(FPage, name), bytes, maxBytes);
}

}  // namespace norlo
