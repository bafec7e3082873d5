/*
 * Stores rules under their selector keys, ranks them for the cascade and answers questions worked
 * out from them. A sheet's rule enters through AddRule, which charges the budget, builds separate
 * normal and important entries per selector, hands them to AddObject and records rank and parts.
 * Lookups walk the shared default rules together with the list's own, putting a changed copy in
 * place of a shared rule. Ranks and changed copies are found by a rule's address, so rules are
 * held by pointer and must not move. Derived answers are worked out on first request and last
 * until RulesChanged.
 */
#include "html/styles/TStyleList.h"

#include "html/styles/MatchPlanCache.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace norlo {

// Constructor and destructor are defined here because the header only declares MatchPlanCache, and
// the unique_ptr that owns it needs the full type to delete it.
TStyleList::TStyleList() = default;
TStyleList::~TStyleList() = default;

void TStyleList::Clear() {
  DefProp = nullptr;
  // This only lets go of the shared sheet; other lists that hold it keep it alive.
  FShared.reset();
  FChanged.clear();
  FEntries.clear();
  // Ranks must go with the entries: they are keyed by address, and a later rule could be allocated
  // where an old one stood.
  FRanks.clear();
  FParts.clear();
  FLayers.clear();
  FRuleCount = 0;
  FAttributeRules = FStructureRules = FPartsStateRules = FSiblingPartsRules = false;
  SeqNo = 10;
  CaseSensitiveNames = false;
  Budget = StyleBudget();
  RulesChanged();
}

bool TStyleList::AddRule(const SheetRule& Rule) {
  // A rule cut short that sets no slot would store nothing: it costs nothing.
  if (Rule.OverLimit() && !Rule.StoresSlots()) return true;
  if (!Budget.Take(Rule.Cost())) return false;
  // Counting starts at 1, which leaves order 0 to the rules that RankOf finds no stored rank for.
  const std::uint32_t Order = ++FRuleCount;
  std::uint16_t Layer = 0;
  if (!Rule.Layer().empty()) {
    DeclareLayer(Rule.Layer());
    Layer = FLayers[Rule.Layer()];
  }
  // Each selector's entries of this rule: its normal and its important
  // declarations, made as the first of each is stored.
  const std::size_t Count = Rule.Selectors().size();
  // Selector K has its normal entry at 2K and its important one at 2K + 1. With three selectors
  // there are six places, and place 5 is the important entry of selector 2; E / 2 and E % 2 below
  // undo this.
  std::vector<std::unique_ptr<TProperties>> Entries(Count * 2);
  for (const SheetRule::Declaration& D : Rule.Declarations())
    for (std::size_t K = 0; K < Count; ++K) {
      std::unique_ptr<TProperties>& Entry = Entries[K * 2 + (D.Important ? 1 : 0)];
      // A new entry is kept only once a declaration has been stored in it, so a rule with nothing
      // but unknown properties leaves no empty entries behind.
      auto Fresh = Entry ? nullptr : std::make_unique<TProperties>();
      if (StoreRuleDeclaration(Entry ? *Entry : *Fresh, Rule.Selectors()[K], D.Name, D.Value) &&
          Fresh)
        Entry = std::move(Fresh);
    }
  for (std::size_t E = 0; E < Entries.size(); ++E) {
    if (!Entries[E]) continue;
    const std::u16string& Key = Rule.Selectors()[E / 2];
    const std::shared_ptr<const ComplexSelector>& Parts = Rule.SelectorParts()[E / 2];
    const bool IsImportant = E % 2 == 1;
    TProperties& Stored = AddObject(Key, std::move(Entries[E]));
    // Normal declarations outside layers beat those in layers, later layers
    // earlier ones; important ones the other way round.
    const std::uint16_t LayerRank =
        IsImportant ? (Layer == 0 ? std::uint16_t{0}
                                  : static_cast<std::uint16_t>(RuleRank::Unlayered - Layer))
                    : (Layer == 0 ? RuleRank::Unlayered : Layer);
    // With layers 1 and 2, normal declarations get 1, 2 and, outside layers, Unlayered; important
    // ones get Unlayered - 1, Unlayered - 2 and 0. This needs Unlayered to stay above MaxLayers.
    FRanks[&Stored] = {IsImportant ? RuleRank::PageImportant : RuleRank::PageNormal, LayerRank,
                       Parts ? Parts->Weight : SpecificityOfKey(Key), Order};
    if (Parts) {
      // A selector's normal and important entries share one key, so the second attempt finds the
      // parts already there.
      FParts.try_emplace(Key, Parts);
      FAttributeRules = FAttributeRules || Parts->NeedsAttributes;
      FStructureRules = FStructureRules || Parts->NeedsStructure;
      FSiblingPartsRules = FSiblingPartsRules || Parts->NeedsSiblings;
      for (const PseudoClass& P : Parts->Compounds.front().Pseudos)
        FPartsStateRules = FPartsStateRules || P.Test == PseudoClass::Kind::State;
    }
  }
  return true;
}

void TStyleList::DeclareLayer(const std::u16string& Name) {
  if (FLayers.count(Name)) return;
  // Numbers start at 1 because 0 stands for no layer in AddRule. The 1000th name gets 1000, and so
  // does the 1001st.
  const std::size_t Next = std::min(FLayers.size() + 1, MaxLayers);
  FLayers.emplace(Name, static_cast<std::uint16_t>(Next));
}

RuleRank TStyleList::RankOf(const TProperties& Rule) const {
  if (const auto It = FRanks.find(&Rule); It != FRanks.end()) return It->second;
  // Only AddRule records ranks, so for other rules the specificity is worked out from PropTag,
  // which must therefore hold the rule's key.
  return {RuleRank::DefaultSheet, 0, SpecificityOfKey(Rule.PropTag), 0};
}

const ComplexSelector* TStyleList::PartsOf(std::u16string_view Key) const {
  // The map can only be searched with an owned string, so this spares pages without such selectors
  // a copy of the key on each call.
  if (FParts.empty()) return nullptr;
  const auto It = FParts.find(std::u16string(Key));
  return It == FParts.end() ? nullptr : It->second.get();
}

// The reference lasts only until the next RulesChanged, which destroys the cache; do not hold it
// while adding rules.
MatchPlanCache& TStyleList::MatchPlans() {
  if (!FMatchPlans) FMatchPlans = std::make_unique<MatchPlanCache>();
  return *FMatchPlans;
}

void TStyleList::RulesChanged() {
  FMatchPlans.reset();
  LinkStates.Clear();
  FContextualStateRules = Known::No;
  FFirstChildRules = Known::No;
  FRootFontPoints = 0;
}

// A size set by a later visited rule replaces the earlier one, with ":root" visited after "html".
// Relative sizes are given Initial as their base, not the running value, so two rules do not
// compound.
double TStyleList::RootFontPoints() {
  if (FRootFontPoints > 0) return FRootFontPoints;
  double Points = FontSizes.FontSizeFromText(u"", FontSizes.DefaultPointSize);
  const double Initial = Points;
  // A rem in the root's own size is of the initial size, as an em there would be.
  const auto Apply = [&](const TProperties& Rule) {
    const PropValue& Size = Rule[PropIndices::FontSize];
    if (Size.IsNumber())
      Points = Size.Number();
    else if (Size.IsString() && !Size.Str().empty())
      Points = FontSizes.FontSizeFromText(Size.Str(), Initial, Initial);
  };
  ForEachWithKey(u"html", Apply);
  ForEachWithKey(u":root", Apply);
  FRootFontPoints = Points;
  return Points;
}

// Returning false from Visit ends the whole walk, the list's own keys included, not just the loop
// it happens in.
template <typename V>
void TStyleList::ForEachKey(V&& Visit) const {
  if (FShared)
    for (const auto& Entry : *FShared)
      if (!Visit(std::u16string_view(Entry.first))) return;
  for (const auto& Entry : FEntries)
    if (!Visit(std::u16string_view(Entry.first))) return;
}

bool TStyleList::HasContextualStateRules() {
  if (FContextualStateRules == Known::No) {
    FContextualStateRules = Known::Without;
    ForEachKey([this](std::u16string_view K) {
      // The subject comes first in a contextual key, so only the text before the first blank is
      // searched: "a:hover td" counts, while "a td" and the plain "::link" do not.
      const auto Space = K.find(u' ');
      if (Space != std::u16string_view::npos &&
          K.substr(0, Space).find(u':') != std::u16string_view::npos) {
        FContextualStateRules = Known::With;
        return false;
      }
      return true;
    });
  }
  return FContextualStateRules == Known::With;
}

bool TStyleList::HasFirstChildRules() {
  if (FFirstChildRules == Known::No) {
    FFirstChildRules = Known::Without;
    ForEachKey([this](std::u16string_view K) {
      // The whole key is searched, so ":first-child" after a blank counts too.
      if (K.find(u":first-child") != std::u16string_view::npos) {
        FFirstChildRules = Known::With;
        return false;
      }
      return true;
    });
  }
  return FFirstChildRules == Known::With;
}

bool TStyleList::SameRulesAs(const TStyleList& Other) const {
  if (SeqNo != Other.SeqNo || Budget.Left() != Other.Budget.Left() ||
      Budget.Refused() != Other.Budget.Refused() || Count() != Other.Count())
    return false;
  std::vector<std::pair<const std::u16string*, const TProperties*>> Mine;
  // The empty prefix matches every key, and the walk merges shared and own rules into one order.
  // How each list divides its rules between the two therefore makes no difference.
  ForEachWithPrefix(u"", [&Mine](const std::u16string& Key, const TProperties& Rule) {
    Mine.emplace_back(&Key, &Rule);
    return true;
  });
  std::size_t At = 0;
  bool Same = true;
  Other.ForEachWithPrefix(u"", [&](const std::u16string& Key, const TProperties& Rule) {
    // At cannot run past the end, since the counts were found equal above.
    const auto& [MyKey, MyRule] = Mine[At++];
    Same = *MyKey == Key && MyRule->Props == Rule.Props && MyRule->Originals == Rule.Originals &&
           MyRule->Extras == Rule.Extras && RankOf(*MyRule) == Other.RankOf(Rule);
    return Same;
  });
  return Same;
}

// Takes ownership of Props, which must not be null. The returned reference stays good while the
// rule is in the list, as later insertions do not move it.
TProperties& TStyleList::AddObject(const std::u16string& Key, std::unique_ptr<TProperties> Props) {
  Props->PropTag = Key;
  RulesChanged();
  // A multimap inserts after the entries with an equal key, so rules that
  // share a selector keep the order in which they were written.
  return *FEntries.emplace(Key, std::shared_ptr<TProperties>(std::move(Props)))->second;
}

// The copy gets no stored rank even if its source has one, so RankOf treats it as a rule of the
// default sheet.
TProperties& TStyleList::AddDuplicate(const std::u16string& Key, const TProperties& Props) {
  auto Copy = std::make_unique<TProperties>();
  Copy->Copy(Props);
  return AddObject(Key, std::move(Copy));
}

std::u16string TStyleList::GetSeqNo() {
  const std::string Digits = std::to_string(SeqNo);
  ++SeqNo;
  return std::u16string(Digits.begin(), Digits.end());
}

void TStyleList::ModifyLinkColor(std::u16string_view Pseudo, platform::Color AColor) {
  std::u16string Key = u"::";
  Key += Pseudo;
  if (TProperties* Entry = Find(Key)) {
    (*Entry)[PropIndices::Color] = PropValue::FromColor(AColor);
    // Find forgets derived data only when it first copies a shared rule, and does so before the
    // colour is written, so it has to be done again here.
    RulesChanged();
  }
}

const TProperties& TStyleList::Current(const TProperties& Shared) const {
  if (FChanged.empty()) return Shared;
  const auto It = FChanged.find(&Shared);
  return It == FChanged.end() ? Shared : *It->second;
}

TProperties* TStyleList::Find(std::u16string_view Key) {
  if (FShared) {
    // lower_bound lands on the first of several equal keys. A shared match is returned even when
    // the list has rules of its own under the same key.
    const auto It = FShared->lower_bound(Key);
    if (It != FShared->end() && It->first == Key) {
      // The first request creates an empty place that is filled with a copy; later requests return
      // that same copy, with the changes made to it.
      std::unique_ptr<TProperties>& Own = FChanged[It->second.get()];
      if (!Own) {
        Own = std::make_unique<TProperties>();
        Own->CopyRule(*It->second);
        // What was derived from the rules may point at the shared one.
        RulesChanged();
      }
      return Own.get();
    }
  }
  const auto It = FEntries.lower_bound(Key);
  return It != FEntries.end() && It->first == Key ? It->second.get() : nullptr;
}

void TStyleList::ForEachWithKey(std::u16string_view Key,
                                const std::function<void(const TProperties&)>& Visit) const {
  if (FShared) {
    const auto [First, Last] = FShared->equal_range(Key);
    for (auto It = First; It != Last; ++It) Visit(Current(*It->second));
  }
  const auto [First, Last] = FEntries.equal_range(Key);
  for (auto It = First; It != Last; ++It) Visit(*It->second);
}

void TStyleList::ForEachWithPrefix(
    std::u16string_view Prefix,
    const std::function<bool(const std::u16string& Key, const TProperties&)>& Visit) const {
  const auto HasPrefix = [Prefix](const std::u16string& Key) {
    // substr shortens its count for keys shorter than the prefix, so those simply compare unequal.
    return std::u16string_view(Key).substr(0, Prefix.size()) == Prefix;
  };
  static const Entries NoEntries;
  const Entries& Shared = FShared ? *FShared : NoEntries;
  auto S = Shared.lower_bound(Prefix);
  auto O = FEntries.lower_bound(Prefix);
  // Both in key order; of equal keys the shared rules come first.
  for (;;) {
    const bool MoreShared = S != Shared.end() && HasPrefix(S->first);
    const bool MoreOwn = O != FEntries.end() && HasPrefix(O->first);
    // With shared keys "a" and "b" and own keys "a" and "aa", the order is shared "a", own "a",
    // "aa", "b". Keys with a common prefix stand together in a sorted map, so each side is
    // finished at its first key without it.
    if (MoreShared && (!MoreOwn || S->first <= O->first)) {
      if (!Visit(S->first, Current(*S->second))) return;
      ++S;
    } else if (MoreOwn) {
      if (!Visit(O->first, *O->second)) return;
      ++O;
    } else {
      return;
    }
  }
}

}  // namespace norlo
