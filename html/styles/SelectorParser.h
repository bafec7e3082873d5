#pragma once
// Reads one selector of a rule's selector list into its parts (Selector.h),
// for the selectors the style list's keys cannot express.

#include <optional>
#include <string_view>

#include "html/styles/Selector.h"

namespace norlo {

class SelectorParser {
 public:
  // Functional pseudo classes inside functional pseudo classes, as deep as this.
  static constexpr int MaxNesting = 4;
  // Selectors in the list of one :is(), :where() or :not().
  static constexpr int MaxListItems = 32;
  // Compounds in one complex selector.
  static constexpr int MaxCompounds = 16;
  // Simple selectors in all, nested lists counted.
  static constexpr int MaxSimpleSelectors = 256;

  // Class and id names keep their case when NamesKeepCase, as the keys do;
  // tag, attribute and pseudo-class names are read case-blind.
  explicit SelectorParser(bool NamesKeepCase) : FNamesKeepCase(NamesKeepCase) {}

  // The selector, or nothing when some part of it is not one this engine
  // matches (a pseudo element, an unknown pseudo class, a namespace): such a
  // selector matches nothing.
  std::optional<ComplexSelector> Parse(std::u16string_view Text);

  // Whether the style list's keys hold this selector as it always has: only
  // names, classes, ids, combinators and the pseudo classes of links and
  // :first-child.
  static bool FitsKeys(std::u16string_view Text);

 private:
  bool ParseComplex(ComplexSelector& Out, int Depth);
  bool ParseList(std::vector<ComplexSelector>& Out, int Depth);
  bool ParseCompound(Compound& Out, Specificity& Weight, bool& NeedsStructure,
                     bool& NeedsAttributes, int Depth);
  bool ParseAttribute(AttributeTest& Out);
  bool ParsePseudo(PseudoClass& Out, Specificity& Weight, bool& NeedsStructure,
                   bool& NeedsAttributes, int Depth);
  bool ParseNth(NthPattern& Out);
  std::u16string ReadIdent();
  bool ReadValue(std::u16string& Out);
  void SkipBlanks();
  bool AtEnd() const { return FPos >= FText.size(); }
  char16_t Peek(std::size_t Ahead = 0) const {
    return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : u'\0';
  }
  bool CountSimple() { return ++FSimple <= MaxSimpleSelectors; }

  bool FNamesKeepCase;
  std::u16string_view FText;
  std::size_t FPos = 0;
  int FSimple = 0;
  bool FSiblings = false;  // some combinator read so far reaches a sibling
  bool FBadName = false;   // a name escapes a control character
};

}  // namespace norlo
