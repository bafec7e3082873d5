/*
 * Finds and keeps match plans under a key built from an element's four names. Find leaves that key
 * in FKey and Keep stores under it, so a Keep must follow the Find for the same element.
 */
#include "html/styles/MatchPlanCache.h"

#include <initializer_list>
#include <utility>

namespace norlo {

const MatchPlan* MatchPlanCache::Find(const std::u16string& Tag, const std::u16string& Class,
                                      const std::u16string& ID, const std::u16string& Pseudo) {
  // Each name after its length, so that no two kinds of element share a key.
  FKey.clear();
  for (const std::u16string* Name : {&Tag, &Class, &ID, &Pseudo}) {
    FKey += static_cast<char16_t>(Name->size() & 0xFFFF);
    FKey += static_cast<char16_t>(Name->size() >> 16);
    FKey += *Name;
  }
  const auto It = FPlans.find(FKey);
  return It == FPlans.end() ? nullptr : &It->second;
}

const MatchPlan& MatchPlanCache::Keep(MatchPlan Plan) {
  // The extra 1 makes a plan without rules count too, so such plans cannot pile up without bound.
  const std::size_t Named = Plan.Simple.size() + Plan.Contextuals.size() + Plan.Parts.size() + 1;
  if (FRulesNamed + Named > kMaxRulesNamed) {
    // Plans handed out earlier by Find or Keep are gone after this; the parts in FParts stay.
    FPlans.clear();
    FRulesNamed = 0;
  }
  FRulesNamed += Named;
  return FPlans.insert_or_assign(FKey, std::move(Plan)).first->second;
}

const std::vector<SelectorPart>& MatchPlanCache::KeepParts(const std::u16string& Key,
                                                           const std::vector<SelectorPart>& Parts) {
  // A key already present keeps its first copy, so pointers to it stay good.
  return FParts.try_emplace(Key, Parts).first->second;
}

}  // namespace norlo
