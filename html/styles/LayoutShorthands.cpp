#include "html/styles/LayoutShorthands.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "html/styles/ExtraProps.h"
#include "html/styles/ValueWords.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

using Words = std::vector<std::u16string>;
// Longhands with their values, declared together or not at all.
using Declarations = std::vector<std::pair<std::u16string, std::u16string>>;

enum Shorthand {
  shBorderRadius,
  shOutline,
  shFlexFlow,
  shFlex,
  shPlaceContent,
  shPlaceItems,
  shPlaceSelf,
  shGap,
  shGridGap,
  shGridRowGap,
  shGridColumnGap,
  shGridTemplate,
  shGridRow,
  shGridColumn,
  shGridArea,
};

constexpr std::array<std::u16string_view, 15> kNames = {
    u"border-radius",   u"outline",       u"flex-flow", u"flex",        u"place-content",
    u"place-items",     u"place-self",    u"gap",       u"grid-gap",    u"grid-row-gap",
    u"grid-column-gap", u"grid-template", u"grid-row",  u"grid-column", u"grid-area",
};

bool Valid(std::u16string_view Name, std::u16string_view Value) {
  const auto P = FindExtraPropByCssName(Name);
  return P && ParseExtraValue(*P, Value).has_value();
}

// Declares them when each is valid for its longhand.
void DeclareAll(const Declarations& D, const LonghandSink& Out) {
  for (const auto& [Name, Value] : D)
    if (!Valid(Name, Value)) return;
  for (const auto& [Name, Value] : D) Out(Name, Value);
}

bool IsWideKeyword(const Words& W) {
  return W.size() == 1 && (W[0] == u"inherit" || W[0] == u"initial" || W[0] == u"unset");
}

bool PlainNumber(const std::u16string& Word) {
  return platform::ParseNumber(Word).has_value();
}

// Four corners from one to four words, as margins take their sides.
std::array<std::u16string, 4> BoxOf(const Words& W) {
  std::array<std::u16string, 4> Sides;
  if (W.empty()) return Sides;
  Sides.fill(W[0]);
  if (W.size() >= 2) Sides[1] = Sides[3] = W[1];
  if (W.size() >= 3) Sides[2] = W[2];
  if (W.size() >= 4) Sides[3] = W[3];
  return Sides;
}

void ExpandBorderRadius(const Words& W, const LonghandSink& Out) {
  const auto Parts = SplitAtSlashes(W);
  if (Parts.size() > 2 || Parts[0].empty() || Parts[0].size() > 4 ||
      (Parts.size() == 2 && (Parts[1].empty() || Parts[1].size() > 4)))
    return;
  const auto H = BoxOf(Parts[0]);
  const auto V = Parts.size() == 2 ? BoxOf(Parts[1]) : H;
  static constexpr std::u16string_view Corners[] = {
      u"border-top-left-radius", u"border-top-right-radius", u"border-bottom-right-radius",
      u"border-bottom-left-radius"};
  Declarations D;
  for (std::size_t C = 0; C < 4; ++C)
    D.emplace_back(std::u16string(Corners[C]), H[C] == V[C] ? H[C] : H[C] + u" " + V[C]);
  DeclareAll(D, Out);
}

// Words that each fit one of Longhands, in any order, each longhand at most once;
// those not given take Initials.
void ExpandAnyOrder(const Words& W, std::initializer_list<std::u16string_view> Longhands,
                    std::initializer_list<std::u16string_view> Initials, const LonghandSink& Out) {
  std::vector<std::u16string> Values(Initials.begin(), Initials.end());
  std::vector<bool> Given(Longhands.size(), false);
  for (const std::u16string& Word : W) {
    bool Taken = false;
    std::size_t I = 0;
    for (const std::u16string_view Name : Longhands) {
      if (!Given[I] && Valid(Name, Word)) {
        Values[I] = Word;
        Given[I] = Taken = true;
        break;
      }
      ++I;
    }
    if (!Taken) return;
  }
  Declarations D;
  std::size_t I = 0;
  for (const std::u16string_view Name : Longhands) D.emplace_back(Name, Values[I++]);
  DeclareAll(D, Out);
}

// none, auto, a number (grow; shrink 1, basis 0%), or grow [shrink] and a basis in
// either order.
void ExpandFlex(const Words& W, const LonghandSink& Out) {
  std::u16string Grow = u"0", Shrink = u"1", Basis = u"auto";
  if (W.size() == 1 && W[0] == u"none") {
    Shrink = u"0";
  } else if (W.size() == 1 && W[0] == u"auto") {
    Grow = u"1";
  } else {
    if (W.size() > 3) return;
    std::vector<std::u16string> Numbers;
    std::optional<std::u16string> GivenBasis;
    bool LastWasNumber = false;
    for (const std::u16string& Word : W) {
      // The two numbers stand together; a third is a basis ("1 1 0").
      const bool Number =
          PlainNumber(Word) && (Numbers.empty() || (Numbers.size() == 1 && LastWasNumber));
      if (Number)
        Numbers.push_back(Word);
      else if (!GivenBasis)
        GivenBasis = Word;
      else
        return;
      LastWasNumber = Number;
    }
    Grow = Numbers.empty() ? u"1" : Numbers[0];
    if (Numbers.size() == 2) Shrink = Numbers[1];
    // Numbers alone leave the basis at zero; browsers hold it as 0%.
    Basis = GivenBasis ? *GivenBasis : u"0%";
  }
  DeclareAll({{u"flex-grow", Grow}, {u"flex-shrink", Shrink}, {u"flex-basis", Basis}}, Out);
}

// "align [justify]": the first value for both when there is one. A value may be two
// words ("first baseline", "safe center").
void ExpandPlace(std::u16string_view Align, std::u16string_view Justify, const Words& W,
                 const LonghandSink& Out) {
  for (std::size_t Split = 1; Split <= W.size() && Split <= 2; ++Split) {
    const std::u16string First = JoinWords(W.data(), W.data() + Split);
    const std::u16string Second =
        Split == W.size() ? First : JoinWords(W.data() + Split, W.data() + W.size());
    if (Valid(Align, First) && Valid(Justify, Second)) {
      Out(std::u16string(Align), First);
      Out(std::u16string(Justify), Second);
      return;
    }
  }
}

void ExpandGap(const Words& W, const LonghandSink& Out) {
  if (W.empty() || W.size() > 2) return;
  DeclareAll({{u"row-gap", W[0]}, {u"column-gap", W.size() == 2 ? W[1] : W[0]}}, Out);
}

// A grid line given alone stands for the other end too when it is a name.
std::u16string OtherEnd(const std::u16string& Start) {
  return IsIdentifier(Start) && Start != u"auto" && Start != u"span" ? Start : u"auto";
}

void ExpandGridLines(std::initializer_list<std::u16string_view> Longhands, const Words& W,
                     const LonghandSink& Out) {
  const auto Parts = SplitAtSlashes(W);
  if (Parts.size() > Longhands.size()) return;
  for (const Words& Part : Parts)
    if (Part.empty()) return;
  std::vector<std::u16string> Values;
  for (const Words& Part : Parts) Values.push_back(JoinWords(Part));
  // grid-area: row-start / column-start / row-end / column-end. A missing one is
  // auto, or the name of the start it pairs with: column-start and row-end that of
  // row-start, column-end that of column-start (grid-row's end that of its start).
  static constexpr std::size_t PairedWith[] = {0, 0, 0, 1};
  while (Values.size() < Longhands.size())
    Values.push_back(OtherEnd(Values[PairedWith[Values.size()]]));
  Declarations D;
  std::size_t I = 0;
  for (const std::u16string_view Name : Longhands) D.emplace_back(Name, Values[I++]);
  DeclareAll(D, Out);
}

bool IsString(const std::u16string& Word) {
  return Word.size() >= 2 && (Word.front() == u'"' || Word.front() == u'\'');
}

// none; rows / columns; or rows of area strings, each with an optional line name
// list before and after it and an optional size after it, then / columns.
void ExpandGridTemplate(const Words& W, const LonghandSink& Out) {
  const std::u16string Whole = JoinWords(W);
  Declarations D;
  if (W.size() == 1 && W[0] == u"none") {
    D = {{u"grid-template-rows", u"none"},
         {u"grid-template-columns", u"none"},
         {u"grid-template-areas", u"none"}};
  } else {
    const auto Parts = SplitAtSlashes(W);
    if (Parts.size() > 2 || Parts[0].empty() || (Parts.size() == 2 && Parts[1].empty())) return;
    const Words& RowPart = Parts[0];
    bool HasStrings = false;
    for (const std::u16string& Word : RowPart) HasStrings = HasStrings || IsString(Word);
    if (!HasStrings) {
      if (Parts.size() != 2) return;
      D = {{u"grid-template-rows", JoinWords(RowPart)},
           {u"grid-template-columns", JoinWords(Parts[1])},
           {u"grid-template-areas", u"none"}};
    } else {
      // [ names? string size? names? ]+ : a row without a size is auto.
      Words Areas, Rows;
      bool Pending = false;  // a string's row waits for its size
      for (const std::u16string& Word : RowPart) {
        if (IsString(Word)) {
          if (Pending) Rows.push_back(u"auto");
          Areas.push_back(Word);
          Pending = true;
        } else if (Word.front() == u'[') {
          if (Pending) Rows.push_back(u"auto");
          Pending = false;
          Rows.push_back(Word);
        } else {
          if (!Pending) return;  // a size belongs right after its string
          Rows.push_back(Word);
          Pending = false;
        }
      }
      if (Pending) Rows.push_back(u"auto");
      D = {{u"grid-template-rows", JoinWords(Rows)},
           {u"grid-template-columns", Parts.size() == 2 ? JoinWords(Parts[1]) : u"none"},
           {u"grid-template-areas", JoinWords(Areas)}};
    }
  }
  // The shorthand as written goes with its longhands, for what they cannot say.
  D.emplace_back(u"grid-template", Whole);
  DeclareAll(D, Out);
}

}  // namespace

int FindLayoutShorthand(std::u16string_view Name) {
  for (std::size_t I = 0; I < kNames.size(); ++I)
    if (kNames[I] == Name) return static_cast<int>(I);
  return -1;
}

void ExpandLayoutShorthand(int Index, std::u16string_view Value, const LonghandSink& Out) {
  const Words W = SplitValueWords(Value);
  if (W.empty()) return;
  static const std::array<std::vector<std::u16string_view>, kNames.size()> Longhands = {{
      {u"border-top-left-radius", u"border-top-right-radius", u"border-bottom-right-radius",
       u"border-bottom-left-radius"},
      {u"outline-width", u"outline-style", u"outline-color"},
      {u"flex-direction", u"flex-wrap"},
      {u"flex-grow", u"flex-shrink", u"flex-basis"},
      {u"align-content", u"justify-content"},
      {u"align-items", u"justify-items"},
      {u"align-self", u"justify-self"},
      {u"row-gap", u"column-gap"},
      {u"row-gap", u"column-gap"},
      {u"row-gap"},
      {u"column-gap"},
      {u"grid-template-rows", u"grid-template-columns", u"grid-template-areas", u"grid-template"},
      {u"grid-row-start", u"grid-row-end"},
      {u"grid-column-start", u"grid-column-end"},
      {u"grid-row-start", u"grid-column-start", u"grid-row-end", u"grid-column-end"},
  }};
  if (Index < 0 || Index >= static_cast<int>(kNames.size())) return;
  if (IsWideKeyword(W)) {
    for (const std::u16string_view Name : Longhands[static_cast<std::size_t>(Index)])
      Out(std::u16string(Name), W[0]);
    return;
  }
  switch (static_cast<Shorthand>(Index)) {
    case shBorderRadius: return ExpandBorderRadius(W, Out);
    case shOutline:
      return ExpandAnyOrder(W, {u"outline-width", u"outline-style", u"outline-color"},
                            {u"medium", u"none", u"currentcolor"}, Out);
    case shFlexFlow:
      return ExpandAnyOrder(W, {u"flex-direction", u"flex-wrap"}, {u"row", u"nowrap"}, Out);
    case shFlex: return ExpandFlex(W, Out);
    case shPlaceContent: return ExpandPlace(u"align-content", u"justify-content", W, Out);
    case shPlaceItems: return ExpandPlace(u"align-items", u"justify-items", W, Out);
    case shPlaceSelf: return ExpandPlace(u"align-self", u"justify-self", W, Out);
    case shGap:
    case shGridGap: return ExpandGap(W, Out);
    case shGridRowGap:
      if (W.size() == 1) DeclareAll({{u"row-gap", W[0]}}, Out);
      return;
    case shGridColumnGap:
      if (W.size() == 1) DeclareAll({{u"column-gap", W[0]}}, Out);
      return;
    case shGridTemplate: return ExpandGridTemplate(W, Out);
    case shGridRow: return ExpandGridLines({u"grid-row-start", u"grid-row-end"}, W, Out);
    case shGridColumn: return ExpandGridLines({u"grid-column-start", u"grid-column-end"}, W, Out);
    case shGridArea:
      return ExpandGridLines(
          {u"grid-row-start", u"grid-column-start", u"grid-row-end", u"grid-column-end"}, W, Out);
  }
}

}  // namespace norlo
