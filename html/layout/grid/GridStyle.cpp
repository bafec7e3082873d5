/*
 * Turns the box styles of a grid container and of its items into the forms the grid code works
 * with. ReadGridContainerStyle takes the template shorthand through ParseGridTemplate first, lets
 * the longhands replace its parts, then adds automatic tracks, flow, gaps and alignment.
 * ReadGridItemStyle converts the four placement sides and the item's own alignment. A template
 * text that fails to parse leaves the value set before it in place.
 */
#include "html/layout/grid/GridStyle.h"

#include <algorithm>
#include <string>

#include "html/styles/BoxLayoutStyle.h"

namespace norlo::grid {

namespace {

// Folds the style's keywords into the fewer cases a grid item knows. A legacy value stands for the
// position it carries, so that one is looked up instead; a keyword not listed ends as Normal.
SelfAlign SelfOf(const StyleAlignment& A) {
  StyleAlign P = A.Position == StyleAlign::Legacy ? A.LegacyPosition : A.Position;
  switch (P) {
    case StyleAlign::Auto: return SelfAlign::Auto;
    case StyleAlign::Stretch: return SelfAlign::Stretch;
    case StyleAlign::Start:
    case StyleAlign::SelfStart:
    case StyleAlign::FlexStart:
    case StyleAlign::Left: return SelfAlign::WritingStart;
    case StyleAlign::End:
    case StyleAlign::SelfEnd:
    case StyleAlign::FlexEnd:
    case StyleAlign::Right: return SelfAlign::WritingEnd;
    case StyleAlign::Center: return SelfAlign::Center;
    case StyleAlign::Baseline: return SelfAlign::Baseline;
    case StyleAlign::LastBaseline: return SelfAlign::LastBaseline;
    default: return SelfAlign::Normal;
  }
}

// Baseline keywords have no content case of their own here: first baseline falls back to the start
// and last baseline to the end.
ContentAlign ContentOf(const StyleAlignment& A) {
  switch (A.Position) {
    case StyleAlign::Stretch: return ContentAlign::Stretch;
    case StyleAlign::Start:
    case StyleAlign::FlexStart:
    case StyleAlign::Left:
    case StyleAlign::Baseline: return ContentAlign::WritingStart;
    case StyleAlign::End:
    case StyleAlign::FlexEnd:
    case StyleAlign::Right:
    case StyleAlign::LastBaseline: return ContentAlign::WritingEnd;
    case StyleAlign::Center: return ContentAlign::Center;
    case StyleAlign::SpaceBetween: return ContentAlign::SpaceBetween;
    case StyleAlign::SpaceAround: return ContentAlign::SpaceAround;
    case StyleAlign::SpaceEvenly: return ContentAlign::SpaceEvenly;
    default: return ContentAlign::Normal;
  }
}

// A gap in pixels or a percentage of the content box (normal is none).
Breadth GapOf(const BoxLength& L) {
  // Negative gaps become 0, so a gap can't pull tracks over one another.
  if (!L.IsLength()) return Breadth::Px(0);
  if (L.HasPercent()) return Breadth::Pct(std::max(0.0f, L.Percent));
  return Breadth::Px(std::max(0.0f, L.Px));
}

// A placement side as the style gives it; a name with no number is a name alone.
GridLine LineOf(const norlo::GridLine& L) {
  // Bounded by one more than kMaxTracks either way, the same limit the text parser in GridLine.cpp
  // uses.
  const int N = std::clamp(L.Number, -kMaxTracks - 1, kMaxTracks + 1);
  switch (L.Is) {
    case norlo::GridLine::Kind::Line:
      // Number 0 means that no number was given: with a name it becomes a name alone, which may
      // match an area's side, and without one it is auto.
      if (N == 0) return L.Name.empty() ? GridLine{} : GridLine::Named(L.Name);
      return GridLine::Nth(N, L.Name);
    case norlo::GridLine::Kind::Span: return GridLine::SpanOf(std::max(1, N), L.Name);
    default: return GridLine{};
  }
}

}  // namespace

std::optional<TemplateShorthand> ParseGridTemplate(std::u16string_view Text,
                                                   const LengthBasis& Basis) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  TemplateShorthand Out;
  if (Tokens.size() == 1 && Tokens[0].IsIdent(u"none")) return Out;
  bool Strings = false;
  // A string anywhere picks the row-by-row form, so a text such as 10px / "a" is read that way and
  // fails at its first token.
  for (const ValueToken& T : Tokens) Strings = Strings || T.Type == ValueToken::String;
  TokenReader R(Tokens);
  if (!Strings) {
    std::optional<TrackList> Rows = ReadTrackList(R, Basis);
    // Without strings both lists are required: rows alone, with no slash, are rejected.
    if (!Rows || !R.TakeIf(ValueToken::Slash)) return std::nullopt;
    std::optional<TrackList> Columns = ReadTrackList(R, Basis);
    if (!Columns || !R.AtEnd()) return std::nullopt;
    Out.Rows = std::move(*Rows);
    Out.Columns = std::move(*Columns);
    return Out;
  }
  // [ [names]? "row" size? [names]? ]+ [ / columns ]?
  std::vector<std::u16string> RowTexts;
  TrackList& Rows = Out.Rows;
  while (!R.AtEnd() && R.Peek()->Type != ValueToken::Slash) {
    if (R.Peek()->Type == ValueToken::OpenBracket) {
      if (!ReadLineNames(R, Rows.Names.back())) return std::nullopt;
      if (R.AtEnd() || R.Peek()->Type != ValueToken::String) return std::nullopt;
    }
    const ValueToken* Row = R.Take();
    // Each round must reach a row string. In "a" 10px 20px the first round takes 10px as the row's
    // size, and the second fails here on 20px.
    if (!Row || Row->Type != ValueToken::String) return std::nullopt;
    RowTexts.push_back(Row->Text);
    // A row with no size written after its string is an auto track.
    TrackSize Size = TrackSize::Single(Breadth::Of(BreadthKind::Auto));
    if (const ValueToken* Next = R.Peek(); Next && Next->Type != ValueToken::String &&
                                           Next->Type != ValueToken::OpenBracket &&
                                           Next->Type != ValueToken::Slash) {
      const std::optional<TrackSize> S = ReadTrackSize(R, Basis);
      if (!S) return std::nullopt;
      Size = *S;
    }
    Rows.Tracks.push_back(Size);
    // Opens the entry for the line after this track. Names written behind the row and names
    // written before the next string belong to that same line, so both are read into this entry.
    Rows.Names.emplace_back();
    if (const ValueToken* Next = R.Peek(); Next && Next->Type == ValueToken::OpenBracket)
      if (!ReadLineNames(R, Rows.Names.back())) return std::nullopt;
  }
  // The areas are read once all row strings are known; if they are invalid, the tracks already
  // read are dropped with them.
  std::optional<TemplateAreas> Areas = ReadTemplateAreas(RowTexts);
  if (!Areas) return std::nullopt;
  Out.Areas = std::move(*Areas);
  // The loop stops only at a slash or the end, so with no slash here the whole text has been used.
  if (R.TakeIf(ValueToken::Slash)) {
    std::optional<TrackList> Columns = ReadTrackList(R, Basis);
    // The columns here are explicit: no automatic repeat.
    if (!Columns || !R.AtEnd() || Columns->Repeat != AutoRepeat::None) return std::nullopt;
    Out.Columns = std::move(*Columns);
  }
  return Out;
}

GridContainerStyle ReadGridContainerStyle(const BoxLayoutStyle& B) {
  GridContainerStyle S;
  LengthBasis Basis;
  if (B.EmPixels > 0) {
    Basis.EmSize = B.EmPixels;
    // Takes half the em as the ex, by integer division and at least 1: an em of 15 gives 7, an em
    // of 1 gives 1 rather than 0.
    Basis.ExSize = std::max(1, B.EmPixels / 2);
  }
  // Must come before the longhands below, which overwrite its results; a shorthand that fails to
  // parse changes none of the three fields.
  if (!B.GridTemplate.empty())
    if (std::optional<TemplateShorthand> T = ParseGridTemplate(B.GridTemplate, Basis)) {
      S.Rows = std::move(T->Rows);
      S.Columns = std::move(T->Columns);
      S.Areas = std::move(T->Areas);
    }
  // The longhands, where they say more than none (the shorthand sets them too).
  if (std::optional<TrackList> L = ParseTrackList(B.GridTemplateColumns, Basis); L && !L->Empty())
    S.Columns = std::move(*L);
  // A list that fails to parse or is empty keeps the shorthand's rows; otherwise it replaces them
  // whole, line names included.
  if (std::optional<TrackList> L = ParseTrackList(B.GridTemplateRows, Basis); L && !L->Empty())
    S.Rows = std::move(*L);
  if (std::optional<TemplateAreas> A = ParseTemplateAreas(B.GridTemplateAreas); A && !A->Empty())
    S.Areas = std::move(*A);
  S.AutoColumns = ParseTrackSizes(B.GridAutoColumns, Basis);
  S.AutoRows = ParseTrackSizes(B.GridAutoRows, Basis);
  S.Flow = {B.GridAutoFlowColumn, B.GridAutoFlowDense};
  S.RowGap = GapOf(B.RowGap);
  S.ColumnGap = GapOf(B.ColumnGap);
  S.JustifyItems = SelfOf(B.JustifyItems);
  S.AlignItems = SelfOf(B.AlignItems);
  S.JustifyContent = ContentOf(B.JustifyContent);
  S.AlignContent = ContentOf(B.AlignContent);
  return S;
}

GridItemStyle ReadGridItemStyle(const BoxLayoutStyle& B) {
  GridItemStyle S;
  // Filled by position as row start, row end, column start, column end, which is not the order
  // ParseGridArea returns its sides in.
  S.Lines = {LineOf(B.GridRowStart), LineOf(B.GridRowEnd), LineOf(B.GridColumnStart),
             LineOf(B.GridColumnEnd)};
  S.JustifySelf = SelfOf(B.JustifySelf);
  S.AlignSelf = SelfOf(B.AlignSelf);
  return S;
}

}  // namespace norlo::grid
