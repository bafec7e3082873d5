/*
 * Decides whether a parsed selector matches an element by walking outward from the subject.
 * MatchFrom tests compound K with CompoundMatches, then follows its combinator to the candidates
 * for K + 1 and calls itself on them, backtracking where several are possible. Pseudo classes that
 * carry lists lead back into MatchFrom through AnyMatches. The whole recursion shares the step
 * count FSteps, which Matches sets to zero before it starts.
 */
#include "html/styles/SelectorMatcher.h"

#include <algorithm>

#include "html/styles/ClassList.h"
#include "html/styles/ElementRecord.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TProperties.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

bool AttributeMatches(const AttributeTest& T, const ElementRecord& R) {
  const auto It =
      std::find_if(R.Attributes.begin(), R.Attributes.end(),
                   [&](const ElementRecord::Attribute& A) { return A.first == T.Name; });
  if (It == R.Attributes.end()) return false;
  using K = AttributeTest::Kind;
  if (T.Test == K::Exists) return true;
  std::u16string_view Value = It->second;
  // The lowered copies are declared out here because Value and Want become views into them and are
  // read after the block ends.
  std::u16string Folded;
  std::u16string_view Want = T.Value;
  std::u16string WantFolded;
  if (T.CaseBlind) {
    Folded = platform::AsciiLowerCase(std::u16string(Value));
    WantFolded = platform::AsciiLowerCase(T.Value);
    Value = Folded;
    Want = WantFolded;
  }
  switch (T.Test) {
    case K::Equals: return Value == Want;
    case K::Includes: {
      // One word of the value can be neither empty nor hold a blank, so such a wanted text matches
      // nothing. This also keeps the empty pieces between doubled blanks from matching.
      if (Want.empty() || Want.find_first_of(u" \t\n\r\f") != std::u16string_view::npos)
        return false;
      std::size_t Start = 0;
      while (Start < Value.size()) {
        const std::size_t End = std::min(Value.find_first_of(u" \t\n\r\f", Start), Value.size());
        if (Value.substr(Start, End - Start) == Want) return true;
        Start = End + 1;
      }
      return false;
    }
    // "en" matches "en" and "en-US" but not "english".
    case K::DashMatch:
      return Value == Want ||
             (Value.starts_with(Want) && Value.size() > Want.size() && Value[Want.size()] == u'-');
    // Every string starts with, ends with and contains the empty string, so an empty wanted text
    // is refused in these three tests.
    case K::Prefix: return !Want.empty() && Value.starts_with(Want);
    case K::Suffix: return !Want.empty() && Value.ends_with(Want);
    case K::Substring: return !Want.empty() && Value.find(Want) != std::u16string_view::npos;
    case K::Exists: return true;
  }
  return false;
}

}  // namespace

int SelectorMatcher::ParentOf(int Index) const {
  if (Index <= 0 || Index >= FStack.Count()) return -1;
  // An element standing for the one below it in another state has that
  // one's parent.
  return FStack.RecordAt(Index).StateOf ? ParentOf(Index - 1) : Index - 1;
}

SelectorMatcher::Names SelectorMatcher::NamesOf(const Element& E) const {
  static const std::u16string Html = u"html";
  static const std::u16string None;
  // The base of the stack stands for the root element.
  if (E.Index == 0) return {Html, None, None, None};
  if (E.Index > 0) {
    const TProperties& P = FStack.GetProp(E.Index);
    return {P.PropTag, P.PropClass, P.PropID, P.PropPseudo};
  }
  const ElementRecord& R = *E.Record;
  return {R.Tag, R.Class, R.ID, R.Pseudo};
}

SelectorMatcher::Element SelectorMatcher::OpenElement(int Index) const {
  return {&FStack.RecordAt(Index), Index, ParentOf(Index)};
}

bool SelectorMatcher::Matches(const ComplexSelector& Selector, int Index) {
  if (Index < 0 || Index >= FStack.Count() || Selector.Compounds.empty()) return false;
  // Reset only here, so nested lists draw on the same budget as the selector around them.
  FSteps = 0;
  return MatchFrom(Selector, 0, OpenElement(Index));
}

bool SelectorMatcher::PreviousSibling(const Element& E, Element& Out) const {
  if (E.Parent < 0) return false;
  // Closed siblings are numbered from 1. An open element with four closed siblings asks for number
  // 4; a closed one numbered 4 asks for number 3.
  const int Seq = E.Index >= 0 ? FStack.ClosedCount(E.Parent) : E.Record->ClosedSeq - 1;
  const ElementRecord* Before = FStack.ClosedChild(E.Parent, Seq);
  if (!Before) return false;
  Out = {Before, -1, E.Parent};
  return true;
}

bool SelectorMatcher::MatchFrom(const ComplexSelector& Selector, std::size_t K, const Element& E) {
  if (++FSteps > MaxSteps) return false;
  const Compound& C = Selector.Compounds[K];
  if (!CompoundMatches(C, E)) return false;
  if (K + 1 == Selector.Compounds.size()) return true;
  switch (C.Combinator) {
    case u'>': return E.Parent >= 0 && MatchFrom(Selector, K + 1, OpenElement(E.Parent));
    case u' ':
      // Each ancestor is tried with all the rest of the selector, not just the next compound. For
      // "div > p a", a nearest p without a div parent fails and a farther p still gets its turn.
      for (int P = E.Parent; P >= 0; P = ParentOf(P)) {
        if (MatchFrom(Selector, K + 1, OpenElement(P))) return true;
        // Once the budget is spent every further try would fail at once, so the walk up stops.
        if (FSteps > MaxSteps) return false;
      }
      return false;
    case u'+': {
      Element Before;
      return PreviousSibling(E, Before) && MatchFrom(Selector, K + 1, Before);
    }
    case u'~': {
      if (E.Parent < 0) return false;
      bool Found = false;
      FStack.ForEachClosedChild(E.Parent, E.Index >= 0 ? 0 : E.Record->ClosedSeq,
                                [&](const ElementRecord& R) {
                                  Found = MatchFrom(Selector, K + 1, {&R, -1, E.Parent});
                                  // Answers false once a sibling has matched or the steps have run
                                  // out.
                                  return !Found && FSteps <= MaxSteps;
                                });
      return Found;
    }
    default: return false;
  }
}

bool SelectorMatcher::CompoundMatches(const Compound& C, const Element& E) {
  const Names N = NamesOf(E);
  // An empty tag or id in the compound asks for nothing, so "*" and ".a" pass both tests.
  if (!C.Tag.empty() && C.Tag != N.Tag) return false;
  if (!C.ID.empty() && C.ID != N.ID) return false;
  for (const std::u16string& Class : C.Classes)
    if (!ClassListContains(N.Class, Class)) return false;
  for (const AttributeTest& A : C.Attributes)
    if (!AttributeMatches(A, *E.Record)) return false;
  for (const PseudoClass& P : C.Pseudos)
    if (!PseudoMatches(P, E)) return false;
  return true;
}

bool SelectorMatcher::AnyMatches(const std::vector<ComplexSelector>& List, const Element& E) {
  // An empty selector is passed over because MatchFrom reads Compounds[K] without a check.
  for (const ComplexSelector& S : List)
    if (!S.Compounds.empty() && MatchFrom(S, 0, E)) return true;
  return false;
}

bool SelectorMatcher::PseudoMatches(const PseudoClass& P, const Element& E) {
  using K = PseudoClass::Kind;
  const ElementRecord& R = *E.Record;
  const Names N = NamesOf(E);
  switch (P.Test) {
    case K::State: return N.Pseudo == P.State;
    case K::FirstChild:
      // As the builder sees it: no element closed in the parent before it.
      if (E.Parent < 0) return false;
      return E.Index >= 0 ? FStack.ClosedCount(E.Parent) == 0 : R.ClosedSeq == 1;
    // The html element when the page has its tag, or else the base of the
    // stack, which stands for it.
    case K::Root: return E.Index == 0 || (E.Parent == 0 && N.Tag == u"html");
    case K::Not: return !AnyMatches(P.List, E);
    case K::Is: return AnyMatches(P.List, E);
    // The kinds answered above need no structure facts and must be settled before the lookup
    // below, which fails the match when there are none.
    default: break;
  }
  const ElementFacts* F = FStack.FactsOf(R, N.Tag);
  if (!F) return false;
  switch (P.Test) {
    case K::Empty: return F->Empty;
    case K::OnlyChild: return F->ChildIndex == 1 && F->Following == 0;
    case K::OnlyOfType: return F->TypeIndex == 1 && F->FollowingOfType == 0;
    case K::NthChild:
      // Counting only the siblings some selector matches needs them all,
      // which the stack does not keep.
      if (P.OfSelector) return false;
      // From the end, the position is the number of siblings following plus one: the last child
      // has 0 following and so stands at 1.
      return P.Nth.Matches(P.FromEnd ? F->Following + 1 : F->ChildIndex);
    case K::NthOfType: return P.Nth.Matches(P.FromEnd ? F->FollowingOfType + 1 : F->TypeIndex);
    default: return false;
  }
}

}  // namespace norlo
