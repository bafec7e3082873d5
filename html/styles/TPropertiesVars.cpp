// Custom properties and the declarations that use var(): kept as written in the
// rules, applied to an element once its custom properties are known.

#include <optional>
#include <string>

#include "html/styles/ColorParser.h"
#include "html/styles/ShorthandExpander.h"
#include "html/styles/StyleBudget.h"
#include "html/styles/TProperties.h"
#include "html/styles/TStyleList.h"
#include "html/styles/ValueWords.h"
#include "html/styles/VarSubstitution.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

using P = PropIndices;

// Only names found in one of the three tables (slots, extras, shorthands) can wait as late
// declarations; StoreVarDeclaration returns false for other names.
bool IsDeclarable(std::u16string_view Name) {
  return FindPropByCssName(Name) || FindExtraPropByCssName(Name) ||
         ShorthandExpander::Find(Name) >= 0;
}

// StoreLonghand tests the values for these slots with ParseColor before storing them, so a
// substituted text that is no colour makes the declaration unset.
bool IsColorSlot(P Slot) {
  switch (Slot) {
    case P::Color:
    case P::BackgroundColor:
    case P::BorderColor:
    case P::BorderTopColor:
    case P::BorderRightColor:
    case P::BorderBottomColor:
    case P::BorderLeftColor: return true;
    default: return false;
  }
}

// The slots that storing a declaration of Slot may set besides Slot itself.
void AddSlotsSetWith(P Slot, SlotMask& Slots) {
  static constexpr P SideStyles[] = {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle,
                                     P::BorderLeftStyle};
  static constexpr P SideColors[] = {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor,
                                     P::BorderLeftColor};
  Slots.Add(Idx(Slot));
  // The shared border slots and their sides are set together, so the mask has to name both:
  // border-style adds BorderStyle and its four sides, while border-left-style adds BorderLeftStyle
  // and BorderStyle. A single side's colour adds only itself.
  if (Slot == P::BorderStyle)
    for (const P Side : SideStyles) Slots.Add(Idx(Side));
  if (Slot == P::BorderColor)
    for (const P Side : SideColors) Slots.Add(Idx(Side));
  for (const P Side : SideStyles)
    if (Slot == Side) Slots.Add(Idx(P::BorderStyle));
}

// A slot as a fresh element holds it.
PropValue FreshValue(P Slot) {
  // Box slots and z-index do not start as a default-constructed PropValue, so unsetting them needs
  // their own starting values.
  if (IsBoxSlot(Slot)) return PropValue(UnsetLength);
  if (Slot == P::ZIndex) return PropValue(0);
  return PropValue();
}

// A declaration invalid once substituted: its properties as if it were not there at
// all but for the cascade, inherited or initial.
void TakeUnset(std::u16string_view Name, TProperties& Resolved, SlotMask& Slots) {
  if (const auto Slot = FindPropByCssName(Name)) {
    Resolved[*Slot] = IsInheritedProp(*Slot) ? PropValue(InheritKeyword) : FreshValue(*Slot);
    Slots.Add(Idx(*Slot));
  } else if (const auto Extra = FindExtraPropByCssName(Name)) {
    // Slots has no place for extras; they travel in Resolved.Extras alone, with a keyword instead
    // of a fresh value when they do not inherit.
    Resolved.Extras.Set(*Extra,
                        PropValue(IsInheritedExtraProp(*Extra) ? InheritKeyword : InitialKeyword));
  } else if (const int Shorthand = ShorthandExpander::Find(Name); Shorthand >= 0) {
    // Each longhand the shorthand declares.
    ShorthandExpander::Expand(Shorthand, InheritKeyword, nullptr,
                              [&](const std::u16string& Longhand, const std::u16string&) {
                                // Without this test, a shorthand that lists its own name among its
                                // longhands would call itself without end.
                                if (Longhand != Name) TakeUnset(Longhand, Resolved, Slots);
                              });
  }
}

// A longhand as a sheet stores it; false when the value is invalid for it.
bool StoreLonghand(std::u16string_view Name, const std::u16string& Value, TProperties& Resolved,
                   SlotMask& Slots) {
  if (const auto Slot = FindPropByCssName(Name)) {
    // The parsed colour is dropped: the parse only tells whether the text is valid, and the text
    // itself is what gets stored. "inherit" is let through, as it is no colour but still a legal
    // value.
    platform::Color Unused = 0;
    if (IsColorSlot(*Slot) && !platform::AsciiEqualsIgnoreCase(Value, InheritKeyword) &&
        !ParseColor(Value, false, Unused))
      return false;
    Resolved.StoreDeclaration(*Slot, Value, false);
    AddSlotsSetWith(*Slot, Slots);
    return true;
  }
  if (const auto Extra = FindExtraPropByCssName(Name))
    return Resolved.StoreExtraDeclaration(*Extra, Value);
  return true;  // a name nothing stores
}

}  // namespace

// True means the declaration has been taken here completely. Custom properties are kept trimmed
// but otherwise as written, with their CSS-wide keywords brought to one spelling.
bool TProperties::StoreVarDeclaration(std::u16string_view Name, std::u16string_view Value) {
  const std::u16string_view V = TrimBlanks(Value);
  if (IsCustomPropertyName(Name)) {
    // Custom properties inherit by default, so "unset" means the same as "inherit" for them.
    const bool Inherit = platform::AsciiEqualsIgnoreCase(V, InheritKeyword) ||
                         platform::AsciiEqualsIgnoreCase(V, u"unset");
    const bool Initial = platform::AsciiEqualsIgnoreCase(V, InitialKeyword);
    Extras.SetCustom(Name, Inherit   ? PropValue(InheritKeyword)
                           : Initial ? PropValue(InitialKeyword)
                                     : PropValue(std::u16string(V)));
    return true;
  }
  const bool UsesVar = HasVarFunction(V);
  // Once a rule holds a late declaration, its later plain ones are queued as well, though the
  // result is still false for them. With "color: var(--a); color: red" both are queued in that
  // order, so red wins again when the queue is replayed.
  if ((!UsesVar && !Extras.HasLate()) || !IsDeclarable(Name)) return false;
  Extras.AddLate(Name, V);
  return UsesVar;
}

// Substitutes var() if there is any, then stores the text as a longhand or through the shorthand's
// expansion. Every failure on the way ends in TakeUnset, so a bad declaration still takes its
// place in the cascade and does not let an earlier one show through.
void TProperties::ResolveLateDeclaration(std::u16string_view Name, std::u16string_view Value,
                                         TProperties& Resolved, SlotMask& Slots,
                                         StyleBudget& Budget) const {
  std::u16string Text(Value);
  if (HasVarFunction(Text)) {
    // Looks only at this element's own custom properties, which ApplyLateDeclarations has resolved
    // beforehand if the merged rules set some.
    const CustomLookup Lookup = [this](std::u16string_view Custom,
                                       int) -> std::optional<std::u16string> {
      const PropValue* V = Extras.FindCustom(Custom);
      return V ? std::optional<std::u16string>(V->Str()) : std::nullopt;
    };
    std::optional<std::u16string> Substituted = SubstituteVars(Text, Lookup, 0);
    // The budget is charged by the length of the substituted text, because nested var() can make a
    // short declaration grow very long. A refusal is treated like a failed substitution.
    if (!Substituted || !Budget.TakeSubstituted(static_cast<std::int64_t>(Substituted->size()))) {
      TakeUnset(Name, Resolved, Slots);
      return;
    }
    // Values are read in lower case but for the strings some properties show.
    Text = std::u16string(TrimBlanks(*Substituted));
    if (!KeepsValueCase(Name)) Text = platform::AsciiLowerCase(Text);
    if (Text.empty()) {
      TakeUnset(Name, Resolved, Slots);
      return;
    }
  }
  if (const int Shorthand = ShorthandExpander::Find(Name); Shorthand >= 0) {
    bool Valid = true;
    ShorthandExpander::Expand(Shorthand, ShorthandExpander::ShorthandValue(Name, Text), nullptr,
                              [&](const std::u16string& Longhand, const std::u16string& V) {
                                // StoreLonghand stands before Valid so that it runs for each
                                // longhand even after one has failed. A single failure then unsets
                                // the whole shorthand below.
                                Valid = StoreLonghand(Longhand, V, Resolved, Slots) && Valid;
                              });
    if (!Valid) TakeUnset(Name, Resolved, Slots);
    return;
  }
  if (!StoreLonghand(Name, ShorthandExpander::DeclaredValue(Name, Text), Resolved, Slots))
    TakeUnset(Name, Resolved, Slots);
}

// Sources must be in merge order. If rule A has "color: var(--c)" and a later rule B has "color:
// red", A's substituted colour is merged first and B is merged again after it, so red stays.
bool TProperties::ApplyLateDeclarations(const std::vector<const TProperties*>& Sources,
                                        bool SetCustoms, TStyleList& Styles) {
  if (SetCustoms) ResolveCustomProperties(Extras, Styles.Budget);
  bool MergedInherit = false;
  // Sources ahead of the first one with late declarations are skipped: their values are merged
  // already and nothing replayed before them could have covered them.
  bool Replaying = false;
  for (const TProperties* Source : Sources) {
    if (Source->Extras.HasLate()) {
      Replaying = true;
      // Each source gets a fresh set of values and an empty mask, so nothing resolved for one rule
      // leaks into the next.
      TProperties Resolved;
      SlotMask Slots;
      for (const ExtraPropTable::Named& D : Source->Extras.Late())
        ResolveLateDeclaration(D.Name.Str(), D.Value.Str(), Resolved, Slots, Styles.Budget);
      // MergeValues stands left of the "or" so that it is called even when an earlier source has
      // already brought "inherit" in.
      MergedInherit = MergeValues(Resolved, Slots, Styles) || MergedInherit;
    } else if (Replaying) {
      // A later rule wins over what the substituted declarations set.
      MergedInherit = MergeValues(*Source, Source->MergedSlots(), Styles) || MergedInherit;
    }
  }
  return MergedInherit;
}

}  // namespace norlo
