/*
 * Reads the text of grid placement values into GridLine sides. The text is split into tokens, then
 * ReadGridLine takes one side at a time from the shared reader and leaves the slash to its caller.
 * The shorthands gather their sides through ReadSides and fill the missing ones with Omitted. One
 * bad side makes the whole value nullopt, so no partial placement comes out.
 */
#include "html/layout/grid/GridLine.h"

#include <algorithm>
#include <vector>

#include "html/layout/grid/GridTrackSize.h"

namespace norlo::grid {

namespace {

// Line numbers and spans beyond the largest grid are the same as its last line.
int ClampedCount(double N) {
  // The clamp works on the double, because converting one outside int's range is undefined.
  return static_cast<int>(
      std::clamp(N, -static_cast<double>(kMaxTracks) - 1, static_cast<double>(kMaxTracks) + 1));
}

// <grid-line> from R up to a slash or the end.
std::optional<GridLine> ReadGridLine(TokenReader& R) {
  // Returns at once, so in "auto 2" the 2 stays unread and the callers fail on finding neither a
  // slash nor the end.
  if (R.TakeIdent(u"auto")) return GridLine{};
  bool Span = false, HaveNumber = false;
  double Number = 0;
  std::u16string Name;
  int Parts = 0;
  while (!R.AtEnd() && R.Peek()->Type != ValueToken::Slash) {
    const ValueToken* T = R.Take();
    if (++Parts > 3) return std::nullopt;
    if (T->IsIdent(u"span")) {
      if (Span) return std::nullopt;
      Span = true;
    } else if (T->Type == ValueToken::Numeric && T->Integer && T->Text.empty()) {
      if (HaveNumber || T->Number == 0) return std::nullopt;
      HaveNumber = true;
      Number = T->Number;
    } else if (IsCustomName(*T)) {
      if (!Name.empty()) return std::nullopt;
      Name = T->Text;
    } else {
      return std::nullopt;
    }
  }
  if (Parts == 0) return std::nullopt;
  if (Span) {
    if (HaveNumber && Number < 0) return std::nullopt;
    if (!HaveNumber && Name.empty()) return std::nullopt;
    return GridLine::SpanOf(HaveNumber ? std::max(1, ClampedCount(Number)) : 1, Name);
  }
  // "foo" and "1 foo" hold the same number and name; NameOnly alone tells them apart, and makes
  // placement try foo-start or foo-end first.
  if (!HaveNumber) return GridLine::Named(Name);
  return GridLine::Nth(ClampedCount(Number), Name);
}

// Sides separated by slashes, at most Max of them.
std::optional<std::vector<GridLine>> ReadSides(std::u16string_view Text, size_t Max) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  TokenReader R(Tokens);
  std::vector<GridLine> Sides;
  for (;;) {
    const std::optional<GridLine> L = ReadGridLine(R);
    // A side past Max fails here, and so does "1 /", whose second side has no parts.
    if (!L || Sides.size() == Max) return std::nullopt;
    Sides.push_back(*L);
    if (R.AtEnd()) return Sides;
    if (!R.TakeIf(ValueToken::Slash)) return std::nullopt;
  }
}

// A side left out: the same name when the side it pairs with is a name alone, else auto.
GridLine Omitted(const GridLine& From) {
  if (From.Type == GridLine::Line && From.NameOnly) return GridLine::Named(From.Name);
  return GridLine{};
}

}  // namespace

std::optional<GridLine> ParseGridLine(std::u16string_view Text) {
  const std::vector<ValueToken> Tokens = TokenizeGridValue(Text);
  TokenReader R(Tokens);
  std::optional<GridLine> L = ReadGridLine(R);
  if (!R.AtEnd()) return std::nullopt;
  return L;
}

std::optional<std::array<GridLine, 4>> ParseGridArea(std::u16string_view Text) {
  const std::optional<std::vector<GridLine>> S = ReadSides(Text, 4);
  if (!S) return std::nullopt;
  std::array<GridLine, 4> Out;
  Out[0] = (*S)[0];
  Out[1] = S->size() > 1 ? (*S)[1] : Omitted(Out[0]);
  Out[2] = S->size() > 2 ? (*S)[2] : Omitted(Out[0]);
  // Needs Out[1] filled first: "a" gives a on all four sides, "a / 2" gives a, 2, a, auto.
  Out[3] = S->size() > 3 ? (*S)[3] : Omitted(Out[1]);
  return Out;
}

std::optional<std::array<GridLine, 2>> ParseGridLinePair(std::u16string_view Text) {
  const std::optional<std::vector<GridLine>> S = ReadSides(Text, 2);
  if (!S) return std::nullopt;
  return std::array<GridLine, 2>{(*S)[0], S->size() > 1 ? (*S)[1] : Omitted((*S)[0])};
}

}  // namespace norlo::grid
