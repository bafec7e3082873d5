#pragma once
// A selector the sorted keys of a style list cannot express (attribute tests,
// :not(), :is(), :nth-child() and the other structural pseudo classes), read
// into its parts once and matched part by part (SelectorMatcher).
//
// Compounds are kept subject first: Compounds[0] is the element the rule
// styles, and each later compound is reached from the one before it through
// that one's Combinator.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norlo {

// Specificity as CSS counts it: ids, then classes, attributes and pseudo
// classes, then type selectors. Each count saturates at 1023.
struct Specificity {
  std::uint32_t Packed = 0;  // ids << 20 | classes << 10 | types

  static Specificity Of(unsigned Ids, unsigned Classes, unsigned Types);
  Specificity operator+(Specificity Other) const;
  bool operator<(Specificity Other) const { return Packed < Other.Packed; }
  bool operator==(const Specificity&) const = default;
};

struct ComplexSelector;

struct AttributeTest {
  enum class Kind : std::uint8_t {
    Exists,     // [a]
    Equals,     // [a=v]
    Includes,   // [a~=v]: one of the blank-separated words
    DashMatch,  // [a|=v]: v, or v followed by "-"
    Prefix,     // [a^=v]
    Suffix,     // [a$=v]
    Substring,  // [a*=v]
  };
  Kind Test = Kind::Exists;
  std::u16string Name;  // lower case
  std::u16string Value;
  bool CaseBlind = false;  // the " i" flag
};

// An+B: the positions A*n + B for n = 0, 1, 2, ...
struct NthPattern {
  int A = 0;
  int B = 0;
  bool Matches(long long Position) const;
};

struct PseudoClass {
  enum class Kind : std::uint8_t {
    State,       // link, visited, hover: the element's state name
    FirstChild,  // no element closed before it in its parent
    Root,        // the page's root element
    Empty,       // no element and no text inside
    NthChild,    // also :first-child... of S, :last-child... (FromEnd)
    NthOfType,   // also :first-of-type, :last-of-type
    OnlyChild,
    OnlyOfType,
    Not,  // none of List
    Is,   // any of List (also :where, :matches, :any)
  };
  Kind Test = Kind::State;
  bool FromEnd = false;  // nth-last-child, nth-last-of-type, last-child, last-of-type
  NthPattern Nth;
  std::u16string State;  // for State
  // For Not and Is, and the "of S" of nth-child.
  std::vector<ComplexSelector> List;
  bool OfSelector = false;  // nth-child(... of S)
};

struct Compound {
  std::u16string Tag;  // empty: any element
  std::vector<std::u16string> Classes;
  std::u16string ID;
  std::vector<AttributeTest> Attributes;
  std::vector<PseudoClass> Pseudos;
  // How the next compound (further from the subject) relates to this one:
  // ' ' an ancestor, '>' the parent, '+' the sibling just before, '~' some
  // sibling before; 0 for the last compound.
  char16_t Combinator = 0;
};

struct ComplexSelector {
  std::vector<Compound> Compounds;  // the subject first
  Specificity Weight;
  // Something in it asks where the element stands among its siblings
  // (:nth-child, :last-child, :empty and the like), which the page's
  // structure scan tells.
  bool NeedsStructure = false;
  // Something in it tests attributes.
  bool NeedsAttributes = false;
  // Some combinator in it reaches a sibling, however deep in its lists.
  bool NeedsSiblings = false;
};

}  // namespace norlo
