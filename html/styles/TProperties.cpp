/*
 * Holds one style, of an element or of a rule, as a table of property slots with further
 * properties beside it. A child starts from its parent's inherited values; Combine then gathers
 * the rules that match and applies them with the style attribute. Merging marks what the element
 * set itself, and those marks let Update derive the rest again when the element gets another
 * parent. Inside links, four font descriptions are kept in step with the slots, shared down the
 * tree until an element changes them.
 */
#include "html/styles/TProperties.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <utility>

#include "html/styles/ColorParser.h"
#include "html/styles/FontChoice.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TPropertiesMatcher.h"
#include "html/styles/TStyleList.h"
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"
#include "platform/TrimBlanks.h"

namespace norlo {

namespace {

using P = PropIndices;

// Atomic, so objects made on different threads still get different numbers; the first is 1.
std::atomic<int> NextPropertiesID{0};

constexpr P SideColors[] = {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor,
                            P::BorderLeftColor};
constexpr P SideStyles[] = {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle,
                            P::BorderLeftStyle};

// The slots that also live in the link font descriptions. UpdateLinkFonts has a case for each, so
// the two switches must change together.
bool IsFontSlot(P Slot) {
  switch (Slot) {
    case P::FontFamily:
    case P::FontSize:
    case P::FontStyle:
    case P::FontWeight:
    case P::TextDecoration:
    case P::LetterSpacing:
    case P::Color:
    case P::BackgroundColor: return true;
    default: return false;
  }
}

bool IsTableGroup(std::u16string_view Tag) {
  return Tag == u"thead" || Tag == u"tbody" || Tag == u"tfoot";
}

// What a child does with each slot of its parent, worked out once: asking
// per slot and per element showed in the profile of long tables.
enum class SlotRule : uint8_t { Keep, Unset, Inherit };

const std::array<SlotRule, PropCount>& SlotRules() {
  static const std::array<SlotRule, PropCount> Rules = [] {
    std::array<SlotRule, PropCount> R{};
    // The box test comes first: a box slot starts unset in a child even if the property counts as
    // inherited. ChildSlots relies on the same order.
    for (int I = 0; I < PropCount; ++I)
      R[static_cast<size_t>(I)] = IsBoxSlot(PropAt(I))         ? SlotRule::Unset
                                  : IsInheritedProp(PropAt(I)) ? SlotRule::Inherit
                                                               : SlotRule::Keep;
    return R;
  }();
  return Rules;
}

// The slots of a fresh object: every slot unset but the box slots, which
// hold UnsetLength, and the stacking order, 0. Every element and every rule
// starts here, so they are built in place, not assigned or copied.
template <std::size_t... I>
std::array<PropValue, PropCount> FreshSlots(std::index_sequence<I...>) {
  return {{(IsBoxSlot(PropAt(I))     ? PropValue(UnsetLength)
            : PropAt(I) == P::ZIndex ? PropValue(0)
                                     : PropValue())...}};
}

// The slots of a child of Parent: the inherited ones copied, the others as a
// fresh object has them.
template <std::size_t... I>
std::array<PropValue, PropCount> ChildSlots(const std::array<SlotRule, PropCount>& Rules,
                                            const TProperties& Parent, std::index_sequence<I...>) {
  return {{(Rules[I] == SlotRule::Inherit ? PropValue(Parent.Props[I])
            : IsBoxSlot(PropAt(I))        ? PropValue(UnsetLength)
            : PropAt(I) == P::ZIndex      ? PropValue(0)
                                          : PropValue())...}};
}

}  // namespace

TProperties::TProperties()
    : Props(FreshSlots(std::make_index_sequence<PropCount>())), ID(++NextPropertiesID) {}

TProperties::TProperties(TPropStack* AStack) : TProperties() {
  PropStack = AStack;
}

// Inherited slots are copied while the array is built, and the body then handles parents that pass
// on more: a table group gives its row everything, a span nearly everything.
TProperties::TProperties(TPropStack* AStack, std::u16string_view Tag, const TProperties& Parent)
    : PropStack(AStack),
      Props(ChildSlots(SlotRules(), Parent, std::make_index_sequence<PropCount>())),
      Extras(Parent.Extras.Inherited()),
      ID(++NextPropertiesID) {
  if (IsTableGroup(Parent.PropTag)) {
    // A row takes everything its group has, as if the group were not there.
    Props = Parent.Props;
    // With the marks copied too, Update later treats what the group set as the row's own and
    // leaves it alone.
    Originals = Parent.Originals;
    Extras = Parent.Extras;
    OwnExtras = Parent.OwnExtras;
  } else if (Parent.PropTag == u"span") {
    // Inside a span everything carries on but the span's own border and what makes the span a
    // box of its own: a block, inline block, float or positioned span has plain inline content.
    const auto Border = static_cast<size_t>(Idx(P::BorderStyle));
    static const std::array<size_t, 4> OwnBox{Border, static_cast<size_t>(Idx(P::piDisplay)),
                                              static_cast<size_t>(Idx(P::Float)),
                                              static_cast<size_t>(Idx(P::Position))};
    // The four slots left out keep what ChildSlots gave them, while all others are overwritten,
    // including those not normally inherited.
    for (size_t S = 0; S < static_cast<size_t>(PropCount); ++S)
      if (std::find(OwnBox.begin(), OwnBox.end(), S) == OwnBox.end()) Props[S] = Parent.Props[S];
    if (SlotRules()[Border] == SlotRule::Inherit) Props[Border] = Parent.Props[Border];
  } else {
    // The inherited slots came with the others.
    if (Tag == u"table") {
      // A table starts over with normal wrapping, whatever its parent says; a rule for the table
      // can still change it later.
      static const PropValue Normal(u"normal");
      (*this)[P::WordWrap] = Normal;
    }
  }
  // What a hidden element holds is hidden with it.
  if (Parent.GetDisplay() == pdNone) (*this)[P::piDisplay] = Parent[P::piDisplay];
  DefFontname = Parent.DefFontname;
  FontBG = Parent.FontBG;
  CharSet = Parent.CharSet;
  CodePage = Parent.CodePage;
  PropTitle = Parent.PropTitle;
  InLink = Parent.InLink;
  // Only the pointer is copied. OwnFIArray makes a separate copy when an element inside the link
  // first changes a font.
  if (InLink) FIArray = Parent.FIArray;
  EmSize = Parent.EmSize;
  ExSize = EmSize / 2;
}

TProperties::~TProperties() = default;

// Gives an array that may be written to: a new one if there is none, a copy if others share it.
// Writing through FIArray directly would also restyle the parent and other elements in the same
// link.
TFontInfoArray& TProperties::OwnFIArray() {
  if (!FIArray)
    FIArray = std::make_shared<TFontInfoArray>();
  else if (FIArray.use_count() > 1)
    FIArray = std::make_shared<TFontInfoArray>(*FIArray);
  return *FIArray;
}

// Values only: Originals and OwnExtras stay as they are, so the copied values do not count as set
// by this object. CopyRule brings the marks as well.
void TProperties::Copy(const TProperties& Source) {
  Props = Source.Props;
  Extras = Source.Extras;
}

void TProperties::CopyRule(const TProperties& Source) {
  Copy(Source);
  Originals = Source.Originals;
  OwnExtras = Source.OwnExtras;
  CharSet = Source.CharSet;
  CodePage = Source.CodePage;
  DefFontname = Source.DefFontname;
  PropTag = Source.PropTag;
}

void TProperties::CopyDefault(const TProperties& Source) {
  Copy(Source);
  AssignCharSet(Source.CharSet);
  DefFontname = Source.DefFontname;
  PropTag = u"default";
}

// Derives the element again after the one below it was taken off the stack. What Originals and
// OwnExtras mark as its own stays, and the rest comes from Source, which must already be up to
// date.
void TProperties::Update(const TProperties& Source, TStyleList& Styles, int Index) {
  for (size_t S = 0; S < static_cast<size_t>(PropCount); ++S)
    if (!Originals[S]) Props[S] = Source.Props[S];
  if (!Extras.Empty() || !Source.Extras.Empty()) {
    // Built apart from Extras because the element's own values are still read from there.
    ExtraPropTable Derived = Source.Extras.Inherited();
    for (int I = 0; I < ExtraPropCount; ++I) {
      const auto Extra = static_cast<ExtraProp>(I);
      if (!OwnExtras.Has(Extra)) continue;
      // A property marked as own but without a value was set to "initial"; it has to be erased
      // here, or the new parent's value would show through.
      if (const PropValue* V = Extras.Find(Extra))
        Derived.Set(Extra, *V);
      else
        Derived.Erase(Extra);
    }
    // Custom properties are all inherited and not told apart from the element's own:
    // those the element has stay, whatever the new parent says of them.
    for (const ExtraPropTable::Named& C : Extras.Customs())
      Derived.SetCustom(C.Name.Str(), C.Value);
    Extras = std::move(Derived);
  }
  // It was chosen from the old values.
  TheFont.reset();
  if (!FIArray) return;
  // Still inside a link, the new parent's descriptions are shared. An element that is no link
  // itself and has lost its link drops them; a link builds its own again from the updated slots.
  if (Source.InLink && Source.FIArray) {
    FIArray = Source.FIArray;
  } else if (PropPseudo != u"link") {
    FIArray.reset();
    InLink = false;
  } else {
    BuildLinkFontInfos(*this, Styles, Index);
  }
}

void TProperties::Assign(const PropValue& Value, PropIndices Index) {
  // The first to set a slot wins here: a colour already merged from a rule is not replaced by one
  // from an attribute.
  if (Original(Index)) return;
  PropValue V = Value;
  // Numbers from attributes never reach the length markers.
  if (IsBoxSlot(Index) && V.IsInt()) V = PropValue(std::clamp(V.Int(), -LengthLimit, LengthLimit));
  (*this)[Index] = V;
  SetOriginal(Index, true);
  if (!InLink || !FIArray) return;
  // All four states take the value, so an attribute inside a link looks the same whether the link
  // is visited or hovered.
  for (auto& Info : OwnFIArray().Ar) {
    if (Index == P::FontFamily)
      ChooseInstalledFont(V.Str(), Info.iName);
    else if (Index == P::FontSize && V.IsNumber())
      Info.iSize = V.Number();
    else if (Index == P::Color && V.IsInt())
      Info.iColor = V.AsColor();
  }
}

void TProperties::AddPropertyByName(std::u16string_view Name, const std::u16string& Value) {
  // Must come first: a value that waits for var() cannot be parsed yet, and custom properties are
  // in neither of the name tables below.
  if (StoreVarDeclaration(Name, Value)) return;
  // The true makes an unreadable "color" black here, while sheet rules pass false and keep the
  // earlier colour.
  if (const auto Index = FindPropByCssName(Name))
    StoreDeclaration(*Index, Value, true);
  else if (const auto Extra = FindExtraPropByCssName(Name))
    StoreExtraDeclaration(*Extra, Value);
}

bool TProperties::StoreExtraDeclaration(ExtraProp P, std::u16string_view Value) {
  std::optional<PropValue> Parsed = ParseExtraValue(P, Value);
  // An invalid value leaves an earlier one in place.
  if (!Parsed) return false;
  Extras.Set(P, std::move(*Parsed));
  return true;
}

void TProperties::StoreDeclaration(PropIndices Index, const std::u16string& Value,
                                   bool BadColorIsBlack) {
  // Kept as the keyword until the element's parent is known (TPropertiesMatcher);
  // "unset" is "inherit" for an inherited property and "initial" for the others.
  const bool Inherit = platform::AsciiEqualsIgnoreCase(Value, InheritKeyword);
  const bool Initial = platform::AsciiEqualsIgnoreCase(Value, InitialKeyword);
  if (Inherit || Initial || platform::AsciiEqualsIgnoreCase(Value, u"unset")) {
    // Worked out slot by slot, since "unset" depends on the property it lands on. The two border
    // shorthands therefore ask again for each side.
    const auto Keyword = [&](P Slot) {
      return PropValue(Inherit || (!Initial && IsInheritedProp(Slot)) ? InheritKeyword
                                                                      : InitialKeyword);
    };
    (*this)[Index] = Keyword(Index);
    if (Index == P::BorderStyle)
      for (const P Side : SideStyles) (*this)[Side] = Keyword(Side);
    if (Index == P::BorderColor)
      for (const P Side : SideColors) (*this)[Side] = Keyword(Side);
    // Going on would read the keyword as a value: "inherit" is no colour, so the BackgroundColor
    // case would store NoColor over it.
    return;
  }
  platform::Color C = 0;
  const bool ColorSlot =
      Index == P::Color || Index == P::BackgroundColor || Index == P::BorderColor ||
      std::find(std::begin(SideColors), std::end(SideColors), Index) != std::end(SideColors);
  const bool IsColor = ColorSlot && ParseColor(Value, false, C);
  switch (Index) {
    case P::BorderStyle:
      (*this)[Index] = PropValue(Value);
      // Overwrites sides declared earlier, while a side declared later overwrites this one, so the
      // last declaration wins.
      for (const P Side : SideStyles) (*this)[Side] = PropValue(Value);
      break;
    case P::Color:
      if (IsColor)
        (*this)[Index] = PropValue::FromColor(C);
      else if (BadColorIsBlack)
        (*this)[Index] = PropValue::FromColor(0);
      break;
    // An unreadable text replaces an earlier background with NoColor, unlike the border colours,
    // which keep theirs.
    case P::BackgroundColor: (*this)[Index] = PropValue::FromColor(IsColor ? C : NoColor); break;
    case P::BorderColor:
      if (IsColor) {
        (*this)[Index] = PropValue::FromColor(C);
        for (const P Side : SideColors) (*this)[Side] = PropValue::FromColor(C);
      }
      break;
    case P::BorderTopColor:
    case P::BorderRightColor:
    case P::BorderBottomColor:
    case P::BorderLeftColor:
      if (IsColor) (*this)[Index] = PropValue::FromColor(C);
      break;
    case P::BorderTopStyle:
    case P::BorderRightStyle:
    case P::BorderBottomStyle:
    case P::BorderLeftStyle:
      (*this)[Index] = PropValue(Value);
      // One side with a line is enough to set the general style. "none" leaves it alone, since the
      // other sides may still have a line.
      if (Value != u"none") (*this)[P::BorderStyle] = PropValue(Value);
      break;
    case P::Visibility:
      if (Value == u"visible")
        (*this)[Index] = PropValue(2);
      else if (Value == u"hidden" || Value == u"collapse")  // collapse hides, as in a block
        (*this)[Index] = PropValue(1);
      // Any other text leaves the slot as it was.
      break;
    case P::TextTransform:
      (*this)[Index] = PropValue(Value == u"uppercase"   ? txUpper
                                 : Value == u"lowercase" ? txLower
                                                         : txNone);
      break;
    case P::WordWrap:
      (*this)[Index] = PropValue(Value == u"break-word" ? u"break-word" : u"normal");
      break;
    case P::FontVariant:
      if (Value == u"small-caps" || Value == u"normal") (*this)[Index] = PropValue(Value);
      break;
    default: (*this)[Index] = PropValue(Value); break;
  }
}

SlotMask TProperties::MergedSlots() const {
  SlotMask Slots;
  for (int I = 0; I < PropCount; ++I) {
    const PropValue& V = Props[static_cast<size_t>(I)];
    // An untouched box slot holds UnsetLength, which counts as set by type. Without this test a
    // rule would wipe lengths it does not mention.
    if (V.IsSet() && !(IsBoxSlot(PropAt(I)) && V.IsInt() && V.Int() == UnsetLength)) Slots.Add(I);
  }
  return Slots;
}

bool TProperties::Merge(const TProperties& Source, TStyleList& Styles) {
  return Merge(Source, Source.MergedSlots(), Styles);
}

// Takes the mask ready made, so one worked out once for a rule can serve many elements. It must
// match Source, because a listed slot is copied even if it is unset there. The result tells
// whether a merged value still has to be resolved against the parent.
bool TProperties::Merge(const TProperties& Source, const SlotMask& Slots, TStyleList& Styles) {
  bool MergedInherit = MergeValues(Source, Slots, Styles);
  const std::u16string_view Initial(InitialKeyword);
  for (const ExtraPropTable::Named& C : Source.Extras.Customs()) {
    // For a custom property "initial" means having none, so erasing it settles the matter; only
    // "inherit" is reported as still open.
    if (C.Value.Is(Initial))
      Extras.EraseCustom(C.Name.Str());
    else
      Extras.SetCustom(C.Name.Str(), C.Value);
    MergedInherit = MergedInherit || C.Value.Is(InheritKeyword);
  }
  return MergedInherit;
}

bool TProperties::MergeValues(const TProperties& Source, const SlotMask& Slots,
                              TStyleList& Styles) {
  const std::u16string_view Inherit(InheritKeyword);
  const std::u16string_view Initial(InitialKeyword);
  bool MergedInherit = false;
  Slots.ForEach([&](int I) {
    const P Slot = PropAt(I);
    const PropValue& V = Source[Slot];
    (*this)[Slot] = V;
    // Marks the slot as the element's own, so that Update keeps it and Assign no longer replaces
    // it.
    SetOriginal(Slot, true);
    if (IsFontSlot(Slot) && InLink && FIArray) UpdateLinkFonts(Slot, V, Styles);
    // Slots keep both keywords as text for now, so either one is reported. Further properties
    // resolve "initial" at once by erasing, and below report only "inherit".
    MergedInherit = MergedInherit || V.Is(Inherit) || V.Is(Initial);
  });
  for (const ExtraPropTable::Entry& E : Source.Extras.Entries()) {
    if (E.Value.Is(Initial))
      Extras.Erase(E.Prop);
    else
      Extras.Set(E.Prop, E.Value);
    // Marked even after an erase: Update needs to know that the missing value was asked for.
    OwnExtras.Add(E.Prop);
    MergedInherit = MergedInherit || E.Value.Is(Inherit);
  }
  return MergedInherit;
}

// Repeats a merged font slot in all four link states. Each state may have its own size, so a
// relative size is resolved for each separately.
void TProperties::UpdateLinkFonts(PropIndices Index, const PropValue& V, TStyleList& Styles) {
  const std::u16string& S = V.Str();
  TFontInfoArray& Own = OwnFIArray();
  for (size_t State = 0; State < Own.Ar.size(); ++State) {
    ThtFontInfo& Info = Own.Ar[State];
    switch (Index) {
      case P::FontFamily: ChooseInstalledFont(S, Info.iName); break;
      case P::FontSize:
        // During Combine the base is the size from before any rule. With a base of 12, "150%"
        // gives 18 however often the rule runs; against Info.iSize a second run would give 27.
        Info.iSize = V.IsNumber() ? V.Number()
                                  : Styles.FontSizes.FontSizeFromText(
                                        S, FLinkSizeBase ? (*FLinkSizeBase)[State] : Info.iSize,
                                        Styles.RootFontPoints());
        break;
      case P::FontStyle:
        if (S == u"italic" || S == u"oblique")
          Info.iStyle.Italic = true;
        else if (S == u"normal")
          Info.iStyle.Italic = false;
        break;
      case P::FontWeight:
        // Searching for "bold" accepts "bolder" as well. A number counts as bold from 600, whether
        // stored as an integer or as text.
        if (S.find(u"bold") != std::u16string::npos ||
            (V.IsInt() ? V.Int() : platform::ParseInteger(S).value_or(0)) >= 600)
          Info.iStyle.Bold = true;
        else if (S.find(u"normal") != std::u16string::npos)
          Info.iStyle.Bold = false;
        break;
      case P::TextDecoration:
        // Underline and strike-out add up over several rules, and "none" clears both.
        if (S == u"underline")
          Info.iStyle.Underline = true;
        else if (S == u"line-through")
          Info.iStyle.StrikeOut = true;
        else if (S == u"none")
          Info.iStyle.Underline = Info.iStyle.StrikeOut = false;
        break;
      case P::LetterSpacing: Info.iCharExtra = V; break;
      case P::Color: Info.iColor = V.AsColor(); break;
      case P::BackgroundColor: Info.ibgColor = V.AsColor(); break;
      default: break;
    }
  }
}

}  // namespace norlo

namespace norlo {

namespace {}  // namespace

// Styles an element already derived from its parent: names first, then the gathered rules and
// style attribute, and last the link fonts. ParentIndexInPropStack is the position just below this
// element, and AProp may be null.
void TProperties::Combine(TStyleList& Styles, const std::u16string& Tag,
                          const std::u16string& AClass, const std::u16string& AnID,
                          const std::u16string& Pseudo, const std::u16string& ATitle,
                          std::shared_ptr<TProperties> AProp, int ParentIndexInPropStack) {
  // Relative sizes resolve against the inherited size, fixed once before
  // the first run: an element with several classes runs the rules several
  // times and must not compound "150%" from one run to the next.
  const PropValue& Inherited = (*this)[P::FontSize];
  // A size that is missing, still a text, zero or negative cannot serve as a base, so the default
  // size stands in.
  const double Reference = Inherited.IsNumber() && Inherited.Number() > 0
                               ? Inherited.Number()
                               : Styles.FontSizes.DefaultPointSize;
  // The names first: selectors read them from the element on its stack.
  PropTag = Tag;
  PropClass = AClass;
  PropID = AnID;
  PropPseudo = Pseudo;
  TPropertiesMatcher Matcher(*this, Styles, ParentIndexInPropStack, Reference);
  if (InLink && FIArray) {
    // Taken before any rule changes the sizes and read by UpdateLinkFonts.
    FLinkSizeBase.emplace();
    for (size_t State = 0; State < FIArray->Ar.size(); ++State)
      (*FLinkSizeBase)[State] = FIArray->Ar[State].iSize;
  }

  const std::u16string Class(platform::TrimBlanks(AClass));
  // Several classes arrive joined by dots. For "a.b" the rules are gathered for "a", then for "b",
  // and last, below, for the whole "a.b".
  if (Class.find(u'.') != std::u16string::npos) {
    size_t Start = 0;
    auto Dot = Class.find(u'.');
    while (Dot != std::u16string::npos) {
      Matcher.Gather(Tag, Class.substr(Start, Dot - Start), AnID, Pseudo);
      Start = Dot + 1;
      Dot = Class.find(u'.', Start);
    }
    Matcher.Gather(Tag, Class.substr(Start), AnID, Pseudo);
  }
  Matcher.Gather(Tag, Class, AnID, Pseudo);
  Matcher.Apply(AProp.get());
  // The base holds only during this call; later merges resolve against the current sizes.
  FLinkSizeBase.reset();

  // Moved only now, because Apply was working through the raw pointer.
  PropStyle = std::move(AProp);
  // An empty title keeps the one copied from the parent.
  if (!ATitle.empty()) PropTitle = ATitle;

  if (Pseudo == u"link") {
    // Done last, as the descriptions start from the finished slots. The index is this element's
    // own position, one above its parent, and InLink makes its future children share the result.
    BuildLinkFontInfos(*this, Styles, ParentIndexInPropStack + 1);
    InLink = true;
  }
}

}  // namespace norlo
