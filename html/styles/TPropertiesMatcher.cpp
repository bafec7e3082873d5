#include "html/styles/TPropertiesMatcher.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "html/styles/ClassList.h"
#include "html/styles/Lengths.h"
#include "html/styles/RootAndViewportUnits.h"
#include "html/styles/SelectorMatcher.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TProperties.h"
#include "html/styles/TStyleList.h"

namespace norlo {

namespace {

// Ancestor parts beyond this are not looked at.
constexpr size_t MaxKeyParts = 10;

// "a.b" against the classes "a.b.c": every class of the part is present.
bool ClassesContained(std::u16string_view PartClasses, std::u16string_view EntryClasses) {
  size_t Start = 0;
  while (Start <= PartClasses.size()) {
    const auto Dot = PartClasses.find(u'.', Start);
    const auto End = Dot == std::u16string_view::npos ? PartClasses.size() : Dot;
    if (!ClassListContains(EntryClasses, PartClasses.substr(Start, End - Start))) return false;
    if (Dot == std::u16string_view::npos) break;
    Start = Dot + 1;
  }
  return true;
}

// Split keys kept between elements; let go past this many.
constexpr size_t MaxKeptKeys = 8192;

bool EmptyOrEqual(const std::u16string& PartValue, const std::u16string& Value) {
  return PartValue.empty() || PartValue == Value;
}

}  // namespace

namespace {

// The list of rules found for an element, kept from one element to the next
// so that finding them allocates nothing; an element styled while another
// is (a link's states) has a list of its own.
struct SharedFoundList {
  std::vector<const MatchPlan::Rule*> Rules;
  bool InUse = false;
};
thread_local SharedFoundList SharedFound;

}  // namespace

TPropertiesMatcher::TPropertiesMatcher(TProperties& Element, TStyleList& Styles, int ParentIndex,
                                       double ReferenceSize)
    : FElement(Element),
      FStyles(Styles),
      FParentIndex(ParentIndex),
      FReferenceSize(ReferenceSize),
      FFound(SharedFound.InUse ? FOwnFound : SharedFound.Rules),
      FSharesFound(!SharedFound.InUse) {
  if (FSharesFound) SharedFound.InUse = true;
}

TPropertiesMatcher::~TPropertiesMatcher() {
  FFound.clear();
  if (FSharesFound) SharedFound.InUse = false;
}

void TPropertiesMatcher::Found(const MatchPlan::Rule& Rule) {
  // One gathering finds each rule once; a later one, for another class of
  // the element, may find it again.
  if (FGathers > 1)
    for (const MatchPlan::Rule* Known : FFound)
      if (Known->Props == Rule.Props) return;
  FFound.push_back(&Rule);
}

void TPropertiesMatcher::Found(const TProperties& Rule) {
  FMadeRules.push_back(std::make_unique<MatchPlan::Rule>(
      MatchPlan::Rule{&Rule, Rule.MergedSlots(), FStyles.RankOf(Rule)}));
  Found(*FMadeRules.back());
}

void TPropertiesMatcher::FoundKey(const std::u16string& Key) {
  FStyles.ForEachWithKey(Key, [this](const TProperties& Rule) { Found(Rule); });
}

int TPropertiesMatcher::SubjectIndex() const {
  const TPropStack* Stack = FElement.PropStack;
  const int Index = FParentIndex + 1;
  return Stack && Index >= 0 && Index < Stack->Count() && &Stack->GetProp(Index) == &FElement
             ? Index
             : -1;
}

std::vector<std::u16string> TPropertiesMatcher::SimpleKeys(const std::u16string& Tag,
                                                           const std::u16string& Class,
                                                           const std::u16string& ID,
                                                           const std::u16string& Pseudo) {
  const bool Plain = Pseudo.empty() || (Pseudo != u"hover" && Pseudo != u"visited");
  const bool HasClass = !Class.empty();
  const bool HasPseudo = !Pseudo.empty();
  const bool HasID = !ID.empty();
  const std::u16string C = HasClass ? u"." + Class : std::u16string();
  const std::u16string Ps = HasPseudo ? u":" + Pseudo : std::u16string();
  const std::u16string I = HasID ? u"#" + ID : std::u16string();

  std::vector<std::u16string> Simple;
  if (Plain) Simple.push_back(Tag);
  if (HasPseudo) Simple.push_back(Ps);
  if (Plain && HasClass) {
    Simple.push_back(C);
    Simple.push_back(Tag + C);
  }
  if (HasPseudo) {
    Simple.push_back(Tag + Ps);
    if (HasClass) {
      Simple.push_back(C + Ps);
      Simple.push_back(Tag + C + Ps);
    }
  }
  if (HasID) {
    Simple.push_back(I);
    Simple.push_back(Tag + I);
    if (HasClass) Simple.push_back(C + I);
    if (HasPseudo) {
      Simple.push_back(I + Ps);
      Simple.push_back(Tag + I + Ps);
    }
    if (HasClass) Simple.push_back(Tag + C + I);
    if (HasClass && HasPseudo) {
      Simple.push_back(C + I + Ps);
      Simple.push_back(Tag + C + I + Ps);
    }
  }
  return Simple;
}

MatchPlan TPropertiesMatcher::MakePlan(const std::u16string& Tag, const std::u16string& Class,
                                       const std::u16string& ID, const std::u16string& Pseudo) {
  MatchPlan Plan;
  const auto AddSimple = [&Plan, this](const TProperties& Rule) {
    Plan.Simple.push_back({&Rule, Rule.MergedSlots(), FStyles.RankOf(Rule)});
  };
  const std::vector<std::u16string> Simple = SimpleKeys(Tag, Class, ID, Pseudo);
  if (Tag == u"a" && !Pseudo.empty()) FStyles.ForEachWithKey(u"::" + Pseudo, AddSimple);
  for (const auto& Key : Simple) FStyles.ForEachWithKey(Key, AddSimple);
  // Merged lowest rank first; the keys' order stands between equals.
  std::stable_sort(
      Plan.Simple.begin(), Plan.Simple.end(),
      [](const MatchPlan::Rule& A, const MatchPlan::Rule& B) { return A.Rank < B.Rank; });

  MatchPlanCache& Plans = FStyles.MatchPlans();
  const auto AddContextual = [&](const std::u16string& Key, const std::vector<SelectorPart>& Parts,
                                 const TProperties& Rule) {
    Plan.Contextuals.push_back(
        {&Plans.KeepParts(Key, Parts), {&Rule, Rule.MergedSlots(), FStyles.RankOf(Rule)}});
  };
  ForEachContextualCandidate(u"* ", Tag, Class, ID, Pseudo, AddContextual);
  for (const auto& Key : Simple)
    ForEachContextualCandidate(Key + u" ", Tag, Class, ID, Pseudo, AddContextual);
  AddPartsCandidates(Plan, Tag, Class, ID, Pseudo);
  return Plan;
}

void TPropertiesMatcher::AddPartsCandidates(MatchPlan& Plan, const std::u16string& Tag,
                                            const std::u16string& Class, const std::u16string& ID,
                                            const std::u16string& Pseudo) {
  if (!FStyles.HasPartsRules()) return;
  // A state of a link (hovered, visited) takes only the rules for that state.
  const bool Plain = Pseudo.empty() || (Pseudo != u"hover" && Pseudo != u"visited");
  const auto Scan = [&](const std::u16string& Compound) {
    std::u16string Prefix(1, TStyleList::PartsKeyMark);
    Prefix += Compound;
    Prefix += u' ';
    FStyles.ForEachWithPrefix(Prefix, [&](const std::u16string& Key, const TProperties& Rule) {
      if (const ComplexSelector* Selector = FStyles.PartsOf(Key)) {
        const auto& Pseudos = Selector->Compounds.front().Pseudos;
        const bool ForState = std::any_of(Pseudos.begin(), Pseudos.end(), [](const PseudoClass& P) {
          return P.Test == PseudoClass::Kind::State;
        });
        if (Plain || ForState)
          Plan.Parts.push_back({Selector, {&Rule, Rule.MergedSlots(), FStyles.RankOf(Rule)}});
      }
      return true;
    });
  };
  Scan(u"*");
  if (!Tag.empty()) Scan(Tag);
  if (!Class.empty())
    EveryClass(Class, [&](std::u16string_view One) {
      Scan(u"." + std::u16string(One));
      return true;
    });
  if (!ID.empty()) Scan(u"#" + ID);
}

void TPropertiesMatcher::Gather(const std::u16string& Tag, const std::u16string& Class,
                                const std::u16string& ID, const std::u16string& Pseudo) {
  // Which rules may apply depends on the element's names alone; whether a
  // contextual one does depends on where the element stands.
  MatchPlanCache& Plans = FStyles.MatchPlans();
  const MatchPlan* Plan = Plans.Find(Tag, Class, ID, Pseudo);
  if (!Plan) Plan = &Plans.Keep(MakePlan(Tag, Class, ID, Pseudo));

  ++FGathers;
  for (const MatchPlan::Rule& Rule : Plan->Simple) Found(Rule);
  if (FStyles.HasFirstChildRules() && IsFirstChild()) FindFirstChild(Tag, Class, ID);
  for (const MatchPlan::Contextual& Candidate : Plan->Contextuals)
    if (AncestorsMayMatch(*Candidate.Parts) && AncestorsMatch(*Candidate.Parts))
      Found(Candidate.Applies);
  if (Plan->Parts.empty()) return;
  const int Subject = SubjectIndex();
  if (Subject < 0) return;
  SelectorMatcher Matcher(*FElement.PropStack);
  for (const MatchPlan::InParts& Candidate : Plan->Parts) {
    const TProperties* Props = Candidate.Applies.Props;
    // An element of several classes meets a rule once for each class it is
    // found by; the selector is asked about once.
    if (std::find(FAsked.begin(), FAsked.end(), Props) != FAsked.end()) continue;
    FAsked.push_back(Props);
    if (Matcher.Matches(*Candidate.Selector, Subject)) Found(Candidate.Applies);
  }
}

void TPropertiesMatcher::Apply(const TProperties* StyleAttribute) {
  // Rules of one rank keep the order they were found in: the order of the
  // keys, which sheets without layers, importance or a second origin have
  // always been applied in.
  // An element meets a few rules, mostly in order already: an insertion
  // sort, stable, needs no buffer; many go through a merge sort.
  const auto Lower = [](const MatchPlan::Rule* A, const MatchPlan::Rule* B) {
    return A->Rank < B->Rank;
  };
  if (FFound.size() > 32) {
    std::stable_sort(FFound.begin(), FFound.end(), Lower);
  } else {
    for (size_t I = 1; I < FFound.size(); ++I) {
      const MatchPlan::Rule* Moving = FFound[I];
      size_t J = I;
      for (; J > 0 && Lower(Moving, FFound[J - 1]); --J) FFound[J] = FFound[J - 1];
      FFound[J] = Moving;
    }
  }
  bool AttributeMerged = false;
  for (const MatchPlan::Rule* Rule : FFound) {
    if (!AttributeMerged && Rule->Rank.Level >= RuleRank::PageImportant) {
      if (StyleAttribute) MergeRule(*StyleAttribute);
      AttributeMerged = true;
    }
    MergeRule(*Rule->Props, Rule->Slots);
  }
  if (!AttributeMerged && StyleAttribute) MergeRule(*StyleAttribute);
  FFound.clear();
  FAsked.clear();
  if (FMergedInherit) ResolveInherit();
  if (FSetCustoms || !FLateSources.empty()) {
    if (FElement.ApplyLateDeclarations(FLateSources, FSetCustoms, FStyles)) ResolveInherit();
    FLateSources.clear();
    FSetCustoms = false;
  }

  PropValue& Size = FElement[PropIndices::FontSize];
  if (!Size.IsNumber())
    Size = PropValue(
        FStyles.FontSizes.FontSizeFromText(Size.Str(), FReferenceSize, FStyles.RootFontPoints()));
  const double PixelsPerPoint = ScreenPixelsPerInch() / 72.0;
  ResolveRootAndViewportUnits(
      FElement, {FStyles.RootFontPoints() * PixelsPerPoint, Size.Number() * PixelsPerPoint,
                 FStyles.MediaWidth, FStyles.MediaHeight});
}

void TPropertiesMatcher::MergeRule(const TProperties& Rule) {
  MergeRule(Rule, Rule.MergedSlots());
}

void TPropertiesMatcher::MergeRule(const TProperties& Rule, const SlotMask& Slots) {
  if (FElement.Merge(Rule, Slots, FStyles)) FMergedInherit = true;
  if (!Rule.Extras.Customs().empty()) FSetCustoms = true;
  if (!FLateSources.empty() || Rule.Extras.HasLate()) FLateSources.push_back(&Rule);
}

bool TPropertiesMatcher::IsFirstChild() const {
  const TPropStack* Stack = FElement.PropStack;
  // No element has closed inside the parent yet: none stands before this one.
  return Stack && FParentIndex >= 0 && FParentIndex < Stack->Count() &&
         &Stack->GetProp(FParentIndex) != &FElement &&
         Stack->LastClosedChild(FParentIndex).Tag.empty();
}

void TPropertiesMatcher::FindFirstChild(const std::u16string& Tag, const std::u16string& Class,
                                        const std::u16string& ID) {
  static const std::u16string State = u":first-child";
  std::vector<std::u16string> Keys{State, Tag + State};
  if (!Class.empty()) {
    Keys.push_back(u"." + Class + State);
    Keys.push_back(Tag + u"." + Class + State);
  }
  for (const auto& Key : Keys) FoundKey(Key);
  for (const auto& Key : Keys) FindContextual(Key + u" ", Tag, Class, ID, u"first-child");
}

TPropertiesMatcher::SelectorPart TPropertiesMatcher::SplitPart(std::u16string Part) {
  SelectorPart Result;
  if (const auto Gt = Part.find(u'>'); Gt != std::u16string::npos) {
    Result.NeedsDirectParent = true;
    Part.erase(Gt, 1);
  }
  if (const auto Plus = Part.find(u'+'); Plus != std::u16string::npos) {
    Result.NeedsPreviousSibling = true;
    Part.erase(Plus, 1);
  }
  if (const auto Tilde = Part.find(u'~'); Tilde != std::u16string::npos) {
    Result.NeedsEarlierSibling = true;
    Part.erase(Tilde, 1);
  }
  if (Part == u"*") Part.clear();
  if (const auto Colon = Part.find(u':'); Colon != std::u16string::npos) {
    Result.Pseudo = Part.substr(Colon + 1);
    Part.resize(Colon);
  }
  if (const auto Hash = Part.find(u'#'); Hash != std::u16string::npos) {
    Result.ID = Part.substr(Hash + 1);
    Part.resize(Hash);
  }
  if (const auto Dot = Part.find(u'.'); Dot != std::u16string::npos) {
    Result.Class = Part.substr(Dot + 1);
    Part.resize(Dot);
  }
  Result.Tag = std::move(Part);
  return Result;
}

std::vector<TPropertiesMatcher::SelectorPart> TPropertiesMatcher::SplitContextualKey(
    const std::u16string& Key) {
  std::vector<std::u16string> Texts;
  size_t Start = 0;
  while (Start < Key.size() && Texts.size() < MaxKeyParts) {
    const auto Space = Key.find(u' ', Start);
    const auto End = Space == std::u16string::npos ? Key.size() : Space;
    if (End > Start) Texts.push_back(Key.substr(Start, End - Start));
    Start = End + 1;
  }
  if (Texts.size() >= 2) {
    // The first ancestor part starts with the ancestor count glued to
    // the sequence number.
    std::u16string& First = Texts[1];
    size_t Skip = 1;
    while (Skip < First.size() && First[Skip] >= u'0' && First[Skip] <= u'9') ++Skip;
    First.erase(0, std::min(Skip, First.size()));
  }
  std::vector<SelectorPart> Parts;
  Parts.reserve(Texts.size());
  for (auto& T : Texts) Parts.push_back(SplitPart(std::move(T)));
  // A ">" on a part binds the part below it to that part as direct parent,
  // a "+" as the sibling just before it, a "~" as some sibling before it.
  for (size_t P = 0; P + 1 < Parts.size(); ++P) {
    Parts[P].NeedsDirectParent = Parts[P + 1].NeedsDirectParent;
    Parts[P].NeedsPreviousSibling = Parts[P + 1].NeedsPreviousSibling;
    Parts[P].NeedsEarlierSibling = Parts[P + 1].NeedsEarlierSibling;
  }
  if (!Parts.empty()) {
    Parts.back().NeedsDirectParent = false;
    Parts.back().NeedsPreviousSibling = false;
    Parts.back().NeedsEarlierSibling = false;
  }
  return Parts;
}

bool TPropertiesMatcher::PartMatchesName(const SelectorPart& Part, const std::u16string& Tag,
                                         const std::u16string& Class, const std::u16string& ID) {
  const bool ClassOK = EmptyOrEqual(Part.Class, Class) || ClassesContained(Part.Class, Class);
  return EmptyOrEqual(Part.Tag, Tag) && ClassOK && EmptyOrEqual(Part.ID, ID);
}

bool TPropertiesMatcher::PartMatchesEntry(const SelectorPart& Part, const TProperties& Entry) {
  return PartMatchesName(Part, Entry.PropTag, Entry.PropClass, Entry.PropID) &&
         EmptyOrEqual(Part.Pseudo, Entry.PropPseudo);
}

// "inherit" takes the parent's value of the property, whether or not the property is
// inherited by itself (CSS 2.1 6.2.1). Without a parent the property stays unset.
void TPropertiesMatcher::ResolveInherit() {
  const TPropStack* Stack = FElement.PropStack;
  const TProperties* Parent = Stack && FParentIndex >= 0 && FParentIndex < Stack->Count()
                                  ? &Stack->GetProp(FParentIndex)
                                  : nullptr;
  if (Parent == &FElement) Parent = nullptr;
  // The keyword's length is counted once, not once per slot: counting it
  // was most of this loop's time on every element of a long table.
  const std::u16string_view Inherit(InheritKeyword);
  const std::u16string_view Initial(InitialKeyword);
  // "initial" of an inherited property is what the page starts from (the
  // base of the stack: the viewer's text colour, face and size); of any other
  // the value of an element no rule touched.
  const TProperties* Base = Stack && Stack->Count() > 0 ? &Stack->GetProp(0) : nullptr;
  static const TProperties Fresh;
  for (int I = 0; I < PropCount; ++I) {
    const PropIndices Slot = PropAt(I);
    PropValue& V = FElement[Slot];
    if (V.Is(Inherit))
      V = Parent ? (*Parent)[Slot] : PropValue();
    else if (V.Is(Initial))
      V = IsInheritedProp(Slot) && Base && Base != &FElement ? (*Base)[Slot] : Fresh[Slot];
  }
  if (FElement.Extras.Empty()) return;
  std::vector<ExtraProp> Inheriting;
  for (const ExtraPropTable::Entry& E : FElement.Extras.Entries())
    if (E.Value.Is(Inherit)) Inheriting.push_back(E.Prop);
  for (const ExtraProp P : Inheriting) {
    const PropValue* Given = Parent ? Parent->Extra(P) : nullptr;
    if (Given)
      FElement.Extras.Set(P, *Given);
    else
      FElement.Extras.Erase(P);
  }
  std::vector<std::u16string> InheritingCustoms;
  for (const ExtraPropTable::Named& C : FElement.Extras.Customs())
    if (C.Value.Is(Inherit)) InheritingCustoms.push_back(C.Name.Str());
  for (const std::u16string& Name : InheritingCustoms) {
    const PropValue* Given = Parent ? Parent->Custom(Name) : nullptr;
    if (Given)
      FElement.Extras.SetCustom(Name, *Given);
    else
      FElement.Extras.EraseCustom(Name);
  }
}

bool TPropertiesMatcher::AncestorsMatch(const std::vector<SelectorPart>& Parts) const {
  TPropStack* Stack = FElement.PropStack;
  if (!Stack) return false;
  int Steps = 0;
  return PartsMatchFrom(Parts, 1, std::min(FParentIndex, Stack->Count() - 1), true, Steps);
}

// Parts from Next on against the elements from the one whose parent stands at
// Parent (Open: that element is open itself; a remembered sibling is not).
// An ancestor part that matches a nearer ancestor but leaves the parts above
// it unmatched is tried on the farther ones too ("div > p span" inside
// div > p > p), within MaxMatchSteps tries.
bool TPropertiesMatcher::PartsMatchFrom(const std::vector<SelectorPart>& Parts, size_t Next,
                                        int Parent, bool Open, int& Steps) const {
  if (Next >= Parts.size()) return true;
  if (++Steps > MaxMatchSteps) return false;
  TPropStack* Stack = FElement.PropStack;
  const SelectorPart& Below = Parts[Next - 1];
  const SelectorPart& Part = Parts[Next];
  if (Below.NeedsPreviousSibling || Below.NeedsEarlierSibling) {
    // Only the siblings before an open element are known.
    if (!Open || Parent < 0 || !Part.Pseudo.empty()) return false;
    const auto Matches = [&](const TPropStack::ElementName& Sibling) {
      return !Sibling.Tag.empty() && PartMatchesName(Part, Sibling.Tag, Sibling.Class, Sibling.ID);
    };
    const auto& Earlier = Stack->ClosedChildren(Parent);
    if (Below.NeedsPreviousSibling ? !Matches(Stack->LastClosedChild(Parent))
                                   : std::none_of(Earlier.begin(), Earlier.end(), Matches))
      return false;
    return PartsMatchFrom(Parts, Next + 1, Parent, false, Steps);
  }
  if (Below.NeedsDirectParent)
    return Parent >= 1 && PartMatchesEntry(Part, Stack->GetProp(Parent)) &&
           PartsMatchFrom(Parts, Next + 1, Parent - 1, true, Steps);
  for (int I = Parent; I >= 1 && Steps <= MaxMatchSteps; --I)
    if (PartMatchesEntry(Part, Stack->GetProp(I)) &&
        PartsMatchFrom(Parts, Next + 1, I - 1, true, Steps))
      return true;
  return false;
}

const std::vector<TPropertiesMatcher::SelectorPart>& TPropertiesMatcher::PartsOf(
    const std::u16string& Key) {
  thread_local std::unordered_map<std::u16string, std::vector<SelectorPart>> Kept;
  if (const auto It = Kept.find(Key); It != Kept.end()) return It->second;
  if (Kept.size() >= MaxKeptKeys) Kept.clear();
  return Kept.emplace(Key, SplitContextualKey(Key)).first->second;
}

bool TPropertiesMatcher::AncestorsMayMatchByWalk(const std::vector<SelectorPart>& Parts) const {
  TPropStack* Stack = FElement.PropStack;
  const int Top = Stack ? std::min(FParentIndex, Stack->Count() - 1) : 0;
  const auto AnyAncestor = [&](const auto& Has) {
    for (int I = Top; I >= 1; --I)
      if (Has(Stack->GetProp(I))) return true;
    return false;
  };
  for (size_t P = 1; P < Parts.size(); ++P) {
    const SelectorPart& Part = Parts[P];
    if (Parts[P - 1].NeedsPreviousSibling || Parts[P - 1].NeedsEarlierSibling)
      continue;  // a sibling, not an ancestor
    if (!Part.Tag.empty() &&
        !AnyAncestor([&](const TProperties& E) { return E.PropTag == Part.Tag; }))
      return false;
    if (!Part.ID.empty() && !AnyAncestor([&](const TProperties& E) { return E.PropID == Part.ID; }))
      return false;
    // Each class may come from a different ancestor, as with the sets.
    const auto SomeAncestorHas = [&](std::u16string_view One) {
      return AnyAncestor([&](const TProperties& E) {
        return !EveryClass(E.PropClass, [&](std::u16string_view Own) { return Own != One; });
      });
    };
    if (!Part.Class.empty() && !EveryClass(Part.Class, SomeAncestorHas)) return false;
  }
  return true;
}

bool TPropertiesMatcher::AncestorsMayMatch(const std::vector<SelectorPart>& Parts) {
  constexpr int WalksBeforeSets = 4;
  if (!FAncestorsKnown && FAncestorWalks < WalksBeforeSets) {
    ++FAncestorWalks;
    return AncestorsMayMatchByWalk(Parts);
  }
  if (!FAncestorsKnown) {
    FAncestorsKnown = true;
    if (TPropStack* Stack = FElement.PropStack) {
      for (int I = std::min(FParentIndex, Stack->Count() - 1); I >= 1; --I) {
        const TProperties& Entry = Stack->GetProp(I);
        FAncestorTags.insert(Entry.PropTag);
        FAncestorIDs.insert(Entry.PropID);
        EveryClass(Entry.PropClass, [this](std::u16string_view One) {
          FAncestorClasses.insert(One);
          return true;
        });
      }
    }
  }
  for (size_t P = 1; P < Parts.size(); ++P) {
    const SelectorPart& Part = Parts[P];
    if (Parts[P - 1].NeedsPreviousSibling || Parts[P - 1].NeedsEarlierSibling)
      continue;  // a sibling, not an ancestor
    if (!Part.Tag.empty() && !FAncestorTags.count(Part.Tag)) return false;
    if (!Part.ID.empty() && !FAncestorIDs.count(Part.ID)) return false;
    if (!Part.Class.empty() && !EveryClass(Part.Class, [this](std::u16string_view One) {
          return FAncestorClasses.count(One) > 0;
        }))
      return false;
  }
  return true;
}

void TPropertiesMatcher::ForEachContextualCandidate(
    const std::u16string& Prefix, const std::u16string& Tag, const std::u16string& Class,
    const std::u16string& ID, const std::u16string& Pseudo,
    const std::function<void(const std::u16string& Key, const std::vector<SelectorPart>& Parts,
                             const TProperties& Rule)>& Visit) {
  const auto Candidate = [&](const std::u16string& Key, const TProperties& Rule) {
    const auto& Parts = PartsOf(Key);
    if (Parts.empty()) return false;
    const SelectorPart& Subject = Parts[0];
    const bool PseudoOK = Subject.Pseudo == Pseudo ||
                          (Subject.Pseudo.empty() && (Pseudo.empty() || Pseudo == u"link"));
    if (Parts.size() >= 2 && EmptyOrEqual(Subject.Tag, Tag) && EmptyOrEqual(Subject.Class, Class) &&
        EmptyOrEqual(Subject.ID, ID) && PseudoOK)
      Visit(Key, Parts, Rule);
    return Subject.Tag == Tag || Subject.Class == Class || Subject.Pseudo == Pseudo ||
           Prefix == u"* ";
  };
  // By reference: a copy of the closure would not fit in the function
  // object and would be allocated on every call.
  FStyles.ForEachWithPrefix(Prefix, std::ref(Candidate));
}

void TPropertiesMatcher::FindContextual(const std::u16string& Prefix, const std::u16string& Tag,
                                        const std::u16string& Class, const std::u16string& ID,
                                        const std::u16string& Pseudo) {
  ForEachContextualCandidate(Prefix, Tag, Class, ID, Pseudo,
                             [this](const std::u16string&, const std::vector<SelectorPart>& Parts,
                                    const TProperties& Rule) {
                               if (AncestorsMayMatch(Parts) && AncestorsMatch(Parts)) Found(Rule);
                             });
}

}  // namespace norlo
