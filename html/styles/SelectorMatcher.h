#pragma once
// Matches a selector read into its parts (Selector.h) against an element on
// the property stack: its open ancestors, the siblings that closed before it
// and where the page's structure scan places it.

#include <string>

#include "html/styles/Selector.h"

namespace norlo {

class TPropStack;
struct ElementRecord;

class SelectorMatcher {
 public:
  // Steps of one match, ancestors and siblings tried counted: past this many
  // the selector is taken not to match, however its combinators nest.
  static constexpr int MaxSteps = 4096;

  explicit SelectorMatcher(TPropStack& Stack) : FStack(Stack) {}

  // Whether Selector matches the open element at Index.
  bool Matches(const ComplexSelector& Selector, int Index);

 private:
  // An open element (Index its place on the stack) or a sibling that closed
  // (Index -1), with the place of its parent on the stack (-1 for the root).
  struct Element {
    const ElementRecord* Record = nullptr;
    int Index = -1;
    int Parent = -1;
  };
  // The names of an element: an open one's from its properties.
  struct Names {
    const std::u16string& Tag;
    const std::u16string& Class;
    const std::u16string& ID;
    const std::u16string& Pseudo;
  };
  Names NamesOf(const Element& E) const;
  Element OpenElement(int Index) const;
  int ParentOf(int Index) const;
  bool MatchFrom(const ComplexSelector& Selector, std::size_t K, const Element& E);
  bool CompoundMatches(const Compound& C, const Element& E);
  bool PseudoMatches(const PseudoClass& P, const Element& E);
  bool AnyMatches(const std::vector<ComplexSelector>& List, const Element& E);
  // The sibling just before E, when it is kept.
  bool PreviousSibling(const Element& E, Element& Out) const;

  TPropStack& FStack;
  int FSteps = 0;
};

}  // namespace norlo
