/*
 * Runs style sheet text through parsing and the cascade and checks the computed values of
 * elements. Styled reads a sheet into a Document and pushes a body; each further push adds an
 * element inside the one on top of the stack and returns its properties, so a test must pop an
 * element before pushing its sibling. Shown and ShownSlot turn stored values into text that the
 * case tables can compare. Other tests look at the typed BoxLayoutStyle made from those
 * properties, at supports conditions, at tables shared between parent and child, and at the limits
 * on var() substitution.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/styles/BoxLayoutStyle.h"
#include "html/styles/ExtraProps.h"
#include "html/styles/StyleSheetParser.h"
#include "html/styles/SupportsCondition.h"
#include "tests/styles/StyleDocument.h"

namespace norlo {
namespace {

using styletest::Document;
using E = ExtraProp;

// The stored value of P as text: strings as they are, numbers as "n:<value>",
// integers as "i:<value>", red as "c:red", nothing as "-".
std::u16string Shown(const TProperties& Props, ExtraProp P) {
  // The order of the checks matters. An outline colour may be the text "currentcolor", so strings
  // go first, and a real colour must be caught before it is formatted as a number. Numbers are cut
  // to four characters, not rounded: 0.5 prints as "0.500000" and shows as "0.50".
  const PropValue* V = Props.Extra(P);
  if (!V) return u"-";
  if (V->IsString()) return V->Str();
  if (P == E::OutlineColor) return V->AsColor() == platform::Rgb(255, 0, 0) ? u"c:red" : u"c:?";
  const std::string N = V->IsInt() ? "i:" + std::to_string(V->Int())
                                   : "n:" + std::to_string(V->Number()).substr(0, 4);
  return std::u16string(N.begin(), N.end());
}

// Copies one code unit to one char, so it is faithful only for ASCII, which is what the sheets
// here use. It lets failures print readable text.
std::string Narrow(const std::u16string& S) {
  return std::string(S.begin(), S.end());
}

// One row of a table. Several rows may repeat the same declaration to look at different properties
// that a shorthand sets.
struct Case {
  const char16_t* Declarations;  // the body of a rule for "div"
  ExtraProp Prop;
  const char16_t* Expected;  // as Shown gives it
};

// A div styled by Declarations in a linked sheet, inside a body.
class Styled {
 public:
  // The sheet is read before the body is pushed, so that rules for body, such as those in
  // kVarSheet, apply to it and can be inherited from it.
  explicit Styled(const std::u16string& Sheet) {
    StyleSheetParser::ParseLinkedSheet(D.List, Sheet, u"");
    D.Push(u"body");
  }
  // Pushes a new div on each call. A second call without a pop in between gives a div nested in
  // the first, which changes what it inherits.
  TProperties& Div(const std::u16string& Class = u"") { return D.Push(u"div", Class); }
  Document D;
};

// An expected "-" means that no value is stored, which is the outcome both for an invalid
// declaration and for one that resets to the initial value, as "flex: initial" does.
TEST(ExtraProps, DeclarationsGiveTheirComputedValues) {
  // Shorthands are checked through the longhands they fill. "border-radius: 1px 2px 3px" leaves
  // out the bottom left corner, which copies the top right one, 2px. "flex: 2" means grow 2,
  // shrink 1, basis 0%. In grid-area, an omitted end repeats the start only if that is a name: "a
  // / b" gives row end a, but "1 / 2 / 3" gives column end auto. A single bad part drops the whole
  // shorthand, as in "flex: 1 -2".
  const Case Cases[] = {
      {u"box-sizing: border-box", E::BoxSizing, u"border-box"},
      {u"box-sizing: padding-box", E::BoxSizing, u"-"},
      {u"opacity: 0.5", E::Opacity, u"n:0.50"},
      {u"opacity: 40%", E::Opacity, u"n:0.40"},
      {u"opacity: 7", E::Opacity, u"n:1.00"},
      {u"opacity: half", E::Opacity, u"-"},
      {u"border-top-left-radius: 4px 2em", E::BorderTopLeftRadius, u"4px 2em"},
      {u"border-top-left-radius: -4px", E::BorderTopLeftRadius, u"-"},
      {u"border-radius: 1px 2px 3px", E::BorderTopRightRadius, u"2px"},
      {u"border-radius: 1px 2px 3px", E::BorderBottomRightRadius, u"3px"},
      {u"border-radius: 1px 2px 3px", E::BorderBottomLeftRadius, u"2px"},
      {u"border-radius: 10px / 20%", E::BorderBottomLeftRadius, u"10px 20%"},
      {u"border-radius: 10px / ", E::BorderTopLeftRadius, u"-"},
      {u"box-shadow: 0 1px  2px rgba(0,0,0,.2), inset 0 0 1px red", E::BoxShadow,
       u"0 1px 2px rgba(0,0,0,.2), inset 0 0 1px red"},
      {u"outline: 2px dotted red", E::OutlineStyle, u"dotted"},
      {u"outline: 2px dotted red", E::OutlineColor, u"c:red"},
      {u"outline: dotted", E::OutlineWidth, u"medium"},
      {u"outline: dotted", E::OutlineColor, u"currentcolor"},
      {u"outline: 2px 3px", E::OutlineWidth, u"-"},
      {u"outline-offset: -2px", E::OutlineOffset, u"-2px"},
      {u"overflow-x: auto", E::OverflowX, u"auto"},
      {u"overflow-y: sideways", E::OverflowY, u"-"},
      {u"text-overflow: ellipsis", E::TextOverflow, u"ellipsis"},
      {u"content: \"Note: \" attr(title)", E::Content, u"\"Note: \" attr(title)"},
      {u"counter-reset: Section 2", E::CounterReset, u"Section 2"},
      {u"column-count: 3", E::ColumnCount, u"i:3"},
      {u"column-count: auto", E::ColumnCount, u"auto"},
      {u"column-count: 0", E::ColumnCount, u"-"},
      // Flexible boxes.
      {u"flex-direction: column-reverse", E::FlexDirection, u"column-reverse"},
      {u"flex-flow: wrap column", E::FlexDirection, u"column"},
      {u"flex-flow: wrap column", E::FlexWrap, u"wrap"},
      {u"flex-flow: wrap", E::FlexDirection, u"row"},
      {u"flex-flow: wrap wrap", E::FlexWrap, u"-"},
      {u"order: -2", E::Order, u"i:-2"},
      {u"order: 1.5", E::Order, u"-"},
      {u"flex-grow: -1", E::FlexGrow, u"-"},
      {u"flex: none", E::FlexGrow, u"n:0.00"},
      {u"flex: none", E::FlexShrink, u"n:0.00"},
      {u"flex: none", E::FlexBasis, u"auto"},
      {u"flex: auto", E::FlexGrow, u"n:1.00"},
      {u"flex: auto", E::FlexShrink, u"n:1.00"},
      {u"flex: initial", E::FlexShrink, u"-"},
      {u"flex: 2", E::FlexGrow, u"n:2.00"},
      {u"flex: 2", E::FlexShrink, u"n:1.00"},
      {u"flex: 2", E::FlexBasis, u"0%"},
      {u"flex: 2 3", E::FlexShrink, u"n:3.00"},
      {u"flex: 1 1 0", E::FlexBasis, u"0"},
      {u"flex: 10em", E::FlexGrow, u"n:1.00"},
      {u"flex: 10em", E::FlexBasis, u"10em"},
      {u"flex: 30% 2", E::FlexGrow, u"n:2.00"},
      {u"flex: 30% 2", E::FlexBasis, u"30%"},
      {u"flex: 1 2 3 4", E::FlexGrow, u"-"},
      {u"flex: 1 -2", E::FlexGrow, u"-"},
      {u"flex-basis: content", E::FlexBasis, u"content"},
      {u"justify-content: space-between", E::JustifyContent, u"space-between"},
      {u"justify-content: safe  center", E::JustifyContent, u"safe center"},
      {u"justify-content: auto", E::JustifyContent, u"-"},
      {u"align-items: last baseline", E::AlignItems, u"last baseline"},
      {u"align-self: auto", E::AlignSelf, u"auto"},
      {u"align-items: space-around", E::AlignItems, u"-"},
      {u"justify-items: legacy center", E::JustifyItems, u"legacy center"},
      {u"place-content: center space-between", E::AlignContent, u"center"},
      {u"place-content: center space-between", E::JustifyContent, u"space-between"},
      {u"place-items: first baseline", E::JustifyItems, u"first baseline"},
      {u"place-self: end", E::JustifySelf, u"end"},
      {u"gap: 1em 2%", E::RowGap, u"1em"},
      {u"gap: 1em 2%", E::ColumnGap, u"2%"},
      {u"gap: 8px", E::ColumnGap, u"8px"},
      {u"grid-gap: 3px 4px", E::ColumnGap, u"4px"},
      {u"grid-row-gap: 5px", E::RowGap, u"5px"},
      {u"grid-column-gap: 6px", E::ColumnGap, u"6px"},
      {u"gap: -1px", E::RowGap, u"-"},
      // Grids.
      {u"grid-template-columns: repeat(2,  minmax(100px, 1fr)) [end]", E::GridTemplateColumns,
       u"repeat(2, minmax(100px, 1fr)) [end]"},
      {u"grid-template-columns: repeat(2, 1fr", E::GridTemplateColumns, u"-"},
      {u"grid-template-areas: \"head head\" 'nav main'", E::GridTemplateAreas,
       u"\"head head\" 'nav main'"},
      {u"grid-template-areas: head", E::GridTemplateAreas, u"-"},
      {u"grid-template: 50px 1fr / 200px auto", E::GridTemplateRows, u"50px 1fr"},
      {u"grid-template: 50px 1fr / 200px auto", E::GridTemplateColumns, u"200px auto"},
      {u"grid-template: 50px 1fr / 200px auto", E::GridTemplateAreas, u"none"},
      {u"grid-template: [top] \"a a\" 40px [mid] \"b c\" / 1fr 2fr", E::GridTemplateRows,
       u"[top] 40px [mid] auto"},
      {u"grid-template: [top] \"a a\" 40px [mid] \"b c\" / 1fr 2fr", E::GridTemplateAreas,
       u"\"a a\" \"b c\""},
      {u"grid-template: [top] \"a a\" 40px [mid] \"b c\" / 1fr 2fr", E::GridTemplate,
       u"[top] \"a a\" 40px [mid] \"b c\" / 1fr 2fr"},
      {u"grid-template: none", E::GridTemplateColumns, u"none"},
      {u"grid-template: 1fr 1fr", E::GridTemplateRows, u"-"},
      {u"grid-auto-rows: minmax(2em, auto)", E::GridAutoRows, u"minmax(2em, auto)"},
      {u"grid-auto-flow: column dense", E::GridAutoFlow, u"column dense"},
      {u"grid-auto-flow: row column", E::GridAutoFlow, u"-"},
      {u"grid-row: 1 / span 2", E::GridRowStart, u"1"},
      {u"grid-row: 1 / span 2", E::GridRowEnd, u"span 2"},
      {u"grid-row: 2", E::GridRowEnd, u"auto"},
      {u"grid-column: sidebar", E::GridColumnEnd, u"sidebar"},
      {u"grid-column: 0", E::GridColumnStart, u"-"},
      {u"grid-column: span -1", E::GridColumnStart, u"-"},
      {u"grid-area: main", E::GridRowStart, u"main"},
      {u"grid-area: main", E::GridColumnEnd, u"main"},
      {u"grid-area: 1 / 2 / 3", E::GridColumnEnd, u"auto"},
      {u"grid-area: a / b", E::GridRowEnd, u"a"},
      {u"grid-area: a / b", E::GridColumnEnd, u"b"},
      {u"grid-area: 1 / 2 / 3 / 4 / 5", E::GridRowStart, u"-"},
      {u"grid-row-start: span name 2", E::GridRowStart, u"span name 2"},
      // rem and the viewport units become pixels; em and % stay for the box.
      {u"flex-basis: 2rem", E::FlexBasis, u"32.000000px"},
      {u"grid-template-columns: 10rem minmax(5vw, 1fr)", E::GridTemplateColumns,
       u"160.000000px minmax(40.000000px, 1fr)"},
  };
  // Each case gets its own document, so no rule or inherited value carries over to the next one.
  for (const Case& C : Cases) {
    Styled S(u"div { " + std::u16string(C.Declarations) + u" }");
    // The size is needed for the viewport units: 5vw of 800 is the 40px expected in the last row.
    // It must be set before the div is pushed.
    S.D.List.MediaWidth = 800;
    S.D.List.MediaHeight = 600;
    // The sheet is read before the viewer's size is known; the style is worked out after.
    const TProperties& Div = S.Div();
    EXPECT_EQ(Narrow(Shown(Div, C.Prop)), Narrow(C.Expected))
        << Narrow(C.Declarations) << " -> " << Narrow(std::u16string(ExtraPropCssName(C.Prop)));
  }
}

// The section stays on the stack through the first part, so every element pushed and popped after
// it is its direct child.
TEST(ExtraProps, InheritanceInheritAndInitial) {
  // The class rules outrank the plain div rule, which is why their inherit, initial and unset
  // decide the value even though div also sets order.
  Styled S(
      u"section { quotes: 'a' 'b'; order: 3; flex: 2 } div { order: 1 }"
      u" .inherits { order: inherit; flex-grow: inherit }"
      u" .initial { quotes: initial; order: unset }"
      u" .later { order: 4 } .later { order: initial }");
  TProperties& Outer = S.D.Push(u"section");
  EXPECT_EQ(Narrow(Shown(Outer, E::Quotes)), "'a' 'b'");
  // quotes is inherited, order is not: a plain child shares its parent's table.
  TProperties& Plain = S.D.Push(u"p");
  EXPECT_EQ(Narrow(Shown(Plain, E::Quotes)), "'a' 'b'");
  EXPECT_EQ(Narrow(Shown(Plain, E::Order)), "-");
  // The value is visible through Extra, yet OriginalExtra tells that it was inherited and not set
  // on the paragraph.
  EXPECT_FALSE(Plain.OriginalExtra(E::Quotes));
  S.D.Stack.PopProp();

  // inherit takes the parent's value even of a property that is not inherited.
  TProperties& Inheriting = S.Div(u"inherits");
  // The div rule alone would give 1; inherit replaces it with the section's 3. The flex-grow of 2
  // comes from the section's "flex: 2".
  EXPECT_EQ(Narrow(Shown(Inheriting, E::Order)), "i:3");
  EXPECT_EQ(Narrow(Shown(Inheriting, E::FlexGrow)), "n:2.00");

  // Without this pop the next div would be a child of the inheriting one and not of the section.
  S.D.Stack.PopProp();
  TProperties& Initial = S.Div(u"initial");
  // Here initial removes a value that would have been inherited, while unset on order, which is
  // not inherited, acts as initial and removes the div rule's 1.
  EXPECT_EQ(Narrow(Shown(Initial, E::Quotes)), "-");
  EXPECT_EQ(Narrow(Shown(Initial, E::Order)), "-");
  S.D.Stack.PopProp();
  // The div rule gave order 1; a later initial takes it back.
  EXPECT_EQ(Narrow(Shown(S.Div(), E::Order)), "i:1");
  S.D.Stack.PopProp();
  // Both .later rules have equal weight, so the second wins. It clears not only the 4 but also the
  // 1 from the div rule.
  EXPECT_EQ(Narrow(Shown(S.Div(u"later"), E::Order)), "-");

  // Without a parent value, inherit gives the initial value.
  Styled Top(u"body { order: inherit }");
  // The top of the stack is the body that the constructor pushed.
  EXPECT_EQ(Narrow(Shown(Top.D.Stack.GetProp(Top.D.Stack.Count() - 1), E::Order)), "-");
}

// Validity is judged for each declaration, so a bad value in the attribute neither clears the
// sheet's value nor affects the good declaration next to it.
TEST(ExtraProps, StyleAttributesAndInvalidValuesKeepEarlierOnes) {
  Styled S(u"div { flex-wrap: wrap; order: 2 }");
  auto Style = Document::StyleAttribute({{u"flex-wrap", u"sideways"}, {u"order", u"5"}});
  TProperties& Div = S.D.Push(u"div", u"", u"", u"", Style);
  EXPECT_EQ(Narrow(Shown(Div, E::FlexWrap)), "wrap");  // the invalid one is dropped
  EXPECT_EQ(Narrow(Shown(Div, E::Order)), "i:5");
}

TEST(ExtraProps, APlainParagraphHoldsNoTable) {
  Styled S(u"p { color: red } div { quotes: none }");
  const TProperties& P = S.D.Push(u"p");
  // Colour has its own slot outside the extra table, so setting it does not create one, and with
  // no table and a plain display there is no layout style either.
  EXPECT_TRUE(P.Extras.Empty());
  EXPECT_EQ(BoxLayoutStyle::From(S.D.Stack.GetProp(S.D.Stack.Count() - 1)), nullptr);
  S.D.Stack.PopProp();
  // Only inherited entries: the children share the parent's table itself.
  const TProperties& Div = S.Div();
  const TProperties& Child = S.D.Push(u"span");
  // Compares addresses, not contents: an equal copy would fail. The span sets nothing itself and
  // has only the inherited quotes to hold.
  EXPECT_EQ(&Div.Extras.Entries(), &Child.Extras.Entries());
}

// The display value alone must be enough to create the layout style, since these rules set no
// extra property.
TEST(ExtraProps, DisplayReachesTheComputedStyle) {
  const std::pair<const char16_t*, TPropDisplay> Displays[] = {{u"flex", pdFlex},
                                                               {u"inline-flex", pdInlineFlex},
                                                               {u"grid", pdGrid},
                                                               {u"inline-grid", pdInlineGrid}};
  for (const auto& [Name, Display] : Displays) {
    Styled S(u"div { display: " + std::u16string(Name) + u" }");
    EXPECT_EQ(S.Div().GetDisplay(), Display) << Narrow(Name);
    // A flexible or grid box always has its layout style.
    EXPECT_NE(BoxLayoutStyle::From(S.D.Stack.GetProp(S.D.Stack.Count() - 1)), nullptr);
  }
  // Asked of @supports: flexible boxes and grids are laid out, and the painted
  // properties are.
  EXPECT_TRUE(SupportsConditionHolds(u"(display: flex)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(display: inline-flex)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(flex: 1 1 0)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(gap: 1em)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(display: grid)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(display: inline-grid)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(grid-template-columns: repeat(2, 1fr))"));
  EXPECT_TRUE(SupportsConditionHolds(u"(justify-items: center)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(box-sizing: border-box)"));
  // Knowing the property is not enough; the value has to be valid for it too.
  EXPECT_FALSE(SupportsConditionHolds(u"(box-sizing: sideways)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(display: block)"));
  EXPECT_TRUE(SupportsConditionHolds(u"(--any: thing)"));
  // A value with var() cannot be judged until it is substituted, so the condition holds for it
  // whatever the variable turns out to be.
  EXPECT_TRUE(SupportsConditionHolds(u"(color: var(--x))"));
}

// One rule sets many properties at once, and the checks follow them into numbers, enums and
// lengths. Resolve takes the size that percentages refer to, and lengths in other units do not
// depend on it.
TEST(ExtraProps, TheBoxGetsTypedValues) {
  Styled S(
      u"div { font-size: 10pt; display: flex; flex: 2 0 3em; order: -1; gap: 5% 4px;"
      u" align-items: safe center; justify-items: legacy right; align-self: last baseline;"
      u" border-radius: 10% / 2em; outline: thick solid; color: blue;"
      u" overflow: hidden; overflow-y: scroll; text-overflow: '>';"
      u" grid-area: 2 / span 3 / nav; box-sizing: border-box }");
  TProperties& Div = S.Div();
  const auto Box = BoxLayoutStyle::From(Div);
  // Stops the test here on null, because everything below dereferences the pointer.
  ASSERT_NE(Box, nullptr);
  const int Em = Div.EmSize;
  // With an em of 0 the checks against 3 * Em and 2 * Em would hold for a lost length as well, so
  // this guards their meaning.
  ASSERT_GT(Em, 0);
  EXPECT_EQ(Box->BoxSizing, BoxSizingKind::BorderBox);
  EXPECT_FLOAT_EQ(Box->FlexGrow, 2);
  EXPECT_FLOAT_EQ(Box->FlexShrink, 0);
  EXPECT_EQ(Box->FlexBasis.Resolve(1000), 3 * Em);
  EXPECT_EQ(Box->Order, -1);
  // The gap is "5% 4px": the row gap is 5% of 200, which is 10, and the column gap stays 4 for any
  // size.
  EXPECT_EQ(Box->RowGap.Resolve(200), 10);
  EXPECT_EQ(Box->ColumnGap.Resolve(200), 4);
  // The second member records the "safe" keyword.
  EXPECT_EQ(Box->AlignItems, (StyleAlignment{StyleAlign::Center, true}));
  // "legacy right" is kept as two values, the keyword in Position and the side in LegacyPosition.
  EXPECT_EQ(Box->JustifyItems.Position, StyleAlign::Legacy);
  EXPECT_EQ(Box->JustifyItems.LegacyPosition, StyleAlign::Right);
  EXPECT_EQ(Box->AlignSelf.Position, StyleAlign::LastBaseline);
  EXPECT_EQ(Box->JustifySelf.Position, StyleAlign::Auto);
  // The part before the slash gives the horizontal radius, 10% of 300 = 30, and the part after it
  // the vertical one. Each has a single value, so it applies to all the corners and one index is
  // enough to check.
  EXPECT_EQ(Box->RadiusX[2].Resolve(300), 30);
  EXPECT_EQ(Box->RadiusY[2].Resolve(300), 2 * Em);
  EXPECT_EQ(Box->OutlineWidth, 5);
  EXPECT_EQ(Box->OutlineStyle, bssSolid);
  // The outline names no colour, so it takes the element's own, which is blue.
  EXPECT_EQ(Box->OutlineColor, platform::Rgb(0, 0, 255));  // currentcolor
  // The shorthand sets both axes to hidden, then the later overflow-y replaces only the vertical
  // one.
  EXPECT_EQ(Box->OverflowX, OverflowKind::Hidden);
  EXPECT_EQ(Box->OverflowY, OverflowKind::Scroll);
  EXPECT_EQ(Box->TextOverflow, TextOverflowKind::String);
  EXPECT_EQ(Narrow(Box->TextOverflowString), ">");
  // From "2 / span 3 / nav", in the order row start, column start, row end. A named line has
  // number 0. The omitted column end stays at its default, since "span 3" is not a name to repeat.
  EXPECT_EQ(Box->GridRowStart, (GridLine{GridLine::Kind::Line, 2, u""}));
  EXPECT_EQ(Box->GridColumnStart, (GridLine{GridLine::Kind::Span, 3, u""}));
  EXPECT_EQ(Box->GridRowEnd, (GridLine{GridLine::Kind::Line, 0, u"nav"}));
  EXPECT_EQ(Box->GridColumnEnd, GridLine{});
  // Not given: the initial values.
  EXPECT_EQ(Box->FlexDirection, FlexDirectionKind::Row);
  // Track lists stay text in the layout style, unlike the properties checked above.
  EXPECT_EQ(Narrow(Box->GridTemplateColumns), "none");
  EXPECT_FLOAT_EQ(Box->Opacity, 1);
}

// --- custom properties and var() ---------------------------------------------------

// A slot as text: strings as they are, red, green and blue by name, other integers
// as "i:<value>", an unset box slot as "unset".
std::string ShownSlot(const TProperties& Props, PropIndices Slot) {
  const PropValue& V = Props[Slot];
  if (V.IsString()) return Narrow(V.Str());
  // Compared before the integer cases, so that the marker for an unset slot is reported by name.
  if (V == PropValue(UnsetLength)) return "unset";
  if (!V.IsInt()) return "-";
  // Colours are stored as integers and the slot's kind is not looked at, so any integer equal to
  // one of these three colours is shown by the colour's name.
  if (V.AsColor() == platform::Rgb(255, 0, 0)) return "red";
  if (V.AsColor() == platform::Rgb(0, 0x80, 0)) return "green";
  if (V.AsColor() == platform::Rgb(0, 0, 255)) return "blue";
  return "i:" + std::to_string(V.Int());
}

// Variables on the body for the cases below. Of note are --a and --b, which refer to each other,
// --self, which refers to itself, and --empty, which is set but has no content. The body's own
// green is what a div shows when its colour turns out invalid and is inherited.
constexpr const char16_t* kVarSheet =
    u"body { color: green; --main: red; --pad: 4px; --gap: var(--pad); --a: var(--b);"
    u" --b: var(--a); --self: var(--self, 1px); --Case: blue; --line: 1px solid blue;"
    u" --n: 7; --txt: \"Hello World\"; --empty: ; --spaced:  var( --pad ) }";

TEST(CustomProperties, VarGivesTheComputedValue) {
  using Slot = PropIndices;
  // Like Case, but for the fixed slots, with the expected text as ShownSlot gives it.
  struct SlotCase {
    const char16_t* Declarations;
    PropIndices Slot;
    const char* Expected;
  };
  // A variable is substituted where it is declared: --gap became 4px on the body, so a div that
  // sets --pad to 6px still sees 4px. A var() declaration replaces an earlier one before its value
  // is known, so "margin-left: 1px" does not return when the variable is missing. A fallback is
  // for variables without a value, so --empty does not use its 3px.
  const SlotCase Cases[] = {
      {u"color: var(--main)", Slot::Color, "red"},
      {u"color: var( --main )", Slot::Color, "red"},
      {u"color: VAR(--main)", Slot::Color, "red"},
      {u"color: var(--missing, blue)", Slot::Color, "blue"},
      {u"color: var(--missing, var(--main))", Slot::Color, "red"},
      // Invalid when the style is worked out: an inherited property inherits.
      {u"color: var(--missing)", Slot::Color, "green"},
      {u"color: var(--main", Slot::Color, "green"},
      {u"color: var(main)", Slot::Color, "green"},
      {u"color: var(--pad)", Slot::Color, "green"},
      // A cycle leaves both without a value: the fallback applies.
      {u"color: var(--a)", Slot::Color, "green"},
      {u"color: var(--a, blue)", Slot::Color, "blue"},
      {u"margin-left: var(--self)", Slot::MarginLeft, "unset"},
      // Names keep their case.
      {u"color: var(--Case)", Slot::Color, "blue"},
      {u"color: var(--case)", Slot::Color, "green"},
      {u"margin-left: var(--gap)", Slot::MarginLeft, "4px"},
      {u"margin-left: var(--spaced)", Slot::MarginLeft, "4px"},
      {u"margin-left: calc(var(--pad))", Slot::MarginLeft, "calc(4px)"},
      {u"margin-left: 1px; margin-left: var(--missing)", Slot::MarginLeft, "unset"},
      {u"margin-left: var(--pad); margin-left: 9px", Slot::MarginLeft, "9px"},
      {u"margin-left: var(--empty, 3px)", Slot::MarginLeft, "unset"},
      // Custom properties of the element itself, before or after their use.
      {u"--local: 10px; margin-top: var(--local)", Slot::MarginTop, "10px"},
      {u"margin-top: var(--late); --late: 3px", Slot::MarginTop, "3px"},
      {u"--pad: 6px; margin-top: var(--gap)", Slot::MarginTop, "4px"},
      {u"--x: var(--pad) 2px; margin: var(--x)", Slot::MarginRight, "2px"},
      // In shorthands.
      {u"padding: var(--pad) 2px", Slot::PaddingTop, "4px"},
      {u"padding: var(--pad) 2px", Slot::PaddingLeft, "2px"},
      {u"border: var(--line)", Slot::BorderTopColor, "blue"},
      {u"border: var(--line)", Slot::BorderLeftStyle, "solid"},
      {u"font: bold var(--pad) serif", Slot::FontWeight, "bold"},
  };
  for (const SlotCase& C : Cases) {
    Styled S(std::u16string(kVarSheet) + u" div { " + C.Declarations + u" }");
    EXPECT_EQ(ShownSlot(S.Div(), C.Slot), C.Expected) << Narrow(C.Declarations);
  }

  // The same for extra properties: the substituted text is parsed as if written there, so "flex:
  // var(--n)" becomes "flex: 7" with basis 0%. A colour is no valid order, and nothing is stored.
  const Case ExtraCases[] = {
      {u"order: var(--n)", E::Order, u"i:7"},
      {u"order: var(--missing, 5)", E::Order, u"i:5"},
      {u"order: var(--main)", E::Order, u"-"},
      {u"flex: var(--n)", E::FlexBasis, u"0%"},
      {u"flex: var(--n)", E::FlexGrow, u"n:7.00"},
      {u"flex: var(--main)", E::FlexGrow, u"-"},
      {u"content: var(--txt)", E::Content, u"\"Hello World\""},
      {u"gap: var(--pad) var(--gap)", E::ColumnGap, u"4px"},
      {u"quotes: var(--missing)", E::Quotes, u"-"},
  };
  for (const Case& C : ExtraCases) {
    Styled S(std::u16string(kVarSheet) + u" div { " + C.Declarations + u" }");
    EXPECT_EQ(Narrow(Shown(S.Div(), C.Prop)), Narrow(C.Expected)) << Narrow(C.Declarations);
  }
}

// The div stays on the stack after its push, so the later paragraphs are its children and see
// --main as blue, not the body's red.
TEST(CustomProperties, InheritedAndSharedWithTheChildren) {
  Styled S(
      u"body { --main: red; --other: green } div { --main: blue } p { color: var(--main) }"
      u" .inherit { --main: inherit } .initial { --main: initial; color: var(--main, green) }"
      u" .unset { --other: unset; color: var(--other) }");
  EXPECT_EQ(ShownSlot(S.D.Push(u"p"), PropIndices::Color), "red");
  S.D.Stack.PopProp();
  TProperties& Div = S.Div();
  EXPECT_EQ(Narrow(Div.Custom(u"--other")->Str()), "green");
  TProperties& P = S.D.Push(u"p");
  // The rule for p is the same as before; only the inherited variable differs, so var() is worked
  // out for each element.
  EXPECT_EQ(ShownSlot(P, PropIndices::Color), "blue");
  // A child that sets none holds its parent's custom properties themselves.
  EXPECT_EQ(&P.Extras.Customs(), &Div.Extras.Customs());
  S.D.Stack.PopProp();
  EXPECT_EQ(ShownSlot(S.D.Push(u"p", u"inherit"), PropIndices::Color), "blue");
  S.D.Stack.PopProp();
  TProperties& Initial = S.D.Push(u"p", u"initial");
  // After initial the variable has no value at all, so the colour below comes from the fallback
  // green.
  EXPECT_EQ(Initial.Custom(u"--main"), nullptr);
  EXPECT_EQ(ShownSlot(Initial, PropIndices::Color), "green");
  S.D.Stack.PopProp();
  // Custom properties are inherited, so unset acts as inherit here and gives the body's green.
  EXPECT_EQ(ShownSlot(S.D.Push(u"p", u"unset"), PropIndices::Color), "green");

  // A plain paragraph of a page without custom properties holds no table.
  Styled Plain(u"p { color: red }");
  EXPECT_TRUE(Plain.D.Push(u"p").Extras.Empty());
}

// The variable and its use may come from different places: the attribute's --accent feeds the
// sheet's colour rule, and --w, which nobody sets, leaves its fallback of 2px.
TEST(CustomProperties, StyleAttributesDeclareAndUseThem) {
  Styled S(u"body { --main: red } div { color: var(--accent, blue) }");
  auto Style =
      Document::StyleAttribute({{u"--accent", u"red"}, {u"margin-left", u"var(--w, 2px)"}});
  TProperties& Div = S.D.Push(u"div", u"", u"", u"", Style);
  EXPECT_EQ(ShownSlot(Div, PropIndices::Color), "red");
  EXPECT_EQ(ShownSlot(Div, PropIndices::MarginLeft), "2px");
}

TEST(CustomProperties, ExpansionIsBoundedInLengthAndOverThePage) {
  // Each level doubles the one before: level 13 has 65,536 characters, as many as
  // the cap allows; level 14 would pass it, and it and every level above are invalid,
  // never built.
  std::u16string Sheet = u"body { --v0: abcdefgh;";
  // Level 0 has 8 characters, so level n has 8 * 2^n: 32,768 at level 12 and 65,536 at level 13.
  // Built in full, level 30 would need more than 8 billion.
  for (int Level = 1; Level <= 30; ++Level) {
    const std::string Before = std::to_string(Level - 1);
    const std::u16string B(Before.begin(), Before.end());
    const std::string Now = std::to_string(Level);
    Sheet += u" --v" + std::u16string(Now.begin(), Now.end()) + u": var(--v" + B + u")var(--v" + B +
             u");";
  }
  // The leading brace closes the body rule. The .big class stays below the cap, while .huge asks
  // for a level that has no value and must take its fallback.
  Sheet += u" } .big { content: var(--v12) } .huge { content: var(--v30, 'none') }";
  Styled S(Sheet);
  EXPECT_EQ(S.D.Stack.GetProp(S.D.Stack.Count() - 1).Custom(u"--v14"), nullptr);
  EXPECT_NE(S.D.Stack.GetProp(S.D.Stack.Count() - 1).Custom(u"--v13"), nullptr);
  EXPECT_EQ(Shown(S.Div(u"big"), E::Content).size(), 32768u);
  S.D.Stack.PopProp();
  EXPECT_EQ(Narrow(Shown(S.Div(u"huge"), E::Content)), "'none'");
  S.D.Stack.PopProp();

  // What substitution produces on one page is bounded too: past the budget, a
  // declaration that needs it is invalid.
  int Substituted = 0;
  // Every round pushes a fresh .big div, which needs another 32,768 characters, and pops it again
  // so the stack does not grow.
  for (int I = 0; I < 2000; ++I) {
    if (S.Div(u"big").Extra(E::Content)) ++Substituted;
    S.D.Stack.PopProp();
  }
  // The lower bound makes sure that ordinary pages are not cut short, as 500 rounds already take
  // over 16 million characters; the upper one shows that the budget does run out.
  EXPECT_GT(Substituted, 500);
  EXPECT_LT(Substituted, 2000);
  EXPECT_LE(Substituted * 32768, StyleBudget::kSubstitutedCharacters);
}

}  // namespace
}  // namespace norlo
