/*
 * Checks the declared value of a property and turns it into its stored form, or gives nothing when
 * the value is invalid. One constant table drives it all: a property's enum value is its row, and
 * the row gives the CSS name, whether it is inherited, and the grammar its value follows.
 * ParseExtraValue splits the text into words, answers the CSS-wide keywords itself, then switches
 * on the grammar, with helpers for lengths, numbers, alignment, grid lines and area strings. Words
 * are compared exactly, so keywords must arrive in lower case. Nothing here changes between calls.
 */
#include "html/styles/ExtraProps.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "html/styles/CalcExpression.h"
#include "html/styles/ColorParser.h"
#include "html/styles/Lengths.h"
#include "html/styles/ValueWords.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

using E = ExtraProp;

// How a property's value is read.
enum class Grammar : uint8_t {
  // Several properties may share one grammar, so a change to how one is read changes every row of
  // Infos that names it. A new grammar needs its own case in ParseExtraValue.
  BoxSizing,
  Radius,  // one or two non-negative length-percentages
  Opacity,
  FreeText,  // any balanced text (shadows, content, counters, quotes)
  OutlineWidth,
  OutlineStyle,
  Color,
  Length,  // a length, which may be negative
  Overflow,
  TextOverflow,
  FlexDirection,
  FlexWrap,
  Integer,
  ColumnCount,  // auto or a positive integer
  NonNegativeNumber,
  FlexBasis,
  ContentAlign,  // justify-content, align-content
  ItemsAlign,    // align-items, justify-items
  SelfAlign,     // align-self, justify-self
  Gap,
  Tracks,  // none or a track list
  Areas,   // none or strings
  AutoTracks,
  AutoFlow,
  GridLine,
};

// One row of the property table. CssName is matched letter for letter, Inherited also decides what
// "unset" means, and Reads picks the branch in ParseExtraValue.
struct ExtraInfo {
  std::u16string_view CssName;
  bool Inherited;
  Grammar Reads;
};

// Rows stand in the order of ExtraProp, since the enum value is used directly as the index. A
// property added in the middle of the enum needs its row at the same place. The array size catches
// a surplus row but not a missing or swapped one: a missing row leaves an empty name at the end
// and shifts those after the gap.
constexpr std::array<ExtraInfo, ExtraPropCount> Infos{{
    {u"box-sizing", false, Grammar::BoxSizing},
    {u"border-top-left-radius", false, Grammar::Radius},
    {u"border-top-right-radius", false, Grammar::Radius},
    {u"border-bottom-right-radius", false, Grammar::Radius},
    {u"border-bottom-left-radius", false, Grammar::Radius},
    {u"opacity", false, Grammar::Opacity},
    {u"box-shadow", false, Grammar::FreeText},
    {u"outline-width", false, Grammar::OutlineWidth},
    {u"outline-style", false, Grammar::OutlineStyle},
    {u"outline-color", false, Grammar::Color},
    {u"outline-offset", false, Grammar::Length},
    {u"overflow-x", false, Grammar::Overflow},
    {u"overflow-y", false, Grammar::Overflow},
    {u"text-overflow", false, Grammar::TextOverflow},
    {u"content", false, Grammar::FreeText},
    {u"quotes", true, Grammar::FreeText},
    {u"counter-reset", false, Grammar::FreeText},
    {u"counter-increment", false, Grammar::FreeText},
    {u"column-count", false, Grammar::ColumnCount},
    {u"flex-direction", false, Grammar::FlexDirection},
    {u"flex-wrap", false, Grammar::FlexWrap},
    {u"order", false, Grammar::Integer},
    {u"flex-grow", false, Grammar::NonNegativeNumber},
    {u"flex-shrink", false, Grammar::NonNegativeNumber},
    {u"flex-basis", false, Grammar::FlexBasis},
    {u"justify-content", false, Grammar::ContentAlign},
    {u"align-items", false, Grammar::ItemsAlign},
    {u"align-self", false, Grammar::SelfAlign},
    {u"align-content", false, Grammar::ContentAlign},
    {u"justify-items", false, Grammar::ItemsAlign},
    {u"justify-self", false, Grammar::SelfAlign},
    {u"row-gap", false, Grammar::Gap},
    {u"column-gap", false, Grammar::Gap},
    {u"grid-template-columns", false, Grammar::Tracks},
    {u"grid-template-rows", false, Grammar::Tracks},
    {u"grid-template-areas", false, Grammar::Areas},
    {u"grid-template", false, Grammar::FreeText},
    {u"grid-auto-columns", false, Grammar::AutoTracks},
    {u"grid-auto-rows", false, Grammar::AutoTracks},
    {u"grid-auto-flow", false, Grammar::AutoFlow},
    {u"grid-row-start", false, Grammar::GridLine},
    {u"grid-row-end", false, Grammar::GridLine},
    {u"grid-column-start", false, Grammar::GridLine},
    {u"grid-column-end", false, Grammar::GridLine},
    {u"border-spacing", true, Grammar::FreeText},
}};

// These are names rather than ExtraProp values because "grid-area" is a shorthand and has no row
// in Infos.
constexpr std::u16string_view kCaseKeepingNames[] = {
    u"content",   u"quotes",        u"grid-template-areas", u"grid-template",
    u"grid-area", u"counter-reset", u"counter-increment",
};

// A linear, exact search; the word lists passed to it are short constants.
bool OneOf(std::u16string_view Word, std::span<const std::u16string_view> Words) {
  return std::find(Words.begin(), Words.end(), Word) != Words.end();
}

// Gives back the word itself as the stored value when it is one of Allowed, so no separate table
// from keyword to value is needed.
std::optional<PropValue> Keyword(std::u16string_view Value,
                                 std::initializer_list<std::u16string_view> Allowed) {
  // The comparison minds case: "Row" would not match u"row".
  for (const std::u16string_view A : Allowed)
    if (A == Value) return PropValue(std::u16string(Value));
  return std::nullopt;
}

// One of the length units a box may be measured in.
bool IsLengthUnit(std::u16string_view Unit) {
  static constexpr std::u16string_view Units[] = {
      u"px",   u"em", u"ex", u"rem", u"ch", u"vw", u"vh", u"vmin",
      u"vmax", u"pt", u"pc", u"in",  u"cm", u"mm", u"q",
  };
  return OneOf(Unit, Units);
}

// Whether a plain length may be below zero. Math functions are not held to it when they are read.
enum class Sign : uint8_t { Any, NonNegative };

// Accepts one word as a length: a math function, a zero without a unit, a number with a known
// unit, or a percentage when PercentToo is set. With PercentToo off, "1.5em" and "0" pass while
// "50%" and "12" fail.
bool IsLength(std::u16string_view Word, bool PercentToo, Sign S) {
  if (CalcExpression::StartsMathFunction(Word)) {
    // Its sign is known only once it is worked out; a negative result is clamped then.
    const std::optional<CalcExpression> E = CalcExpression::Parse(Word);
    // The expression must come out as a length. One that mixes in a percentage, such as calc(100%
    // - 10px), is refused for properties that take no percentages, just as a bare "50%" is.
    return E && E->ResultType() == CalcExpression::Type::Length && (PercentToo || !E->HasPercent());
  }
  double N = 0;
  std::u16string Unit;
  if (!SplitLength(Word, N, Unit)) return false;
  // Only values below zero fail here, so a zero length passes under either sign rule.
  if (S == Sign::NonNegative && N < 0) return false;
  // The number must run right up to the unit: "12 px" is two words, never one length.
  if (!Unit.empty() && Word.size() > Unit.size() && Word[Word.size() - Unit.size() - 1] == u' ')
    return false;
  // Without a unit only zero is a length: "0" passes and "12" is invalid.
  if (Unit.empty()) return N == 0;
  if (Unit == u"%") return PercentToo;
  return IsLengthUnit(Unit);
}

// A plain number or a math function of numbers alone ("calc(1 / 3)").
std::optional<double> NumberOf(std::u16string_view Word) {
  // A plain word goes straight to the number scanner, which spares it the expression parser.
  if (!CalcExpression::StartsMathFunction(Word)) return platform::ParseNumber(Word);
  const std::optional<CalcExpression> E = CalcExpression::Parse(Word);
  // A function that yields a length is not a number, so it is refused here instead of being
  // evaluated to a meaningless figure.
  if (!E || E->ResultType() != CalcExpression::Type::Number) return std::nullopt;
  return E->Evaluate(0, 0, 0);
}

// The stored form for values of several words: they keep their declared order and are joined
// again, so differences in the blanks between them disappear.
std::optional<PropValue> JoinedWords(const std::vector<std::u16string>& Words) {
  if (Words.empty()) return std::nullopt;
  return PropValue(JoinWords(Words));
}

// The words of the box alignment properties: an optional overflow position (safe,
// unsafe) before a position, a baseline with first or last, the distributions, and
// what each property adds of its own (auto, legacy, normal, stretch).
std::optional<PropValue> Alignment(Grammar G, const std::vector<std::u16string>& W) {
  static constexpr std::u16string_view Positions[] = {
      u"center",     u"start",    u"end",  u"flex-start", u"flex-end",
      u"self-start", u"self-end", u"left", u"right",
  };
  static constexpr std::u16string_view Distributions[] = {u"space-between", u"space-around",
                                                          u"space-evenly", u"stretch"};
  // The longest form takes two words, so a third makes the value invalid whatever the words are.
  if (W.empty() || W.size() > 2) return std::nullopt;
  const std::u16string_view First = W[0];
  if (W.size() == 1) {
    if (First == u"normal" || First == u"baseline" || OneOf(First, Positions))
      return PropValue(W[0]);
    // The distributions share out space between items, so only the content properties take them.
    // Their list holds "stretch" too; the line below admits that word for the other two groups.
    if (G == Grammar::ContentAlign && OneOf(First, Distributions)) return PropValue(W[0]);
    if (G != Grammar::ContentAlign && First == u"stretch") return PropValue(W[0]);
    // "auto" belongs to the self properties alone and "legacy" to the items properties alone, so
    // "align-items: auto" is dropped.
    if (G == Grammar::SelfAlign && First == u"auto") return PropValue(W[0]);
    if (G == Grammar::ItemsAlign && First == u"legacy") return PropValue(W[0]);
    return std::nullopt;
  }
  const std::u16string_view Second = W[1];
  if ((First == u"first" || First == u"last") && Second == u"baseline") return JoinedWords(W);
  // The order counts here: "safe center" is kept and "center safe" is dropped. "safe baseline"
  // fails as well, because a baseline is not among the positions.
  if ((First == u"safe" || First == u"unsafe") && OneOf(Second, Positions)) return JoinedWords(W);
  // "legacy" may stand on either side, so "legacy left" and "left legacy" both pass, each stored
  // in the order declared. "legacy" twice fails, since the other word must be left, right or
  // center.
  if (G == Grammar::ItemsAlign && (First == u"legacy" || Second == u"legacy")) {
    const std::u16string_view Other = First == u"legacy" ? Second : First;
    if (Other == u"left" || Other == u"right" || Other == u"center") return JoinedWords(W);
  }
  return std::nullopt;
}

// A grid line: auto, an area or line name, a line number (not 0) with an optional
// name, or span with a count and/or a name.
std::optional<PropValue> GridLine(const std::vector<std::u16string>& W) {
  if (W.empty() || W.size() > 3) return std::nullopt;
  if (W.size() == 1 && W[0] == u"auto") return PropValue(W[0]);
  bool Span = false, Count = false, Name = false;
  // The words are sorted into three kinds, each allowed once. "span 2 main" sets all three flags;
  // "2 3" fails on the second count and "a b" on the second name.
  for (const std::u16string& Word : W) {
    // Tested before the identifier branch, because "span" would otherwise be taken as a line name.
    if (Word == u"span") {
      if (Span) return std::nullopt;
      Span = true;
    } else if (const auto N = platform::ParseInteger(Word)) {
      if (Count || *N == 0 || (Span && *N < 0)) return std::nullopt;
      // "auto" is valid only alone, which the early return has handled; next to other words it
      // falls through to the failure below.
      Count = true;
    } else if (IsIdentifier(Word) && Word != u"auto") {
      if (Name) return std::nullopt;
      Name = true;
    } else {
      return std::nullopt;
    }
  }
  // "span" without a count or a name says nothing about how far to go, so it is invalid alone.
  if (!Count && !Name) return std::nullopt;
  return JoinedWords(W);
}

// Strings, one row of names each; the layout checks that the areas are rectangles.
std::optional<PropValue> Areas(const std::vector<std::u16string>& W) {
  // "none" counts only as the single word; among strings it fails the quote test below.
  if (W.size() == 1 && W[0] == u"none") return PropValue(W[0]);
  if (W.empty()) return std::nullopt;
  // Each word must open and close with the same quote character. The size test comes first so that
  // a lone quote is not taken as both its own opening and its own end.
  for (const std::u16string& Word : W)
    if (Word.size() < 2 || (Word.front() != u'"' && Word.front() != u'\'') ||
        Word.back() != Word.front())
      return std::nullopt;
  return JoinedWords(W);
}

}  // namespace

std::u16string_view ExtraPropCssName(ExtraProp P) {
  // There is no range check: P must be one of the declared properties, since it indexes the table
  // directly.
  return Infos[static_cast<size_t>(P)].CssName;
}

std::optional<ExtraProp> FindExtraPropByCssName(std::u16string_view Name) {
  // Every name has a hyphen but "opacity", "content", "quotes" and "order".
  if (Name.size() < 5 || Name.size() > 26) return std::nullopt;
  // The row found is the enum value, so this search also depends on Infos following the order of
  // ExtraProp.
  for (int I = 0; I < ExtraPropCount; ++I)
    if (Infos[static_cast<size_t>(I)].CssName == Name) return static_cast<ExtraProp>(I);
  return std::nullopt;
}

bool IsInheritedExtraProp(ExtraProp P) {
  return Infos[static_cast<size_t>(P)].Inherited;
}

bool KeepsValueCase(std::u16string_view Name) {
  return OneOf(Name, kCaseKeepingNames);
}

std::optional<PropValue> ParseExtraValue(ExtraProp P, std::u16string_view Value) {
  const std::vector<std::u16string> W = SplitValueWords(Value);
  if (W.empty()) return std::nullopt;
  // The CSS-wide keywords count only when they are the whole value. Testing them before the
  // grammar lets every property take them without listing them.
  if (W.size() == 1) {
    const std::u16string_view Only = W[0];
    if (Only == InheritKeyword) return PropValue(InheritKeyword);
    if (Only == InitialKeyword) return PropValue(InitialKeyword);
    // "unset" is settled here, so it is not stored: for quotes, which is inherited, it becomes
    // "inherit", and for opacity it becomes "initial".
    if (Only == u"unset")
      return PropValue(IsInheritedExtraProp(P) ? InheritKeyword : InitialKeyword);
  }
  const Grammar G = Infos[static_cast<size_t>(P)].Reads;
  // A view into W, which stays unchanged until the function returns; stored values are made from
  // the words themselves or from copies.
  const std::u16string_view First = W[0];
  const bool One = W.size() == 1;
  switch (G) {
    case Grammar::BoxSizing:
      return One ? Keyword(First, {u"content-box", u"border-box"}) : std::nullopt;
    case Grammar::Radius:
      // One radius or two, percentages included: "10px 5%" is kept as written, while "10px -5px"
      // is dropped as a whole.
      if (W.size() > 2) return std::nullopt;
      for (const std::u16string& Word : W)
        if (!IsLength(Word, true, Sign::NonNegative)) return std::nullopt;
      return JoinedWords(W);
    case Grammar::Opacity: {
      if (!One) return std::nullopt;
      // A number out of range is clamped, not refused: 1.5 is stored as 1.0 and -0.2 as 0.0.
      if (const auto Worked = NumberOf(First)) return PropValue(std::clamp(*Worked, 0.0, 1.0));
      double N = 0;
      std::u16string Unit;
      if (!SplitLength(First, N, Unit) || (!Unit.empty() && Unit != u"%")) return std::nullopt;
      // A percentage is stored as its fraction, so "50%" becomes 0.5, and "150%" becomes 1.5 and
      // is then clamped to 1.0.
      if (Unit == u"%") N /= 100;
      return PropValue(std::clamp(N, 0.0, 1.0));
    }
    // The words are not examined any further here; the code that uses the property has to cope
    // with whatever they say.
    case Grammar::FreeText: return JoinedWords(W);
    case Grammar::OutlineWidth:
      if (!One) return std::nullopt;
      if (First == u"thin" || First == u"medium" || First == u"thick") return PropValue(W[0]);
      // Percentages are refused: "10%" is no outline width, although "0" and "2px" are.
      return IsLength(First, false, Sign::NonNegative) ? std::optional(PropValue(W[0]))
                                                       : std::nullopt;
    case Grammar::OutlineStyle:
      return One ? Keyword(First, {u"none", u"auto", u"solid", u"dashed", u"dotted", u"double",
                                   u"groove", u"ridge", u"inset", u"outset", u"hidden"})
                 : std::nullopt;
    case Grammar::Color: {
      if (!One) return std::nullopt;
      // "invert" is stored as "currentcolor", so readers of outline-color have a single keyword to
      // handle beside real colours.
      if (First == u"currentcolor" || First == u"invert") return PropValue(u"currentcolor");
      platform::Color C = 0;
      if (!ParseColor(W[0], false, C)) return std::nullopt;
      return PropValue::FromColor(C);
    }
    case Grammar::Length:
      return One && IsLength(First, false, Sign::Any) ? std::optional(PropValue(W[0]))
                                                      : std::nullopt;
    case Grammar::Overflow:
      return One ? Keyword(First, {u"visible", u"hidden", u"clip", u"scroll", u"auto"})
                 : std::nullopt;
    case Grammar::TextOverflow:
      if (!One) return std::nullopt;
      if (First == u"clip" || First == u"ellipsis") return PropValue(W[0]);
      // Anything else must be a quoted string. The size test keeps a lone quote from matching
      // itself at both ends.
      return First.size() >= 2 && (First.front() == u'"' || First.front() == u'\'') &&
                     First.back() == First.front()
                 ? std::optional(PropValue(W[0]))
                 : std::nullopt;
    case Grammar::FlexDirection:
      return One ? Keyword(First, {u"row", u"row-reverse", u"column", u"column-reverse"})
                 : std::nullopt;
    case Grammar::FlexWrap:
      return One ? Keyword(First, {u"nowrap", u"wrap", u"wrap-reverse"}) : std::nullopt;
    case Grammar::Integer: {
      const auto N = One ? platform::ParseInteger(First) : std::nullopt;
      if (!N) return std::nullopt;
      // Clamped instead of refused, so an enormous order still sorts to the far end.
      return PropValue(static_cast<int32_t>(std::clamp(*N, -LengthLimit, LengthLimit)));
    }
    case Grammar::ColumnCount: {
      if (One && First == u"auto") return PropValue(W[0]);
      const auto N = One ? platform::ParseInteger(First) : std::nullopt;
      // At least one column is needed, so "0" is invalid. Large counts are cut down: "5000" is
      // stored as 1000.
      if (!N || *N < 1) return std::nullopt;
      return PropValue(static_cast<int32_t>(std::min(*N, 1000)));
    }
    case Grammar::NonNegativeNumber: {
      const auto N = One ? NumberOf(First) : std::nullopt;
      // A negative factor makes the declaration invalid, whereas one that is too large is only
      // capped at LengthLimit.
      if (!N || *N < 0) return std::nullopt;
      return PropValue(std::min(*N, static_cast<double>(LengthLimit)));
    }
    case Grammar::FlexBasis:
      if (!One) return std::nullopt;
      if (First == u"auto" || First == u"content") return PropValue(W[0]);
      return IsLength(First, true, Sign::NonNegative) ? std::optional(PropValue(W[0]))
                                                      : std::nullopt;
    case Grammar::ContentAlign:
    case Grammar::ItemsAlign:
    // The grammar goes along because the three groups share most of their words and differ only in
    // a few.
    case Grammar::SelfAlign: return Alignment(G, W);
    case Grammar::Gap:
      if (!One) return std::nullopt;
      if (First == u"normal") return PropValue(W[0]);
      return IsLength(First, true, Sign::NonNegative) ? std::optional(PropValue(W[0]))
                                                      : std::nullopt;
    case Grammar::Tracks:
      // "none" is valid only alone and only for the template properties. Past this point it is
      // refused, which is why grid-auto-rows cannot take it.
      if (One && First == u"none") return PropValue(W[0]);
      [[fallthrough]];
    case Grammar::AutoTracks:
      // The grid's own reader checks the track sizes; a name alone is no track.
      for (const std::u16string& Word : W)
        if (Word == u"none" || Word == u"," || Word.front() == u'"' || Word.front() == u'\'')
          return std::nullopt;
      return JoinedWords(W);
    case Grammar::Areas: return Areas(W);
    case Grammar::AutoFlow: {
      if (W.size() > 2) return std::nullopt;
      bool Axis = false, Dense = false;
      // Each part may come once, in either order: "dense", "row dense" and "dense column" pass,
      // while "row column" and "dense dense" fail.
      for (const std::u16string& Word : W) {
        if (Word == u"dense" && !Dense)
          Dense = true;
        else if ((Word == u"row" || Word == u"column") && !Axis)
          Axis = true;
        else
          return std::nullopt;
      }
      return JoinedWords(W);
    }
    case Grammar::GridLine: return GridLine(W);
  }
  // Each grammar returns from its own case, so this is reached only by a value outside the enum.
  return std::nullopt;
}

}  // namespace norlo
