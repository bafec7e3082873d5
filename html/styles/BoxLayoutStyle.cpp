/*
 * Turns the property values of one element into the typed BoxLayoutStyle that the layout reads.
 * From decides whether the box needs a style at all, has the font made so that em and ex are
 * known, and then fills a default style through the Read helpers. Each helper leaves its output
 * alone when the property is not given, so the defaults in the struct stand for initial values.
 * Lengths go through LengthOf, which keeps percentages open, and BoxLength::Resolve turns them
 * into whole pixels once the reference size is known.
 */
#include "html/styles/BoxLayoutStyle.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "html/styles/BoxValueConversion.h"
#include "html/styles/CalcExpression.h"
#include "html/styles/ExtraProps.h"
#include "html/styles/Lengths.h"
#include "html/styles/TProperties.h"
#include "html/styles/ValueWords.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

using E = ExtraProp;

// Generated content is read by the builder from the style itself, and no box lays out
// columns.
bool NeededByBox(ExtraProp P) {
  // An element with only these set gets no style from From, unless its display is a flexible box
  // or a grid.
  return P != E::Content && P != E::Quotes && P != E::CounterReset && P != E::CounterIncrement &&
         P != E::ColumnCount;
}

// Null both when the property is missing and when it holds something other than a string. The
// pointer leads to the stored value, not to a copy, so it must not outlive it.
const std::u16string* Text(const TProperties& Prop, ExtraProp P) {
  const PropValue* V = Prop.Extra(P);
  return V && V->IsString() ? &V->Str() : nullptr;
}

// Words that can't be read as a length come out as Auto, the default kind, just like "auto"
// itself. "50%" becomes Px 0 and Percent 50.
BoxLength LengthOf(std::u16string_view Word, int Em, int Ex) {
  if (Word == u"auto") return {};
  if (Word == u"content") return BoxLength::Keyword(BoxLength::Kind::Content);
  if (Word == u"normal") return BoxLength::Keyword(BoxLength::Kind::Normal);
  if (Word == u"none") return BoxLength::Keyword(BoxLength::Kind::None);
  if (CalcExpression::StartsMathFunction(Word)) {
    const std::optional<CalcExpression> E = CalcExpression::Parse(Word);
    if (!E) return {};
    // An expression that comes down to pixels plus a percentage needs no tree: "calc(100% - 20px)"
    // is stored as Px -20 and Percent 100.
    if (const auto Sum = E->Linear(Em, Ex))
      return BoxLength::Sum(static_cast<float>(Sum->first), static_cast<float>(Sum->second));
    // Em and ex are put in now because Resolve evaluates the expression with both as 0.
    return {BoxLength::Kind::Length, 0, 0,
            std::make_shared<const CalcExpression>(E->WithFontUnits(Em, Ex))};
  }
  double N = 0;
  std::u16string Unit;
  if (!SplitLength(Word, N, Unit)) return {};
  // Limited before the narrowing to float, so an absurd percentage stays a finite, moderate
  // number.
  if (Unit == u"%") return BoxLength::Sum(0, static_cast<float>(std::clamp(N, -1e6, 1e6)));
  return BoxLength::Pixels(static_cast<float>(ConvertLength(Word, false, 0, Em, Ex, 0)));
}

// A property that is set replaces the default even if its word can't be read; the result is then
// Auto.
void ReadLength(const TProperties& Prop, ExtraProp P, int Em, int Ex, BoxLength& Out) {
  if (const std::u16string* T = Text(Prop, P)) Out = LengthOf(*T, Em, Ex);
}

void ReadPixels(const TProperties& Prop, ExtraProp P, int Em, int Ex, int& Out) {
  if (const std::u16string* T = Text(Prop, P)) Out = ConvertLength(*T, false, 0, Em, Ex, Out);
}

// Compares whole words exactly and leaves Out unchanged when none matches, so an unknown word
// keeps the earlier value.
template <typename T, std::size_t N>
void ReadKeyword(const TProperties& Prop, ExtraProp P,
                 const std::pair<std::u16string_view, T> (&Table)[N], T& Out) {
  if (const std::u16string* Word = Text(Prop, P))
    for (const auto& [Name, Value] : Table)
      if (*Word == Name) Out = Value;
}

// Shared by overflow, overflow-x and overflow-y, so all three know the same words.
constexpr std::pair<std::u16string_view, OverflowKind> kOverflows[] = {
    {u"visible", OverflowKind::Visible}, {u"hidden", OverflowKind::Hidden},
    {u"clip", OverflowKind::Clip},       {u"scroll", OverflowKind::Scroll},
    {u"auto", OverflowKind::Auto},
};

StyleAlign AlignOf(std::u16string_view Word) {
  static constexpr std::pair<std::u16string_view, StyleAlign> Table[] = {
      {u"auto", StyleAlign::Auto},
      {u"normal", StyleAlign::Normal},
      {u"stretch", StyleAlign::Stretch},
      {u"start", StyleAlign::Start},
      {u"end", StyleAlign::End},
      {u"flex-start", StyleAlign::FlexStart},
      {u"flex-end", StyleAlign::FlexEnd},
      {u"self-start", StyleAlign::SelfStart},
      {u"self-end", StyleAlign::SelfEnd},
      {u"center", StyleAlign::Center},
      {u"left", StyleAlign::Left},
      {u"right", StyleAlign::Right},
      {u"baseline", StyleAlign::Baseline},
      {u"space-between", StyleAlign::SpaceBetween},
      {u"space-around", StyleAlign::SpaceAround},
      {u"space-evenly", StyleAlign::SpaceEvenly},
      {u"legacy", StyleAlign::Legacy},
  };
  for (const auto& [Name, Value] : Table)
    if (Word == Name) return Value;
  // Unknown words count as Normal. LastBaseline is not in the table because it takes two words,
  // which ReadAlignment handles.
  return StyleAlign::Normal;
}

void ReadAlignment(const TProperties& Prop, ExtraProp P, StyleAlignment& Out) {
  const std::u16string* T = Text(Prop, P);
  if (!T) return;
  const std::vector<std::u16string> W = SplitValueWords(*T);
  if (W.empty()) return;
  StyleAlignment A;
  // The order of these tests matters, since the last two-word branch takes whatever is left as a
  // legacy pair. "last baseline" gives LastBaseline and "first baseline" gives Baseline; "safe
  // center" gives Center with Safe set.
  if (W.size() == 2 && W[1] == u"baseline") {
    A.Position = W[0] == u"last" ? StyleAlign::LastBaseline : StyleAlign::Baseline;
  } else if (W.size() == 2 && (W[0] == u"safe" || W[0] == u"unsafe")) {
    A.Position = AlignOf(W[1]);
    A.Safe = W[0] == u"safe";
  } else if (W.size() == 2) {
    // "legacy left" or "left legacy".
    A.Position = StyleAlign::Legacy;
    A.LegacyPosition = AlignOf(W[0] == u"legacy" ? W[1] : W[0]);
  } else {
    // One word, or the first of three or more.
    A.Position = AlignOf(W[0]);
  }
  // Replaces the whole value, so nothing of a field's default, such as Auto for AlignSelf, is
  // mixed into it.
  Out = A;
}

// Accepts the words in any order: "span 2 main" and "2 main span" both give a Span of 2 named
// main, and "-1" gives line -1.
void ReadGridLine(const TProperties& Prop, ExtraProp P, GridLine& Out) {
  const std::u16string* T = Text(Prop, P);
  if (!T) return;
  GridLine L;
  for (const std::u16string& Word : SplitValueWords(*T)) {
    if (Word == u"span") {
      L.Is = GridLine::Kind::Span;
    } else if (Word == u"auto") {
      // Leaves Out as it was, which for the fields filled by From is the default kind Auto.
      return;
    } else if (const auto N = platform::ParseInteger(Word)) {
      L.Number = *N;
    } else {
      L.Name = Word;
    }
  }
  // No "span" was seen, so the number or name means a line. A bare name keeps Number 0.
  if (L.Is == GridLine::Kind::Auto) L.Is = GridLine::Kind::Line;
  // "span name" spans one line of that name.
  if (L.Is == GridLine::Kind::Span && L.Number == 0) L.Number = 1;
  Out = std::move(L);
}

void ReadRadius(const TProperties& Prop, ExtraProp P, int Em, int Ex, BoxLength& X, BoxLength& Y) {
  const std::u16string* T = Text(Prop, P);
  if (!T) return;
  const std::vector<std::u16string> W = SplitValueWords(*T);
  if (W.empty()) return;
  X = LengthOf(W[0], Em, Ex);
  // A single value serves both axes; "10px 50%" gives 10 pixels across and half the reference size
  // down.
  Y = W.size() >= 2 ? LengthOf(W[1], Em, Ex) : X;
}

}  // namespace

// With Px -20 and Percent 100, a Reference of 300 gives -20 + 300 = 280. Keywords, and expressions
// that yield no value, give Otherwise.
int BoxLength::Resolve(int Reference, int Otherwise) const {
  if (!IsLength()) return Otherwise;
  if (Math) {
    const std::optional<double> V = Math->Evaluate(Reference, 0, 0);
    if (!V) return Otherwise;
    // Clamped while still a double, because converting a value that is out of range to an integer
    // has no defined result.
    return static_cast<int>(std::lround(
        std::clamp(*V, -static_cast<double>(LengthLimit), static_cast<double>(LengthLimit))));
  }
  // The local Px hides the member, hence this->. The sum is done in double so that a large
  // reference can't overflow an int.
  const double Px = this->Px + static_cast<double>(Percent) * Reference / 100.0;
  return static_cast<int>(std::lround(
      std::clamp(Px, -static_cast<double>(LengthLimit), static_cast<double>(LengthLimit))));
}

const BoxLayoutStyle& BoxLayoutStyle::Initial() {
  // Made once, on the first call, and shared by every caller for the rest of the run.
  static const BoxLayoutStyle Values;
  return Values;
}

std::unique_ptr<const BoxLayoutStyle> BoxLayoutStyle::From(TProperties& Prop) {
  const TPropDisplay Display = Prop.GetDisplay();
  const bool LayoutBox =
      Display == pdFlex || Display == pdInlineFlex || Display == pdGrid || Display == pdInlineGrid;
  const auto& Entries = Prop.Extras.Entries();
  const bool Any = std::any_of(Entries.begin(), Entries.end(), [](const ExtraPropTable::Entry& En) {
    return NeededByBox(En.Prop);
  });
  // A flexible box or grid goes on even with no such property set, so its layout finds a style of
  // its own.
  if (!Any && !LayoutBox) return nullptr;

  // Called for its effect, not its result: EmSize and ExSize are read right after it and depend on
  // the font being made. Moving it below them would give lengths based on stale sizes.
  Prop.GetFont();
  const int Em = Prop.EmSize, Ex = Prop.ExSize;
  auto S = std::make_unique<BoxLayoutStyle>();
  S->EmPixels = Em;

  static constexpr std::pair<std::u16string_view, BoxSizingKind> Sizings[] = {
      {u"content-box", BoxSizingKind::ContentBox}, {u"border-box", BoxSizingKind::BorderBox}};
  ReadKeyword(Prop, E::BoxSizing, Sizings, S->BoxSizing);
  ReadRadius(Prop, E::BorderTopLeftRadius, Em, Ex, S->RadiusX[0], S->RadiusY[0]);
  ReadRadius(Prop, E::BorderTopRightRadius, Em, Ex, S->RadiusX[1], S->RadiusY[1]);
  ReadRadius(Prop, E::BorderBottomRightRadius, Em, Ex, S->RadiusX[2], S->RadiusY[2]);
  ReadRadius(Prop, E::BorderBottomLeftRadius, Em, Ex, S->RadiusX[3], S->RadiusY[3]);
  if (const PropValue* O = Prop.Extra(E::Opacity); O && O->IsNumber())
    S->Opacity = static_cast<float>(O->Number());
  if (const std::u16string* Shadow = Text(Prop, E::BoxShadow)) S->BoxShadow = *Shadow;

  if (const std::u16string* W = Text(Prop, E::OutlineWidth)) {
    static constexpr std::pair<std::u16string_view, int> Named[] = {
        {u"thin", 1}, {u"medium", 3}, {u"thick", 5}};
    // Found keeps the three named widths away from ReadPixels, which reads lengths and not these
    // words.
    bool Found = false;
    for (const auto& [Name, Px] : Named)
      if (*W == Name) S->OutlineWidth = Px, Found = true;
    if (!Found) ReadPixels(Prop, E::OutlineWidth, Em, Ex, S->OutlineWidth);
  }
  if (const std::u16string* St = Text(Prop, E::OutlineStyle)) {
    S->OutlineAuto = *St == u"auto";
    S->OutlineStyle =
        S->OutlineAuto ? bssSolid : static_cast<BorderStyleType>(BorderStyleFromName(*St));
  }
  const PropValue* Color = Prop.Extra(E::OutlineColor);
  // The text colour also stands in when no outline colour was given.
  S->OutlineColor = Color && Color->IsInt() ? Color->AsColor() : Prop[PropIndices::Color].AsColor();
  ReadPixels(Prop, E::OutlineOffset, Em, Ex, S->OutlineOffset);

  OverflowKind Both = OverflowKind::Visible;
  if (const PropValue& O = Prop[PropIndices::OverFlow]; O.IsString()) {
    // "overflow: hidden auto" gives x and y.
    const std::vector<std::u16string> W = SplitValueWords(O.Str());
    for (const auto& [Name, Kind] : kOverflows)
      if (!W.empty() && W[0] == Name) Both = Kind;
  }
  // The general value goes to both axes first and the separate properties replace it after. The
  // other way round, the fallback would overwrite them.
  S->OverflowX = S->OverflowY = Both;
  ReadKeyword(Prop, E::OverflowX, kOverflows, S->OverflowX);
  ReadKeyword(Prop, E::OverflowY, kOverflows, S->OverflowY);
  if (const std::u16string* T = Text(Prop, E::TextOverflow)) {
    if (*T == u"ellipsis") {
      S->TextOverflow = TextOverflowKind::Ellipsis;
    } else if (*T != u"clip" && T->size() >= 2) {
      // Cuts the first and last character, the quotes: a quoted string of 5 characters leaves 3.
      // The size test above keeps size() - 2 from wrapping below zero.
      S->TextOverflow = TextOverflowKind::String;
      S->TextOverflowString = T->substr(1, T->size() - 2);
    }
  }

  static constexpr std::pair<std::u16string_view, FlexDirectionKind> Directions[] = {
      {u"row", FlexDirectionKind::Row},
      {u"row-reverse", FlexDirectionKind::RowReverse},
      {u"column", FlexDirectionKind::Column},
      {u"column-reverse", FlexDirectionKind::ColumnReverse}};
  ReadKeyword(Prop, E::FlexDirection, Directions, S->FlexDirection);
  static constexpr std::pair<std::u16string_view, FlexWrapKind> Wraps[] = {
      {u"nowrap", FlexWrapKind::NoWrap},
      {u"wrap", FlexWrapKind::Wrap},
      {u"wrap-reverse", FlexWrapKind::WrapReverse}};
  ReadKeyword(Prop, E::FlexWrap, Wraps, S->FlexWrap);
  if (const PropValue* O = Prop.Extra(E::Order); O && O->IsInt()) S->Order = O->Int();
  if (const PropValue* G = Prop.Extra(E::FlexGrow); G && G->IsNumber())
    S->FlexGrow = static_cast<float>(G->Number());
  if (const PropValue* Sh = Prop.Extra(E::FlexShrink); Sh && Sh->IsNumber())
    S->FlexShrink = static_cast<float>(Sh->Number());
  ReadLength(Prop, E::FlexBasis, Em, Ex, S->FlexBasis);

  using B = BoxLayoutStyle;
  // Each row ties a property to its field by member pointer, so a further property of this kind
  // needs only another row. The loop writes (*S).*Field because unique_ptr has no ->* operator.
  static constexpr std::pair<ExtraProp, StyleAlignment B::*> Alignments[] = {
      {E::JustifyContent, &B::JustifyContent}, {E::AlignContent, &B::AlignContent},
      {E::AlignItems, &B::AlignItems},         {E::JustifyItems, &B::JustifyItems},
      {E::AlignSelf, &B::AlignSelf},           {E::JustifySelf, &B::JustifySelf}};
  for (const auto& [P, Field] : Alignments) ReadAlignment(Prop, P, (*S).*Field);
  ReadLength(Prop, E::RowGap, Em, Ex, S->RowGap);
  ReadLength(Prop, E::ColumnGap, Em, Ex, S->ColumnGap);

  static constexpr std::pair<ExtraProp, std::u16string B::*> Texts[] = {
      {E::GridTemplateColumns, &B::GridTemplateColumns},
      {E::GridTemplateRows, &B::GridTemplateRows},
      {E::GridTemplateAreas, &B::GridTemplateAreas},
      {E::GridTemplate, &B::GridTemplate},
      {E::GridAutoColumns, &B::GridAutoColumns},
      {E::GridAutoRows, &B::GridAutoRows}};
  // Copied, since the text must stay available after Prop is gone.
  for (const auto& [P, Field] : Texts)
    if (const std::u16string* T = Text(Prop, P)) (*S).*Field = *T;
  if (const std::u16string* Flow = Text(Prop, E::GridAutoFlow)) {
    // Looks for the words anywhere in the text, so their order doesn't matter: "row dense" sets
    // only Dense, "dense column" sets both.
    S->GridAutoFlowColumn = Flow->find(u"column") != std::u16string::npos;
    S->GridAutoFlowDense = Flow->find(u"dense") != std::u16string::npos;
  }
  static constexpr std::pair<ExtraProp, GridLine B::*> Lines[] = {
      {E::GridRowStart, &B::GridRowStart},
      {E::GridRowEnd, &B::GridRowEnd},
      {E::GridColumnStart, &B::GridColumnStart},
      {E::GridColumnEnd, &B::GridColumnEnd}};
  for (const auto& [P, Field] : Lines) ReadGridLine(Prop, P, (*S).*Field);
  // Becomes a pointer to const here, so the box can read its style but not change it.
  return S;
}

}  // namespace norlo
