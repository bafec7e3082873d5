#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "html/styles/StyleSheetParser.h"
#include "html/styles/THtmlPropStack.h"
#include "html/styles/THtmlStyleList.h"
#include "html/styles/TStyleRoot.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/styles/StyleDocument.h"

#include "html/styles/Lengths.h"
#include "html/styles/RootAndViewportUnits.h"

namespace norlo {
namespace {

using P = PropIndices;
using platform::Color;
using styletest::Document;

constexpr Color Black = platform::Rgb(0, 0, 0);
constexpr Color Red = platform::Rgb(255, 0, 0);
constexpr Color Green = platform::Rgb(0, 0x80, 0);
constexpr Color Blue = platform::Rgb(0, 0, 255);
constexpr Color Hotspot = platform::Rgb(0, 0, 0xEE);
constexpr Color Visited = platform::Rgb(0x55, 0x1A, 0x8B);
constexpr Color Active = platform::Rgb(0xFF, 0, 0xFF);

Color ColorOf(const TProperties& Props) {
  return Props[P::Color].AsColor();
}

TEST(Cascade, InheritsInheritedSlotsOnly) {
  Document D;
  D.Rule(u"div", u"color", u"red");
  D.Rule(u"div", u"background-color", u"blue");
  D.Rule(u"div", u"margin-left", u"20px");
  D.Rule(u"div", u"text-align", u"center");
  D.Push(u"div");
  const TProperties& P1 = D.Push(u"p");
  EXPECT_EQ(ColorOf(P1), Red);
  EXPECT_TRUE(P1[P::TextAlign].Is(u"center"));
  EXPECT_TRUE(P1[P::BackgroundColor].IsUnset());
  EXPECT_EQ(P1[P::MarginLeft], PropValue(UnsetLength));
  EXPECT_FALSE(P1.Original(P::Color));
}

TEST(Cascade, SpanAndTableGroupsPassOnMore) {
  Document D;
  D.Rule(u"tbody", u"background-color", u"blue");
  D.Rule(u"tbody", u"border-style", u"solid");
  D.Push(u"span", u"", u"", u"",
         Document::StyleAttribute({{u"margin-left", u"20px"}, {u"border-style", u"solid"}}));
  const TProperties& B = D.Push(u"b");
  EXPECT_TRUE(B[P::MarginLeft].Is(u"20px"));
  EXPECT_TRUE(B[P::BorderStyle].IsUnset());  // everything but the border style
  D.Stack.PopProp();
  D.Stack.PopProp();

  D.Push(u"table", u"", u"", u"", Document::StyleAttribute({{u"word-wrap", u"break-word"}}));
  D.Push(u"tbody");
  const TProperties& Cell = D.Push(u"td");
  EXPECT_EQ(Cell[P::BackgroundColor].AsColor(), Blue);
  EXPECT_TRUE(Cell.Original(P::BackgroundColor));
  EXPECT_EQ(Cell.GetBorderStyle(), bssSolid);

  // A table never inherits break-word.
  D.Push(u"div", u"", u"", u"", Document::StyleAttribute({{u"word-wrap", u"break-word"}}));
  const TProperties& Table = D.Push(u"table");
  EXPECT_TRUE(Table[P::WordWrap].Is(u"normal"));
}

TEST(Cascade, PriorityRisesUpToTheStyleAttribute) {
  Document D;
  D.Rule(u"p", u"color", u"red");
  EXPECT_EQ(ColorOf(D.Push(u"p")), Red);
  D.Rule(u".x", u"color", u"green");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"x")), Green);
  D.Rule(u"p.x", u"color", u"blue");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"x")), Blue);
  D.Rule(u"#top", u"color", u"yellow");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"x", u"top")), platform::Rgb(255, 255, 0));
  auto& Styled =
      D.Push(u"p", u"x", u"top", u"", Document::StyleAttribute({{u"color", u"#010203"}}));
  EXPECT_EQ(ColorOf(Styled), platform::Rgb(1, 2, 3));

  // A presentational attribute never beats a rule or the style attribute.
  Styled.Assign(PropValue::FromColor(Red), P::Color);
  EXPECT_EQ(ColorOf(Styled), platform::Rgb(1, 2, 3));
  TProperties& Plain = D.Push(u"div");
  Plain.Assign(PropValue::FromColor(Red), P::Color);
  EXPECT_EQ(ColorOf(Plain), Red);
  EXPECT_TRUE(Plain.Original(P::Color));
  // Attribute numbers stay clear of the length markers.
  Plain.Assign(PropValue(AutoLength), P::Width);
  EXPECT_EQ(Plain[P::Width], PropValue(-LengthLimit));
}

TEST(Cascade, BodyRuleBeatsTextAttribute) {
  Document D;
  D.Rule(u"body", u"color", u"red");
  TProperties& Body = D.Push(u"body");
  Body.Assign(PropValue::FromColor(Blue), P::Color);
  EXPECT_EQ(ColorOf(Body), Red);
}

TEST(Cascade, SeveralClassesApplyInSortedOrderThenTogether) {
  Document D;
  D.Rule(u".a", u"color", u"red");
  D.Rule(u".b", u"color", u"blue");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"a.b")), Blue);
  D.Rule(u".a.b", u"color", u"green");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"a.b")), Green);
  D.Rule(u".c", u"padding-top", u"3px");
  EXPECT_TRUE(D.Push(u"p", u"a.b.c")[P::PaddingTop].Is(u"3px"));
}

TEST(Cascade, DescendantAndChildSelectors) {
  Document D;
  D.Rule(u"p 1" + D.List.GetSeqNo() + u"div ", u"color", u"red");
  D.Rule(u"p 1" + D.List.GetSeqNo() + u"span> ", u"color", u"blue");
  D.Rule(u"em 1" + D.List.GetSeqNo() + u"p ", u"color", u"green");
  D.Rule(u"li 2" + D.List.GetSeqNo() + u"ul> div.box ", u"margin-top", u"1px");

  D.Push(u"div");
  D.Push(u"section");
  EXPECT_EQ(ColorOf(D.Push(u"p")), Red);  // any depth
  D.Stack.Clear();
  D.Stack.Reset();

  D.Push(u"span");
  D.Push(u"i");
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // span is not the direct parent
  D.Stack.PopProp();
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Blue);
  EXPECT_EQ(ColorOf(D.Push(u"em")), Green);  // an em inside p
  D.Stack.Reset();
  EXPECT_EQ(ColorOf(D.Push(u"em")), Black);

  D.Stack.Reset();
  D.Push(u"div", u"box.wide");
  D.Push(u"ul");
  EXPECT_TRUE(D.Push(u"li")[P::MarginTop].Is(u"1px"));
  D.Stack.Reset();
  D.Push(u"div", u"box");
  D.Push(u"ul");
  D.Push(u"span");
  EXPECT_EQ(D.Push(u"li")[P::MarginTop], PropValue(UnsetLength));
  D.Stack.Reset();
  D.Push(u"ul");
  EXPECT_EQ(D.Push(u"li")[P::MarginTop], PropValue(UnsetLength));
}

// Ancestors named by id, and by one class of several, somewhere up the stack.
// Whether an element meets one contextual rule or many, the same ancestors let
// a rule apply: the first few are checked by walking up, the rest through sets.
TEST(Cascade, AncestorsNamedByIdAndClassHoweverManyRulesAsk) {
  for (int Others : {0, 8}) {
    SCOPED_TRACE(Others);
    Document D;
    for (int K = 0; K < Others; ++K)
      D.Rule(u"b 2" + D.List.GetSeqNo() + u"td.zz div#none ", u"margin-top", u"1px");
    D.Rule(u"b 2" + D.List.GetSeqNo() + u"td.a div#main ", u"color", u"red");
    D.Rule(u"b 2" + D.List.GetSeqNo() + u"p.c.d ", u"color", u"blue");

    D.Push(u"div", u"", u"main");
    D.Push(u"td", u"b.a");
    D.Push(u"i");
    EXPECT_EQ(ColorOf(D.Push(u"b")), Red);
    D.Stack.Reset();
    D.Push(u"div", u"", u"side");
    D.Push(u"td", u"a");
    EXPECT_EQ(ColorOf(D.Push(u"b")), Black);
    // Both classes on one ancestor; then split over two, which is no match.
    D.Stack.Reset();
    D.Push(u"p", u"d.c");
    EXPECT_EQ(ColorOf(D.Push(u"b")), Blue);
    D.Stack.Reset();
    D.Push(u"p", u"c");
    D.Push(u"p", u"d");
    EXPECT_EQ(ColorOf(D.Push(u"b")), Black);
  }
}

// "+" names the element that closed last in the same parent, for the subject
// and for its ancestors alike; "*" is any element.
TEST(Cascade, AdjacentSiblingSelectors) {
  Document D;
  StyleSheetParser::ParseLinkedSheet(
      D.List,
      u"h1 + p { color: red } h3 + * { clear: left } "
      u"div.note > h2 + p.x { color: blue } h2 + ul li { color: green } "
      u"a + b { clear: right }",
      u"");
  D.Push(u"body");
  D.Push(u"h1");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Red);
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // after the p, not the h1
  D.Stack.PopProp();

  D.Push(u"h1");
  D.Push(u"span");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // inside the h1, after a span
  D.Stack.PopProp();
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Red);
  D.Stack.PopProp();

  D.Push(u"h3");
  D.Stack.PopProp();
  EXPECT_TRUE(D.Push(u"div")[P::Clear].Is(u"left"));
  D.Stack.PopProp();
  EXPECT_FALSE(D.Push(u"div")[P::Clear].Is(u"left"));
  D.Stack.Reset();

  D.Push(u"div", u"note");
  D.Push(u"h2");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p", u"x")), Blue);
  D.Stack.PopProp();
  D.Push(u"h2");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // no class x
  D.Stack.PopProp();
  D.Push(u"h2");
  D.Stack.PopProp();
  D.Push(u"ul");
  D.Push(u"li");
  EXPECT_EQ(ColorOf(D.Push(u"li")), Green);  // the ul's sibling, any depth down
  D.Stack.Reset();
  D.Push(u"section");
  D.Push(u"h2");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p", u"x")), Black);  // not in a div.note
  D.Stack.Reset();

  // The states a link is styled in are entered and left on the stack; they
  // are no children of the link.
  D.Push(u"a", u"", u"", u"link");
  EXPECT_FALSE(D.Push(u"b")[P::Clear].Is(u"right"));
  D.Stack.PopProp();
  D.Stack.PopProp();
  EXPECT_TRUE(D.Push(u"b")[P::Clear].Is(u"right"));
}

// "~" names any element closed earlier in the same parent.
TEST(Cascade, GeneralSiblingSelectors) {
  Document D;
  StyleSheetParser::ParseLinkedSheet(D.List,
                                     u"h1.t ~ p { color: red } h1 ~ ul > li { color: blue }", u"");
  D.Push(u"body");
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // before the h1
  D.Stack.PopProp();
  D.Push(u"h1", u"t");
  D.Stack.PopProp();
  for (const char16_t* Between : {u"div", u"p", u"span"}) {
    D.Push(Between);
    D.Stack.PopProp();
    EXPECT_EQ(ColorOf(D.Push(u"p")), Red);
    D.Stack.PopProp();
  }
  D.Push(u"ul");
  EXPECT_EQ(ColorOf(D.Push(u"li")), Blue);
  D.Stack.PopProp();
  D.Stack.PopProp();
  D.Push(u"div");
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // the h1 is the div's sibling, not the p's
  D.Stack.Reset();

  D.Push(u"h1");
  D.Stack.PopProp();
  EXPECT_EQ(ColorOf(D.Push(u"p")), Black);  // an h1 without the class
}

TEST(Cascade, DefaultSheetMarginsAndPreContext) {
  Document D;
  EXPECT_EQ(D.Push(u"p")[P::MarginTop], PropValue(DefaultVMargin));
  D.Stack.Reset();
  D.Push(u"pre");
  D.Push(u"b");
  EXPECT_EQ(D.Push(u"p")[P::MarginTop], PropValue(0));
  D.Stack.Reset();
  const TProperties& Quote = D.Push(u"blockquote");
  EXPECT_EQ(Quote[P::MarginTop], PropValue(DefaultVMargin));
  EXPECT_EQ(Quote[P::MarginBottom], PropValue(14));
  const TProperties& Base = D.Stack.GetProp(0);
  EXPECT_EQ(Base.PropTag, u"default");
  EXPECT_EQ(Base[P::MarginLeft], PropValue(10));
  EXPECT_EQ(Base[P::MarginTop], PropValue(8));
  EXPECT_EQ(Base.DefFontname, u"Times New Roman");
}

TEST(Cascade, FontSizesResolveAgainstTheParent) {
  Document D;
  EXPECT_DOUBLE_EQ(D.Stack.GetProp(0)[P::FontSize].Number(), 12);
  EXPECT_DOUBLE_EQ(D.Push(u"h1")[P::FontSize].Number(), 24);
  D.Stack.Reset();
  EXPECT_DOUBLE_EQ(D.Push(u"pre")[P::FontSize].Number(), 10);
  D.Stack.Reset();

  D.Rule(u".big", u"font-size", u"150%");
  D.Rule(u".huge", u"font-size", u"2em");
  D.Rule(u".step", u"font-size", u"larger");
  D.Rule(u".kw", u"font-size", u"x-large");
  EXPECT_DOUBLE_EQ(D.Push(u"p", u"big")[P::FontSize].Number(), 18);
  EXPECT_DOUBLE_EQ(D.Push(u"span", u"huge")[P::FontSize].Number(), 36);
  D.Stack.Reset();
  EXPECT_DOUBLE_EQ(D.Push(u"span", u"step")[P::FontSize].Number(), 14);
  EXPECT_DOUBLE_EQ(D.Push(u"span", u"kw")[P::FontSize].Number(), 24);
  D.Stack.Reset();
  EXPECT_NEAR(D.Push(u"code")[P::FontSize].Number(), 12 * 0.83, 1e-9);
  D.Stack.Reset();

  // Several classes run the rules several times; the size must not compound.
  EXPECT_DOUBLE_EQ(D.Push(u"p", u"big.other")[P::FontSize].Number(), 18);
  D.Stack.Reset();
  EXPECT_DOUBLE_EQ(D.Push(u"p", u"big.huge")[P::FontSize].Number(), 24);
}

// A rem is the root's size: the document's default size unless a rule for html or :root
// sets it, never the parent's; em keeps following the parent.
TEST(Cascade, RemFollowsTheRootNotTheParent) {
  struct Case {
    const char16_t* RootRule;  // font-size for html, or none
    double Rem2, Em2InRem2;
  };
  const Case Cases[] = {
      {nullptr, 24, 48},   // 2rem of 12pt, and 2em of that
      {u"62.5%", 15, 30},  // html { font-size: 62.5% }: 1rem is 7.5pt
      {u"20px", 30, 60},   // 20px is 15pt
      {u"2rem", 48, 96},   // a rem in the root's own size is of the initial size
  };
  for (const Case& C : Cases) {
    Document D;
    if (C.RootRule) D.Rule(u"html", u"font-size", C.RootRule);
    D.Rule(u".r", u"font-size", u"2rem");
    D.Rule(u".e", u"font-size", u"2em");
    EXPECT_DOUBLE_EQ(D.Push(u"div", u"r")[P::FontSize].Number(), C.Rem2);
    EXPECT_DOUBLE_EQ(D.Push(u"p", u"e")[P::FontSize].Number(), C.Em2InRem2);
    EXPECT_DOUBLE_EQ(D.Push(u"span", u"r")[P::FontSize].Number(),
                     C.Rem2);  // not 2rem of the parent
  }
  // A rule for :root counts as one for html; a rule added later is seen.
  Document D;
  D.Rule(u".r", u"font-size", u"1rem");
  EXPECT_DOUBLE_EQ(D.Push(u"p", u"r")[P::FontSize].Number(), 12);
  D.Stack.Reset();
  D.Rule(u":root", u"font-size", u"9pt");
  EXPECT_DOUBLE_EQ(D.Push(u"p", u"r")[P::FontSize].Number(), 9);
}

// rem, ch and the viewport units become pixels in the element's own style, from the
// root's size, its font and the viewer's size; the rule keeps them as written.
TEST(Cascade, RootAndViewportUnitsResolvePerElement) {
  const UnitBases Bases{16, 20, 800, 600};
  const std::pair<std::u16string_view, const char*> Cases[] = {
      {u"2rem", "32.000000px"},   {u"-1.5rem", "-24.000000px"},
      {u"3ch", "30.000000px"},    {u"10vw", "80.000000px"},
      {u"10vh", "60.000000px"},   {u"10vmin", "60.000000px"},
      {u"10vmax", "80.000000px"}, {u"200000vw", "1000000.000000px"},
      {u"2em", nullptr},          {u"12px", nullptr},
      {u"50%", nullptr},          {u"auto", nullptr},
      {u"rem", nullptr},          {u"2 rem", "32.000000px"},
  };
  for (const auto& [Text, Px] : Cases) {
    std::u16string Out;
    EXPECT_EQ(ResolveRootAndViewportUnits(Text, Bases, Out), Px != nullptr)
        << std::string(Text.begin(), Text.end());
    if (Px) {
      EXPECT_EQ(std::string(Out.begin(), Out.end()), Px);
    }
  }
  // Without the viewer's size the viewport units stay as written (and read as unknown).
  std::u16string Out;
  EXPECT_FALSE(ResolveRootAndViewportUnits(u"10vh", UnitBases{16, 16, 800, 0}, Out));
  EXPECT_FALSE(ResolveRootAndViewportUnits(u"10vmin", UnitBases{16, 16, 800, 0}, Out));

  for (const int Width : {800, 400}) {
    Document D;
    D.List.MediaWidth = Width;
    D.List.MediaHeight = 300;
    D.Rule(u"div", u"margin-left", u"10vw");
    D.Rule(u"div", u"padding-top", u"1rem");
    D.Rule(u"div", u"line-height", u"2rem");
    D.Rule(u"div", u"height", u"50vh");
    TProperties& Div = D.Push(u"div");
    EXPECT_EQ(ConvertLengthValue(Div[P::MarginLeft], false, 0, 0, 0, 0), Width / 10);
    EXPECT_EQ(ConvertLengthValue(Div[P::PaddingTop], false, 0, 0, 0, 0), 16);  // 12pt
    EXPECT_EQ(ConvertLengthValue(Div[P::Height], false, 0, 0, 0, 0), 150);
    // Inherited as the pixels the parent computed, not as its rem again.
    EXPECT_EQ(ConvertLengthValue(D.Push(u"p")[P::LineHeight], false, 0, 0, 0, 0), 32);
    D.List.ForEachWithKey(
        u"div", [](const TProperties& Rule) { EXPECT_EQ(Rule[P::MarginLeft].Str(), u"10vw"); });
  }
}

TEST(Cascade, StorageOfDeclarations) {
  Document D;
  D.Rule(u"div", u"border-style", u"dashed");
  D.Rule(u"div", u"border-left-style", u"none");
  D.Rule(u"div", u"border-color", u"red");
  D.Rule(u"div", u"border-top-color", u"nonsense");
  D.Rule(u"div", u"visibility", u"hidden");
  D.Rule(u"div", u"visibility", u"collapse");
  D.Rule(u"div", u"text-transform", u"uppercase");
  D.Rule(u"div", u"word-wrap", u"anything");
  D.Rule(u"div", u"font-variant", u"small-caps");
  D.Rule(u"div", u"font-variant", u"wide");
  D.Rule(u"div", u"no-such-property", u"1");
  D.Rule(u"div", u"color", u"red !important");
  D.Rule(u"div", u"background-color", u"bogus");
  const TProperties& Rule = *D.List.Find(u"div");
  EXPECT_TRUE(Rule[P::BorderTopStyle].Is(u"dashed"));
  EXPECT_TRUE(Rule[P::BorderLeftStyle].Is(u"none"));
  EXPECT_TRUE(Rule[P::BorderStyle].Is(u"dashed"));
  EXPECT_EQ(Rule[P::BorderTopColor].AsColor(), Red);
  EXPECT_EQ(Rule[P::BorderLeftColor].AsColor(), Red);
  EXPECT_EQ(Rule[P::Visibility], PropValue(1));
  EXPECT_EQ(Rule[P::TextTransform], PropValue(int32_t(txUpper)));
  EXPECT_TRUE(Rule[P::WordWrap].Is(u"normal"));
  EXPECT_TRUE(Rule[P::FontVariant].Is(u"small-caps"));
  EXPECT_TRUE(Rule[P::Color].IsUnset());
  EXPECT_EQ(Rule[P::BackgroundColor].AsColor(), NoColor);
  EXPECT_EQ(D.List.Count(), 49);  // the 48 entries of the default sheet plus one rule

  // A style attribute stores black for a colour that does not parse.
  auto Attr = Document::StyleAttribute({{u"color", u"bogus"}, {u"bogus-name", u"1"}});
  EXPECT_EQ((*Attr)[P::Color], PropValue(0));

  // A side style other than none also sets the border style.
  D.Rule(u"span", u"border-right-style", u"double");
  EXPECT_TRUE((*D.List.Find(u"span"))[P::BorderStyle].Is(u"double"));
}

TEST(Cascade, LinkColoursAndLinkRules) {
  Document D;
  D.Rule(u":link", u"color", u"green");
  EXPECT_EQ((*D.List.Find(u"::visited"))[P::Color].AsColor(), Green);
  EXPECT_EQ((*D.List.Find(u"::hover"))[P::Color].AsColor(), Green);
  D.Rule(u":visited", u"color", u"red");
  EXPECT_EQ((*D.List.Find(u"::hover"))[P::Color].AsColor(), Red);
  EXPECT_EQ((*D.List.Find(u"::link"))[P::Color].AsColor(), Hotspot);
  D.Rule(u"a", u"text-decoration", u"none");
  EXPECT_TRUE((*D.List.Find(u"::link"))[P::TextDecoration].Is(u"none"));
  EXPECT_FALSE(D.LinksActive);
  D.Rule(u"a:hover", u"color", u"blue");
  EXPECT_TRUE(D.LinksActive);
}

TEST(Cascade, LinkStateFontDescriptions) {
  Document D;
  D.Rule(u"a:visited", u"font-style", u"italic");
  D.Rule(u"a:hover", u"font-weight", u"bold");
  D.Rule(u"a:hover", u"background-color", u"yellow");
  TProperties& Link = D.Push(u"a", u"", u"", u"link");
  ASSERT_TRUE(Link.InLink);
  ASSERT_TRUE(Link.FIArray);
  const auto& Ar = Link.FIArray->Ar;
  EXPECT_EQ(Ar[lfsNormal].iColor, Hotspot);
  EXPECT_TRUE(Ar[lfsNormal].iStyle.Underline);
  EXPECT_FALSE(Ar[lfsNormal].iStyle.Bold || Ar[lfsNormal].iStyle.Italic);
  EXPECT_EQ(Ar[lfsVisited].iColor, Visited);
  EXPECT_TRUE(Ar[lfsVisited].iStyle.Italic);
  EXPECT_FALSE(Ar[lfsVisited].iStyle.Bold);
  EXPECT_EQ(Ar[lfsHover].iColor, Active);
  EXPECT_TRUE(Ar[lfsHover].iStyle.Bold);
  EXPECT_FALSE(Ar[lfsHover].iStyle.Italic);
  EXPECT_EQ(Ar[lfsHover].ibgColor, platform::Rgb(255, 255, 0));
  EXPECT_TRUE(Ar[lfsHoverVisited].iStyle.Bold && Ar[lfsHoverVisited].iStyle.Italic);
  EXPECT_EQ(Ar[lfsNormal].ibgColor, NoColor);
  EXPECT_EQ(D.Stack.Count(), 2);  // the temporaries are gone

  // Children of a link carry the states, and rules update all four.
  D.Rule(u"b", u"font-size", u"200%");
  TProperties& Bold = D.Push(u"b");
  ASSERT_TRUE(Bold.InLink && Bold.FIArray);
  for (const auto& Info : Bold.FIArray->Ar) {
    EXPECT_TRUE(Info.iStyle.Bold);
    EXPECT_DOUBLE_EQ(Info.iSize, 24);
  }
  EXPECT_TRUE(Bold.FIArray->Ar[lfsVisited].iStyle.Italic);
  TFontInfoArray Copy;
  Bold.GetFontInfo(Copy);
  EXPECT_EQ(Copy.Ar[lfsHover], Bold.FIArray->Ar[lfsHover]);
}

TEST(Cascade, RelativeSizeInALinkAppliesOnceForAnElementOfSeveralClasses) {
  // An element of several classes runs the rules once per class and once
  // for all of them; inside a link, the states' sizes must not shrink again
  // on every run.
  Document D;
  D.Rule(u"code", u"font-size", u"90%");
  D.Push(u"a", u"", u"", u"link");
  TProperties& Code = D.Push(u"code", u"xref.py");
  ASSERT_TRUE(Code.InLink && Code.FIArray);
  for (const auto& Info : Code.FIArray->Ar) EXPECT_DOUBLE_EQ(Info.iSize, 12 * 0.9);
}

TEST(Cascade, MisnestedEndTagReDerivesTheElementsAbove) {
  Document D;
  D.Push(u"body");
  D.Push(u"b");
  D.Push(u"i");
  EXPECT_TRUE(D.Stack.Last()[P::FontWeight].Is(u"bold"));
  D.Stack.PopAProp(u"b");
  ASSERT_EQ(D.Stack.Count(), 3);
  const TProperties& I = D.Stack.Last();
  EXPECT_EQ(I.PropTag, u"i");
  EXPECT_TRUE(I[P::FontWeight].Is(u"normal"));
  EXPECT_TRUE(I[P::FontStyle].Is(u"italic"));

  D.Stack.PopAProp(u"no-such-tag");
  EXPECT_EQ(D.Stack.Count(), 3);
  D.Stack.PopProp();
  D.Stack.PopProp();
  D.Stack.PopProp();
  D.Stack.PopProp();
  EXPECT_EQ(D.Stack.Count(), 1);  // the base stays
  D.Stack.PopAProp(u"default");
  EXPECT_EQ(D.Stack.Count(), 1);
}

// Links styled alike share their state fonts; the shared fonts must still
// follow a rule written between two links, a link's class, and a contextual
// state rule that tells links apart by their ancestors.
TEST(Cascade, LinkStateFontsOfLinksStyledAlike) {
  Document D;
  D.Push(u"body");
  const auto HoverOf = [&D](const std::u16string& Class) {
    const TProperties& Link = D.Push(u"a", Class, u"", u"link");
    const ThtFontInfo Hover = Link.FIArray->Ar[lfsHover];
    const ThtFontInfo HoverVisited = Link.FIArray->Ar[lfsHoverVisited];
    D.Stack.PopProp();
    EXPECT_EQ(Hover.iStyle.Bold, HoverVisited.iStyle.Bold);
    return Hover;
  };
  EXPECT_FALSE(HoverOf(u"").iStyle.Bold);
  D.Rule(u"a:hover", u"font-weight", u"bold");
  EXPECT_TRUE(HoverOf(u"").iStyle.Bold);
  D.Rule(u"a.plain:hover", u"font-weight", u"normal");
  EXPECT_FALSE(HoverOf(u"plain").iStyle.Bold);
  EXPECT_TRUE(HoverOf(u"").iStyle.Bold);

  D.Rule(u"a:hover 1" + D.List.GetSeqNo() + u"td ", u"font-style", u"italic");
  EXPECT_FALSE(HoverOf(u"").iStyle.Italic);
  D.Push(u"td");
  EXPECT_TRUE(HoverOf(u"").iStyle.Italic);
  EXPECT_TRUE(HoverOf(u"").iStyle.Italic);
  D.Stack.PopProp();
  EXPECT_FALSE(HoverOf(u"").iStyle.Italic);

  // A change of the link colours reaches the next link too.
  D.List.ModifyLinkColor(u"hover", Green);
  EXPECT_EQ(HoverOf(u"").iColor, Green);
}

TEST(Cascade, ReDerivedLinkKeepsItsStyleAttributeAlive) {
  Document D;
  D.Push(u"body");
  D.Push(u"font");
  {
    auto Style = Document::StyleAttribute({{u"color", u"#00ff00"}, {u"font-weight", u"bold"}});
    D.Push(u"a", u"", u"", u"link", Style);
    // The attribute list drops its reference when the next tag is read.
  }
  D.Push(u"span");
  D.Stack.PopAProp(u"font");
  // The link was re-derived: its link-state fonts were rebuilt from its
  // style attribute, which must still be alive.
  const TProperties& Link = D.Stack.GetProp(2);
  ASSERT_EQ(Link.PropTag, u"a");
  ASSERT_TRUE(Link.FIArray);
  EXPECT_EQ(Link.FIArray->Ar[lfsHover].iColor, platform::Rgb(0, 255, 0));
  EXPECT_TRUE(Link.FIArray->Ar[lfsVisited].iStyle.Bold);
  EXPECT_TRUE(D.Stack.Last().InLink);
}

TEST(Cascade, ClosingAnElementWithABorderEndsItsInlineBox) {
  Document D;
  D.Rule(u"span", u"border-style", u"solid");
  D.Push(u"span");
  D.Push(u"b");
  D.Stack.SIndex = 42;
  D.Stack.PopAProp(u"span");
  ASSERT_EQ(D.Inlines.size(), 1u);
  EXPECT_EQ(D.Inlines[0].SIndex, 42);
  EXPECT_EQ(D.Inlines[0].Tag, u"span");
  EXPECT_FALSE(D.Inlines[0].Start);
  D.Stack.PopAProp(u"b");
  EXPECT_EQ(D.Inlines.size(), 1u);
}

// "inherit" takes the parent's value, for inherited and non-inherited properties alike.
TEST(Cascade, InheritTakesTheParentsValue) {
  Document D;
  D.Rule(u"div", u"border-top-width", u"3px");
  D.Rule(u"div", u"background-color", u"red");
  D.Rule(u"div", u"color", u"blue");
  D.Rule(u"p", u"border-top-width", u"inherit");
  D.Rule(u"p", u"background-color", u"INHERIT");
  D.Rule(u"p", u"color", u"red");
  D.Rule(u"em", u"color", u"inherit");
  D.Push(u"div");
  const TProperties& P = D.Push(u"p");
  EXPECT_EQ(P[PropIndices::BorderTopWidth].Str(), u"3px");
  EXPECT_EQ(P.GetBackgroundColor(), Red);
  const TProperties& Em = D.Push(u"em");
  EXPECT_EQ(Em[PropIndices::Color].AsColor(), Red);
  D.Stack.Reset();
  // Without the div the p's parent has no border width: the p has none either.
  EXPECT_FALSE(D.Push(u"p")[PropIndices::BorderTopWidth].IsString());
}

TEST(Cascade, Getters) {
  Document D;
  TProperties& E = D.Push(u"div", u"", u"", u"",
                          Document::StyleAttribute({{u"display", u"inline-block"},
                                                    {u"float", u"right"},
                                                    {u"clear", u"both"},
                                                    {u"vertical-align", u"text-top"},
                                                    {u"position", u"relative"},
                                                    {u"z-index", u"7"},
                                                    {u"list-style-type", u"lower-roman"},
                                                    {u"overflow", u"hidden"},
                                                    {u"border-collapse", u"collapse"},
                                                    {u"empty-cells", u"show"},
                                                    {u"page-break-before", u"always"},
                                                    {u"page-break-inside", u"avoid"},
                                                    {u"line-height", u"1.5"},
                                                    {u"text-indent", u"10%"},
                                                    {u"border-top-width", u"1px"},
                                                    {u"background-color", u"red"}}));
  EXPECT_EQ(E.GetDisplay(), pdInlineBlock);
  AlignmentType A = ANone;
  EXPECT_TRUE(E.GetFloat(A));
  EXPECT_EQ(A, ARight);
  ClearAttrType C = clrNone;
  EXPECT_TRUE(E.GetClear(C));
  EXPECT_EQ(C, clAll);
  EXPECT_FALSE(E.GetClear(C));  // read once
  EXPECT_TRUE(E.GetVertAlign(A));
  EXPECT_EQ(A, ATop);
  EXPECT_EQ(E.GetPosition(), posRelative);
  EXPECT_EQ(E.GetZIndex(), 7);
  EXPECT_EQ(E.GetListStyleType(), lbLowerRoman);
  EXPECT_TRUE(E.IsOverflowHidden());
  EXPECT_TRUE(E.Collapse());
  EXPECT_TRUE(E.ShowEmptyCells());
  bool Before = false, After = true, Intact = false;
  E.GetPageBreaks(Before, After, Intact);
  EXPECT_TRUE(Before);
  EXPECT_FALSE(After);
  EXPECT_TRUE(Intact);
  EXPECT_EQ(E[P::LineHeight].Str(), u"1.5");  // in pixels once the font is known: see FontsTest
  bool Percent = false;
  EXPECT_EQ(E.GetTextIndent(Percent), 10);
  EXPECT_TRUE(Percent);
  EXPECT_TRUE(E.HasBorder());
  EXPECT_EQ(E.GetBackgroundColor(), Red);
  E.SetFontBG();
  EXPECT_EQ(E.FontBG, Red);
  EXPECT_EQ(E.GetOriginalForegroundColor(), NoColor);
  EXPECT_EQ(E.GetVisibility(), viVisible);
  EXPECT_EQ(E.GetFontVariant(), u"normal");

  const TProperties& Child = D.Push(u"p");
  EXPECT_EQ(Child.GetDisplay(), pdUnassigned);
  EXPECT_FALSE(Child.HasBorder());
  EXPECT_EQ(Child.GetBackgroundColor(), NoColor);
  EXPECT_EQ(Child[P::LineHeight].Str(),
            u"1.5");  // inherited as the number, scaled by the child's own size
  EXPECT_EQ(Child.GetListStyleType(), lbLowerRoman);
  EXPECT_EQ(Child.GetBorderStyle(), bssNone);
}

// Lists made with the same settings share the default sheet's rules; a page
// that changes one of them changes its own copy, and other settings make
// another sheet.
TEST(Cascade, DefaultSheetSharedBetweenDocumentsStaysAsBuilt) {
  {
    Document A;
    A.Rule(u"p", u"color", u"red");
    A.Rule(u":link", u"color", u"green");
    EXPECT_EQ(ColorOf(A.Push(u"p")), Red);

    Document B;
    EXPECT_EQ(ColorOf(B.Push(u"p")), Black);
    EXPECT_EQ(ColorOf(*B.List.Find(u"::link")), Hotspot);
    EXPECT_EQ(ColorOf(*B.List.Find(u"::visited")), Visited);
    EXPECT_EQ(B.List.Count(), 48);

    A.Stack.Reset();
    EXPECT_EQ(ColorOf(A.Push(u"p")), Red);
    EXPECT_EQ(ColorOf(*A.List.Find(u"::hover")), Green);
  }

  THtmlStyleList Other;
  Other.Initialize(u"Arial", u"Courier New", 20, Red, Blue, Green, Active, false,
                   platform::charset::kDefault, 0, 0);
  ASSERT_NE(Other.DefProp, nullptr);
  EXPECT_TRUE((*Other.DefProp)[P::FontFamily].Is(u"Arial"));
  EXPECT_EQ((*Other.DefProp)[P::FontSize], PropValue(20));
  EXPECT_EQ((*Other.DefProp)[P::MarginTop], PropValue(0));
  EXPECT_EQ(ColorOf(*Other.DefProp), Red);
  EXPECT_EQ(Other.DefProp->DefFontname, u"Arial");
  EXPECT_EQ(ColorOf(*Other.Find(u"::link")), Blue);
  EXPECT_TRUE((*Other.Find(u"::link"))[P::TextDecoration].Is(u"none"));
  EXPECT_DOUBLE_EQ((*Other.Find(u"h1"))[P::FontSize].Number(), 40);

  // Back to the first settings.
  Document C;
  EXPECT_EQ(ColorOf(C.Push(u"p")), Black);
  EXPECT_EQ(C.Stack.GetProp(0).DefFontname, u"Times New Roman");
  EXPECT_EQ(C.Stack.GetProp(0)[P::MarginLeft], PropValue(10));
  EXPECT_TRUE((*C.List.Find(u"::link"))[P::TextDecoration].Is(u"underline"));
}

// Each mode's sheet is built once for a set of settings and shared by the
// lists that start from it; a page's change to a shared rule stays its own.
TEST(Cascade, StandardsSheetIsSharedAndSwitchesBack) {
  const auto RuleOf = [](const THtmlStyleList& List, std::u16string_view Key) {
    const TProperties* Found = nullptr;
    List.ForEachWithKey(Key, [&](const TProperties& Rule) { Found = Found ? Found : &Rule; });
    return Found;
  };
  Document A, B;
  const TProperties* ClassicH1 = RuleOf(A.List, u"h1");
  A.List.SelectDefaultSheet(DefaultSheetMode::Standards);
  B.List.SelectDefaultSheet(DefaultSheetMode::Standards);
  EXPECT_EQ(A.List.SheetMode(), DefaultSheetMode::Standards);
  ASSERT_NE(RuleOf(A.List, u"h1"), nullptr);
  EXPECT_EQ(RuleOf(A.List, u"h1"), RuleOf(B.List, u"h1"));
  EXPECT_NE(RuleOf(A.List, u"h1"), ClassicH1);
  EXPECT_TRUE((*A.List.DefProp)[P::MarginLeft] == PropValue(8));
  EXPECT_TRUE((*A.List.Find(u"h1"))[P::FontSize].Is(u"2em"));

  (*A.List.Find(u"p"))[P::MarginTop] = PropValue(3);
  A.List.RulesChanged();
  EXPECT_TRUE((*RuleOf(B.List, u"p"))[P::MarginTop].Is(u"1em"));

  // Monospace at 13/16 of the size around it, but not smaller again inside
  // preformatted text.
  B.Stack.Reset();
  EXPECT_DOUBLE_EQ(B.Push(u"pre")[P::FontSize].Number(), 9.75);
  EXPECT_DOUBLE_EQ(B.Push(u"code")[P::FontSize].Number(), 9.75);

  B.List.SelectDefaultSheet(DefaultSheetMode::Classic);
  EXPECT_EQ(RuleOf(B.List, u"h1"), ClassicH1);
  EXPECT_EQ((*B.List.DefProp)[P::MarginLeft], PropValue(10));
  EXPECT_EQ(B.List.Count(), 48);
}

// A page's own rules come after the default sheet's rules of the same key,
// and every walk over the rules sees both in key order.
TEST(Cascade, PageRulesFollowTheDefaultSheetsInKeyOrder) {
  Document D;
  for (const char16_t* Key : {u"p", u"p 5x", u"pa"}) {
    auto Own = std::make_unique<TProperties>();
    (*Own)[P::Color] = PropValue::FromColor(Green);
    D.List.AddObject(Key, std::move(Own));
  }
  const auto IsOwn = [](const TProperties& Rule) {
    return Rule[P::Color].IsSet() && ColorOf(Rule) == Green;
  };

  std::vector<bool> OfP;
  D.List.ForEachWithKey(u"p", [&](const TProperties& Rule) { OfP.push_back(IsOwn(Rule)); });
  EXPECT_EQ(OfP, (std::vector<bool>{false, true}));
  EXPECT_EQ(ColorOf(D.Push(u"p")), Green);

  std::vector<std::pair<std::u16string, bool>> Walked;
  D.List.ForEachWithPrefix(u"p", [&](const std::u16string& Key, const TProperties& Rule) {
    Walked.push_back({Key, IsOwn(Rule)});
    return true;
  });
  EXPECT_TRUE(std::is_sorted(Walked.begin(), Walked.end(),
                             [](const auto& A, const auto& B) { return A.first < B.first; }));
  std::vector<std::pair<std::u16string, bool>> Known;
  for (const auto& Entry : Walked)
    if (Entry.first == u"p" || Entry.first == u"p 11pre" || Entry.first == u"p 5x" ||
        Entry.first == u"pa" || Entry.first == u"pre")
      Known.push_back(Entry);
  const std::vector<std::pair<std::u16string, bool>> Expected{{u"p", false},       {u"p", true},
                                                              {u"p 11pre", false}, {u"p 5x", true},
                                                              {u"pa", true},       {u"pre", false}};
  EXPECT_EQ(Known, Expected);
  EXPECT_EQ(D.List.Count(), 48 + 3);
}

// The stack makes a new element in the storage of one that closed: nothing
// of the closed one shows in it.
TEST(Cascade, AnElementMadeWhereAClosedOneWasStartsFresh) {
  Document D;
  D.Rule(u".x", u"color", u"red");
  D.Rule(u".x", u"margin-top", u"7px");
  TProperties& Link =
      D.Push(u"a", u"x", u"top", u"link", Document::StyleAttribute({{u"font-weight", u"bold"}}));
  Link.GetFont();
  ASSERT_TRUE(Link.InLink && Link.FIArray && Link.TheFont && Link.PropStyle);
  D.Stack.PopProp();

  TProperties& Next = D.Push(u"span");
  EXPECT_EQ(ColorOf(Next), Black);
  EXPECT_FALSE(Next.Original(P::Color));
  EXPECT_EQ(Next[P::MarginTop], PropValue(UnsetLength));
  EXPECT_FALSE(Next[P::FontWeight].Is(u"bold"));
  EXPECT_FALSE(Next.InLink);
  EXPECT_FALSE(Next.FIArray);
  EXPECT_FALSE(Next.TheFont);
  EXPECT_FALSE(Next.PropStyle);
  EXPECT_EQ(Next.PropClass, u"");
  EXPECT_EQ(Next.PropID, u"");
  EXPECT_EQ(Next.PropPseudo, u"");
}

// The rules found for a kind of element are remembered; a rule added or
// changed afterwards reaches the next element of that kind.
TEST(Cascade, RulesChangedAfterAnElementApplyToTheNextOfItsKind) {
  Document D;
  EXPECT_EQ(ColorOf(D.Push(u"p", u"note")), Black);
  D.Stack.Reset();
  D.Rule(u"p", u"color", u"red");  // a rule of the default sheet
  EXPECT_EQ(ColorOf(D.Push(u"p", u"note")), Red);
  D.Stack.Reset();
  D.Rule(u".note", u"color", u"green");  // a new rule
  EXPECT_EQ(ColorOf(D.Push(u"p", u"note")), Green);
  D.Stack.Reset();
  D.Rule(u"p.note 1" + D.List.GetSeqNo() + u"div ", u"color", u"blue");  // a new contextual rule
  D.Push(u"div");
  EXPECT_EQ(ColorOf(D.Push(u"p", u"note")), Blue);
  D.Stack.Reset();
  EXPECT_EQ(ColorOf(D.Push(u"p", u"note")), Green);  // not inside a div
}

}  // namespace
}  // namespace norlo
