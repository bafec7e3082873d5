#pragma once
// What the rules of a style list hold for one kind of element (its tag,
// class, id and state), before its ancestors and siblings are looked at.
//
// Finding those rules means building the element's simple selector keys and
// searching the sorted list once for each of them, and once more for the
// contextual rules that end in each; an element of a kind already seen on
// the page finds them here instead. The plans point at the list's rules, so
// the list forgets them whenever a rule changes.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "html/styles/RuleRank.h"
#include "html/styles/Selector.h"
#include "html/styles/SelectorPart.h"
#include "html/styles/SlotMask.h"

namespace norlo {

class TProperties;

struct MatchPlan {
  // A rule, the slots merging it takes (TProperties::MergedSlots) and its
  // place in the cascade.
  struct Rule {
    const TProperties* Props = nullptr;
    SlotMask Slots;
    RuleRank Rank;
  };
  // The rules of the element's simple selectors, in the order they apply.
  std::vector<Rule> Simple;
  // A contextual rule whose last part the element matches; it applies when
  // the other parts match its ancestors and siblings.
  struct Contextual {
    const std::vector<SelectorPart>* Parts = nullptr;  // kept by the cache
    Rule Applies;
  };
  // In the order they apply, after the simple ones.
  std::vector<Contextual> Contextuals;
  // A rule whose selector is kept in parts and whose subject the element's
  // names may match; whether it does is asked of the whole selector.
  struct InParts {
    const ComplexSelector* Selector = nullptr;  // kept by the style list
    Rule Applies;
  };
  std::vector<InParts> Parts;
};

class MatchPlanCache {
 public:
  // The plan kept for this kind of element, or nullptr.
  const MatchPlan* Find(const std::u16string& Tag, const std::u16string& Class,
                        const std::u16string& ID, const std::u16string& Pseudo);
  // Keeps Plan for the kind of element the last Find asked about.
  const MatchPlan& Keep(MatchPlan Plan);
  // A lasting copy of the parts of a contextual key, for the plans to point at.
  const std::vector<SelectorPart>& KeepParts(const std::u16string& Key,
                                             const std::vector<SelectorPart>& Parts);

 private:
  // Past this many rules named by all plans together (a page of many kinds
  // of elements under many contextual rules) the plans start over.
  static constexpr std::size_t kMaxRulesNamed = 1 << 18;
  std::u16string FKey;  // the names of the last Find
  std::unordered_map<std::u16string, MatchPlan> FPlans;
  std::size_t FRulesNamed = 0;
  // Never more than the list has contextual keys.
  std::unordered_map<std::u16string, std::vector<SelectorPart>> FParts;
};

}  // namespace norlo
