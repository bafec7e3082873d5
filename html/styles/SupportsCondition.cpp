#include "html/styles/SupportsCondition.h"

#include <string>

#include "html/styles/ExtraProps.h"
#include "html/styles/LayoutShorthands.h"
#include "html/styles/PropIndices.h"
#include "html/styles/ShorthandExpander.h"
#include "html/styles/TProperties.h"
#include "html/styles/VarSubstitution.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

// Parentheses nested deeper than this make the condition fail rather than recurse on.
constexpr int MaxNesting = 16;

bool DeclarationSupported(std::u16string_view Name, std::u16string_view Value) {
  if (Value.empty()) return false;
  // Custom properties take any value; var() is substituted in any property.
  if (IsCustomPropertyName(Name)) return true;
  if (HasVarFunction(Value))
    return FindPropByCssName(Name) || FindExtraPropByCssName(Name) ||
           ShorthandExpander::Find(Name) >= 0;
  if (Name == u"display") {
    TProperties Probe;
    Probe.AddPropertyByName(Name, std::u16string(Value));
    return DisplayIsLaidOut(Probe.GetDisplay());
  }
  // The columns and the flexible and grid boxes' own properties are stored, not yet laid out.
  if (const auto Extra = FindExtraPropByCssName(Name))
    return IsLaidOutProp(*Extra) && ParseExtraValue(*Extra, Value).has_value();
  if (const int Layout = FindLayoutShorthand(Name); Layout >= 0) {
    bool Declared = false, Supported = true;
    ExpandLayoutShorthand(Layout, Value,
                          [&](const std::u16string& Longhand, const std::u16string&) {
                            Declared = true;
                            const auto Extra = FindExtraPropByCssName(Longhand);
                            Supported = Supported && Extra && IsLaidOutProp(*Extra);
                          });
    return Declared && Supported;
  }
  return FindPropByCssName(Name).has_value() || ShorthandExpander::Find(Name) >= 0;
}

class ConditionReader {
 public:
  explicit ConditionReader(std::u16string_view Text) : FRest(Text) {}

  // The whole text as one condition; false when anything is left over or broken.
  bool ReadAll() {
    const bool Holds = Condition(0);
    return !FBroken && platform::TrimBlanks(FRest).empty() && Holds;
  }

 private:
  // not <in-parens> | <in-parens> [and <in-parens>]* | <in-parens> [or <in-parens>]*
  bool Condition(int Depth) {
    if (TakeWord(u"not")) return !InParens(Depth);
    bool Holds = InParens(Depth);
    std::u16string_view Joiner;
    for (;;) {
      std::u16string_view Word = u"and";
      if (!TakeWord(Word)) {
        Word = u"or";
        if (!TakeWord(Word)) return Holds;
      }
      if (!Joiner.empty() && Joiner != Word) FBroken = true;  // "a and b or c" is not a condition
      Joiner = Word;
      const bool Next = InParens(Depth);
      Holds = Word == u"and" ? Holds && Next : Holds || Next;
    }
  }

  // "(" condition ")" | "(" name ":" value ")" | anything else in parentheses (holds not).
  bool InParens(int Depth) {
    FRest = platform::TrimBlanks(FRest);
    if (FRest.empty() || FRest.front() != u'(' || Depth >= MaxNesting) {
      FBroken = true;
      return false;
    }
    const std::size_t Close = MatchingClose();
    if (Close == std::u16string_view::npos) {
      FBroken = true;
      return false;
    }
    const std::u16string_view Inside = platform::TrimBlanks(FRest.substr(1, Close - 1));
    FRest.remove_prefix(Close + 1);
    if (!Inside.empty() &&
        (Inside.front() == u'(' || Inside.starts_with(u"not ") || Inside.starts_with(u"not("))) {
      ConditionReader Nested(Inside);
      const bool Holds = Nested.Condition(Depth + 1);
      if (Nested.FBroken || !platform::TrimBlanks(Nested.FRest).empty()) FBroken = true;
      return Holds;
    }
    const std::size_t Colon = Inside.find(u':');
    if (Colon == std::u16string_view::npos) return false;
    return DeclarationSupported(platform::TrimBlanks(Inside.substr(0, Colon)),
                                platform::TrimBlanks(Inside.substr(Colon + 1)));
  }

  // The ")" that closes the "(" at the front, past nested parentheses and quotes.
  std::size_t MatchingClose() const {
    int Open = 0;
    char16_t Quote = 0;
    for (std::size_t I = 0; I < FRest.size(); ++I) {
      const char16_t C = FRest[I];
      if (Quote) {
        if (C == Quote) Quote = 0;
      } else if (C == u'"' || C == u'\'') {
        Quote = C;
      } else if (C == u'(') {
        ++Open;
      } else if (C == u')' && --Open == 0) {
        return I;
      }
    }
    return std::u16string_view::npos;
  }

  // Takes Word when it stands next, followed by a blank or "(".
  bool TakeWord(std::u16string_view Word) {
    const std::u16string_view Rest = platform::TrimBlanks(FRest);
    if (!Rest.starts_with(Word)) return false;
    if (Rest.size() > Word.size() && Rest[Word.size()] != u' ' && Rest[Word.size()] != u'(')
      return false;
    FRest = Rest.substr(Word.size());
    return true;
  }

  std::u16string_view FRest;
  bool FBroken = false;
};

}  // namespace

bool SupportsConditionHolds(std::u16string_view Condition) {
  return ConditionReader(Condition).ReadAll();
}

}  // namespace norlo
