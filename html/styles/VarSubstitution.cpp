/*
 * Replaces var() calls in style text and works out custom properties that refer to one another.
 * SubstituteVars scans a text and asks a lookup callback for the names it meets, falling back to
 * the text after the comma. For the custom properties themselves, CustomResolver supplies that
 * callback: Lookup calls Resolve for a property still waiting, and Resolve calls SubstituteVars
 * again, so references are followed depth first. Results are written back to the table, or the
 * property is erased from it, and the state in FWork keeps a property from being worked out twice.
 */
#include "html/styles/VarSubstitution.h"

#include <algorithm>
#include <vector>

#include "html/styles/ExtraPropTable.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/ValueWords.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

bool IsNameCharacter(char16_t C) {
  return C == u'-' || C == u'_' || (C >= u'0' && C <= u'9') || (C >= u'a' && C <= u'z') ||
         (C >= u'A' && C <= u'Z') || C >= 0x80;
}

// Where the string that opens at Text[At] ends (just past its closing quote), or npos
// when it never closes.
std::size_t PastString(std::u16string_view Text, std::size_t At) {
  const char16_t Quote = Text[At];
  for (std::size_t I = At + 1; I < Text.size(); ++I) {
    // The character after a backslash is skipped, so an escaped quote does not end the string.
    if (Text[I] == u'\\')
      ++I;
    else if (Text[I] == Quote)
      return I + 1;
  }
  return std::u16string_view::npos;
}

// Whether a var( call starts at Text[At].
bool VarAt(std::u16string_view Text, std::size_t At) {
  if (At + 4 > Text.size() || Text[At + 3] != u'(') return false;
  // A name character just before means a longer function name, such as "myvar(".
  if (At > 0 && IsNameCharacter(Text[At - 1])) return false;
  return platform::AsciiEqualsIgnoreCase(Text.substr(At, 3), u"var");
}

// The ")" that closes the parenthesis opened just before Text[From], and the first
// comma at that level, if any; false when it never closes.
bool FindClose(std::u16string_view Text, std::size_t From, std::size_t& Close, std::size_t& Comma) {
  // Depth 0 is the level of the call's own arguments. In "--a, rgb(1, 2))" the comma after --a is
  // recorded, those inside rgb lie at depth 1, and the last parenthesis is the one returned.
  int Depth = 0;
  Comma = std::u16string_view::npos;
  for (std::size_t I = From; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'"' || C == u'\'') {
      const std::size_t End = PastString(Text, I);
      if (End == std::u16string_view::npos) return false;
      // The loop's own increment then lands just past the closing quote.
      I = End - 1;
    } else if (C == u'(') {
      ++Depth;
    } else if (C == u')') {
      if (Depth == 0) {
        Close = I;
        return true;
      }
      --Depth;
    } else if (C == u',' && Depth == 0 && Comma == std::u16string_view::npos) {
      Comma = I;
    }
  }
  return false;
}

// Works out an element's custom properties that use var(), each once, following
// their references depth first and marking those found in a cycle.
class CustomResolver {
 public:
  // Names and raw texts are copied, because the table's entries are replaced and erased while the
  // work runs. FWork keeps the table's order, which the binary search in IndexOf depends on, and
  // does not grow afterwards, so references into it stay valid.
  CustomResolver(ExtraPropTable& Table, StyleBudget& Budget) : FTable(Table), FBudget(Budget) {
    for (const ExtraPropTable::Named& C : Table.Customs())
      if (HasVarFunction(C.Value.Str())) FWork.push_back({C.Name.Str(), C.Value.Str()});
  }

  void Run() {
    // Following references may already have settled a property further on, hence the check of its
    // state.
    for (std::size_t I = 0; I < FWork.size(); ++I)
      if (FWork[I].Is == State::Waiting) Resolve(I, 0);
  }

 private:
  enum class State : uint8_t { Waiting, Active, Done, Invalid };
  struct Work {
    std::u16string Name, Raw;
    State Is = State::Waiting;
    bool InCycle = false;
  };

  std::optional<std::size_t> IndexOf(std::u16string_view Name) const {
    // In name order, as the table keeps them.
    const auto It =
        std::lower_bound(FWork.begin(), FWork.end(), Name,
                         [](const Work& W, std::u16string_view Wanted) { return W.Name < Wanted; });
    if (It == FWork.end() || It->Name != Name) return std::nullopt;
    return static_cast<std::size_t>(It - FWork.begin());
  }

  std::optional<std::u16string> Lookup(std::u16string_view Name, int Depth) {
    const auto Index = IndexOf(Name);
    if (!Index) {
      // A property without var() has no work entry, so its text in the table is final.
      const PropValue* V = FTable.FindCustom(Name);
      return V ? std::optional<std::u16string>(V->Str()) : std::nullopt;
    }
    Work& W = FWork[*Index];
    switch (W.Is) {
      // Resolve stores the result before it sets Done, so the table is sure to hold the name here.
      case State::Done: return FTable.FindCustom(Name)->Str();
      case State::Invalid: return std::nullopt;
      case State::Active: {
        // Every property from this one up to the one asking is in the cycle.
        const auto From = std::find(FActive.begin(), FActive.end(), *Index);
        // With a using b, b using c and c using b, FActive is a, b, c when b is asked for again. b
        // and c are marked; a is not, and may still use its fallback for b.
        for (auto It = From; It != FActive.end(); ++It) FWork[*It].InCycle = true;
        return std::nullopt;
      }
      case State::Waiting: return Resolve(*Index, Depth);
    }
    return std::nullopt;
  }

  std::optional<std::u16string> Resolve(std::size_t Index, int Depth) {
    FWork[Index].Is = State::Active;
    FActive.push_back(Index);
    const CustomLookup Look = [this](std::u16string_view Name, int D) { return Lookup(Name, D); };
    std::optional<std::u16string> Result =
        Depth > VarLimits::kMaxDepth ? std::nullopt : SubstituteVars(FWork[Index].Raw, Look, Depth);
    FActive.pop_back();
    Work& W = FWork[Index];
    // The cycle mark is tested even when there is a result, since a fallback must not rescue a
    // member of a cycle. The budget comes last, so only results that are otherwise valid are
    // charged to it.
    if (!Result || W.InCycle ||
        !FBudget.TakeSubstituted(static_cast<std::int64_t>(Result->size()))) {
      W.Is = State::Invalid;
      FTable.EraseCustom(W.Name);
      return std::nullopt;
    }
    W.Is = State::Done;
    FTable.SetCustom(W.Name, PropValue(*Result));
    return Result;
  }

  ExtraPropTable& FTable;
  StyleBudget& FBudget;
  std::vector<Work> FWork;
  std::vector<std::size_t> FActive;  // being worked out, outermost first
};

}  // namespace

bool IsCustomPropertyName(std::u16string_view Name) {
  return Name.size() > 2 && Name[0] == u'-' && Name[1] == u'-';
}

bool HasVarFunction(std::u16string_view Text) {
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'"' || C == u'\'') {
      const std::size_t End = PastString(Text, I);
      // Text with an unclosed string counts as having no call, unless one came before that string.
      if (End == std::u16string_view::npos) return false;
      I = End - 1;
    } else if ((C == u'v' || C == u'V') && VarAt(Text, I)) {
      return true;
    }
  }
  return false;
}

std::optional<std::u16string> SubstituteVars(std::u16string_view Text, const CustomLookup& Lookup,
                                             int Depth) {
  // Fallbacks recurse through this function without passing Resolve, so the depth has to be
  // limited here too.
  if (Depth > VarLimits::kMaxDepth) return std::nullopt;
  std::u16string Out;
  std::size_t I = 0;
  while (I < Text.size()) {
    const char16_t C = Text[I];
    if (C == u'"' || C == u'\'') {
      const std::size_t End = PastString(Text, I);
      if (End == std::u16string_view::npos) return std::nullopt;
      // Strings are copied whole, which leaves a "var(" inside quotes as plain text.
      Out.append(Text.substr(I, End - I));
      I = End;
    } else if ((C == u'v' || C == u'V') && VarAt(Text, I)) {
      std::size_t Close = 0, Comma = 0;
      if (!FindClose(Text, I + 4, Close, Comma)) return std::nullopt;
      const std::size_t NameEnd = Comma == std::u16string_view::npos ? Close : Comma;
      const std::u16string_view Name = TrimBlanks(Text.substr(I + 4, NameEnd - I - 4));
      if (!IsCustomPropertyName(Name)) return std::nullopt;
      // The value is inserted without being scanned again, so a Lookup must return text whose own
      // var() calls are already replaced.
      if (std::optional<std::u16string> Value = Lookup(Name, Depth + 1)) {
        Out += *Value;
      } else if (Comma != std::u16string_view::npos) {
        // The fallback is worked out only when the lookup fails, so a malformed one does no harm
        // while the property exists. An empty fallback, as in "var(--x,)", is valid and adds
        // nothing.
        const std::optional<std::u16string> Fallback = SubstituteVars(
            TrimBlanks(Text.substr(Comma + 1, Close - Comma - 1)), Lookup, Depth + 1);
        if (!Fallback) return std::nullopt;
        Out += *Fallback;
      } else {
        return std::nullopt;
      }
      I = Close + 1;
    } else {
      Out += C;
      ++I;
    }
    // Checking after each piece stops nested references from multiplying the text far beyond the
    // limit.
    if (Out.size() > VarLimits::kMaxLength) return std::nullopt;
  }
  return Out;
}

void ResolveCustomProperties(ExtraPropTable& Table, StyleBudget& Budget) {
  if (Table.Customs().empty()) return;
  CustomResolver(Table, Budget).Run();
}

}  // namespace norlo
