#pragma once
// Applies the rules of a style list to one element: finds those whose
// selectors match it (simple keys, contextual keys whose ancestors and
// previous siblings match the open elements on the property stack and the
// siblings it remembers, and selectors kept in parts), then merges them in
// the cascade's order, the style attribute among them.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "html/styles/MatchPlanCache.h"
#include "html/styles/SelectorPart.h"

namespace norlo {

class TProperties;
class TStyleList;

class TPropertiesMatcher {
 public:
  TPropertiesMatcher(TProperties& Element, TStyleList& Styles, int ParentIndex,
                     double ReferenceSize);
  ~TPropertiesMatcher();
  TPropertiesMatcher(const TPropertiesMatcher&) = delete;
  TPropertiesMatcher& operator=(const TPropertiesMatcher&) = delete;

  // Finds the rules for the element's names with a single class of it (or
  // the whole class text); a rule found twice counts once.
  void Gather(const std::u16string& Tag, const std::u16string& Class, const std::u16string& ID,
              const std::u16string& Pseudo);
  // Merges what was found, lowest rank first, the style attribute after the
  // page's normal declarations and before its important ones; then resolves
  // "inherit" and the font size.
  void Apply(const TProperties* StyleAttribute);

 private:
  using SelectorPart = norlo::SelectorPart;

  // The rules that may apply to an element of these names, found in the
  // list the first time such an element asks.
  MatchPlan MakePlan(const std::u16string& Tag, const std::u16string& Class,
                     const std::u16string& ID, const std::u16string& Pseudo);
  // The keys of the simple selectors an element of these names matches, in
  // order of increasing priority.
  static std::vector<std::u16string> SimpleKeys(const std::u16string& Tag,
                                                const std::u16string& Class,
                                                const std::u16string& ID,
                                                const std::u16string& Pseudo);
  // Adds a rule of a plan to those found, unless it is among them.
  void Found(const MatchPlan::Rule& Rule);
  // The same for a rule found outside the plans.
  void Found(const TProperties& Rule);
  void FoundKey(const std::u16string& Key);
  // Where the element stands on its stack, or -1.
  int SubjectIndex() const;
  // Calls Visit for each contextual rule under Prefix whose last part the
  // element's names match, in order.
  void ForEachContextualCandidate(
      const std::u16string& Prefix, const std::u16string& Tag, const std::u16string& Class,
      const std::u16string& ID, const std::u16string& Pseudo,
      const std::function<void(const std::u16string& Key, const std::vector<SelectorPart>& Parts,
                               const TProperties& Rule)>& Visit);
  // The rules for the element as the first element of its parent
  // (":first-child"), when it is one.
  void FindFirstChild(const std::u16string& Tag, const std::u16string& Class,
                      const std::u16string& ID);
  bool IsFirstChild() const;
  void FindContextual(const std::u16string& Simple, const std::u16string& Tag,
                      const std::u16string& Class, const std::u16string& ID,
                      const std::u16string& Pseudo);
  // The rules kept in parts that the element's names may match, by the
  // compounds they are looked up by.
  void AddPartsCandidates(MatchPlan& Plan, const std::u16string& Tag, const std::u16string& Class,
                          const std::u16string& ID, const std::u16string& Pseudo);
  static std::vector<SelectorPart> SplitContextualKey(const std::u16string& Key);
  // The parts of a contextual key, split once per key and kept: a key always
  // splits the same way, whatever sheet it came from.
  static const std::vector<SelectorPart>& PartsOf(const std::u16string& Key);
  // False when some ancestor part names a tag, class or id that no open
  // ancestor has, so the walk up the stack cannot succeed.
  bool AncestorsMayMatch(const std::vector<SelectorPart>& Parts);
  // The same answer found by walking the open ancestors, without the sets.
  bool AncestorsMayMatchByWalk(const std::vector<SelectorPart>& Parts) const;
  static SelectorPart SplitPart(std::u16string Part);
  bool AncestorsMatch(const std::vector<SelectorPart>& Parts) const;
  bool PartsMatchFrom(const std::vector<SelectorPart>& Parts, size_t Next, int Parent, bool Open,
                      int& Steps) const;
  static constexpr int MaxMatchSteps = 4096;
  // Merges one rule or the style attribute into the element.
  void MergeRule(const TProperties& Rule);
  // The same with the slots it takes already known.
  void MergeRule(const TProperties& Rule, const SlotMask& Slots);
  // The rules found so far, in the order they were found (the plans' or
  // FMadeRules), and the rules kept in parts already asked about.
  std::vector<const MatchPlan::Rule*> FOwnFound;
  std::vector<std::unique_ptr<MatchPlan::Rule>> FMadeRules;
  std::vector<const TProperties*> FAsked;
  int FGathers = 0;
  // Gives each slot that holds "inherit" the parent's value.
  void ResolveInherit();
  static bool PartMatchesEntry(const SelectorPart& Part, const TProperties& Entry);
  static bool PartMatchesName(const SelectorPart& Part, const std::u16string& Tag,
                              const std::u16string& Class, const std::u16string& ID);

  TProperties& FElement;
  TStyleList& FStyles;
  int FParentIndex;
  double FReferenceSize;
  std::vector<const MatchPlan::Rule*>& FFound;  // a list shared between elements, or FOwnFound
  bool FSharesFound;
  // Whether a merged rule brought the "inherit" keyword in; until one does,
  // no slot holds it (the parent's slots are resolved already).
  bool FMergedInherit = false;
  // Whether a merged rule set custom properties, and the rules merged from the first
  // that holds declarations waiting for var() on, in order (TProperties::ApplyLateDeclarations).
  bool FSetCustoms = false;
  std::vector<const TProperties*> FLateSources;

  // What the open ancestors carry, gathered once a few contextual candidates
  // have asked: most elements meet one or two, and for those a walk up the
  // stack costs less than building the sets.
  int FAncestorWalks = 0;
  bool FAncestorsKnown = false;
  std::unordered_set<std::u16string_view> FAncestorTags, FAncestorClasses, FAncestorIDs;
};

}  // namespace norlo
