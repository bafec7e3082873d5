/*
 * Reads single slots as enums, flags, colours and pixel numbers, with a fallback for values that
 * are unset or not recognised. Keyword properties share LookUp and a small table in each getter,
 * while the others test the type of the stored value themselves. GetClear and SetFontBG are the
 * two methods here that change the object. GetLineHeight and GetTextIndent convert with EmSize,
 * which GetFont sets, so the font has to exist before relative lengths mean anything.
 */
#include <algorithm>
#include <cmath>

#include "html/styles/BoxValueConversion.h"
#include "html/styles/CalcExpression.h"
#include "html/styles/Lengths.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TProperties.h"

#include "platform/Arithmetic.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

using P = PropIndices;

template <typename T>
struct Keyword {
  std::u16string_view Name;
  T Value;
};

// Compares exactly, including case. Out is written only on a match, so callers preload their
// default or use the returned flag to see whether Align or Clr was set.
template <typename T, size_t N>
bool LookUp(const PropValue& V, const Keyword<T> (&Table)[N], T& Out) {
  if (!V.IsString()) return false;
  for (const auto& K : Table)
    if (V.Str() == K.Name) {
      Out = K.Value;
      return true;
    }
  return false;
}

}  // namespace

TPropDisplay TProperties::GetDisplay() const {
  static constexpr Keyword<TPropDisplay> Table[] = {{u"block", pdBlock},
                                                    {u"inline", pdInline},
                                                    {u"inline-block", pdInlineBlock},
                                                    {u"list-item", pdListItem},
                                                    {u"run-in", pdRunIn},
                                                    {u"none", pdNone},
                                                    {u"flex", pdFlex},
                                                    {u"inline-flex", pdInlineFlex},
                                                    {u"grid", pdGrid},
                                                    {u"inline-grid", pdInlineGrid}};
  // Stays pdUnassigned for an unset or unlisted value, which keeps it distinct from an explicit
  // "none" (pdNone).
  TPropDisplay D = pdUnassigned;
  LookUp((*this)[P::piDisplay], Table, D);
  return D;
}

// "none" is a match too: it returns true with ANone, whereas an unset slot returns false and
// leaves Align alone.
bool TProperties::GetFloat(AlignmentType& Align) const {
  static constexpr Keyword<AlignmentType> Table[] = {
      {u"left", ALeft}, {u"right", ARight}, {u"none", ANone}};
  return LookUp((*this)[P::Float], Table, Align);
}

WhiteSpaceType TProperties::GetWhiteSpace() const {
  // The old engine-prefixed spellings of pre-wrap ("-moz-pre-wrap") come
  // after the standard one in many sheets: they mean the same.
  static constexpr Keyword<WhiteSpaceType> Table[] = {
      {u"normal", wsNormal},         {u"nowrap", wsNoWrap},     {u"pre", wsPre},
      {u"pre-wrap", wsPreWrap},      {u"pre-line", wsPreLine},  {u"break-spaces", wsPreWrap},
      {u"-moz-pre-wrap", wsPreWrap}, {u"-pre-wrap", wsPreWrap}, {u"-o-pre-wrap", wsPreWrap}};
  WhiteSpaceType W = wsNormal;
  LookUp((*this)[P::WhiteSpace], Table, W);
  return W;
}

bool TProperties::GetClear(ClearAttrType& Clr) {
  static constexpr Keyword<ClearAttrType> Table[] = {
      {u"left", clLeft}, {u"right", clRight}, {u"both", clAll}, {u"none", clrNone}};
  // The lookup must come before the slot is emptied. The slot is emptied even when the keyword was
  // not recognised.
  const bool Found = LookUp((*this)[P::Clear], Table, Clr);
  (*this)[P::Clear].Clear();  // a clear applies to one block only
  return Found;
}

// "text-top" is treated as "top". Lengths, percentages and unlisted keywords return false and
// leave Align as the caller had it.
bool TProperties::GetVertAlign(AlignmentType& Align) const {
  static constexpr Keyword<AlignmentType> Table[] = {
      {u"top", ATop},       {u"text-top", ATop}, {u"middle", AMiddle}, {u"baseline", ABaseline},
      {u"bottom", ABottom}, {u"sub", ASub},      {u"super", ASuper}};
  return LookUp((*this)[P::VerticalAlign], Table, Align);
}

PositionType TProperties::GetPosition() const {
  static constexpr Keyword<PositionType> Table[] = {
      {u"absolute", posAbsolute}, {u"relative", posRelative}, {u"fixed", posFixed}};
  // "static" needs no table entry: it and any unlisted keyword end up as posStatic.
  PositionType Pos = posStatic;
  LookUp((*this)[P::Position], Table, Pos);
  return Pos;
}

VisibilityType TProperties::GetVisibility() const {
  const PropValue& V = (*this)[P::Visibility];
  // The slot is read as a number, with 1 meaning hidden; a keyword string left in it would read as
  // visible.
  return V.IsInt() && V.Int() == 1 ? viHidden : viVisible;
}

int TProperties::GetZIndex() const {
  const PropValue& V = (*this)[P::ZIndex];
  if (V.IsInt()) return V.Int();
  // Fractions are cut off, so 2.7 gives 2. A string that is not an integer, such as "auto", gives
  // 0.
  if (V.IsDouble()) return platform::TruncateToInt(V.Number());
  if (V.IsString()) return platform::ParseInteger(V.Str()).value_or(0);
  return 0;
}

ListBulletType TProperties::GetListStyleType() const {
  static constexpr Keyword<ListBulletType> Table[] = {{u"blank", lbBlank},
                                                      {u"circle", lbCircle},
                                                      {u"decimal", lbDecimal},
                                                      {u"disc", lbDisc},
                                                      {u"lower-alpha", lbLowerAlpha},
                                                      {u"lower-roman", lbLowerRoman},
                                                      {u"none", lbNone},
                                                      {u"square", lbSquare},
                                                      {u"upper-alpha", lbUpperAlpha},
                                                      {u"upper-roman", lbUpperRoman}};
  ListBulletType T = lbBlank;
  LookUp((*this)[P::ListStyleType], Table, T);
  return T;
}

BorderStyleType TProperties::GetBorderStyle() const {
  const PropValue& V = (*this)[P::BorderStyle];
  return V.IsString() ? static_cast<BorderStyleType>(BorderStyleFromName(V.Str())) : bssNone;
}

bool TProperties::BorderStyleNotBlank() const {
  // Tests only that some keyword is stored, so even "none" counts as not blank; GetBorderStyle
  // tells which style it is.
  return (*this)[P::BorderStyle].IsString();
}

// Looks at the four side widths alone, not at the styles. UnsetLength is a stored integer that
// stands for no declaration, so it must be excluded besides the empty slot.
bool TProperties::HasBorder() const {
  for (const P Side :
       {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth}) {
    const PropValue& V = (*this)[Side];
    if (V.IsSet() && !(V.IsInt() && V.Int() == UnsetLength)) return true;
  }
  return false;
}

bool TProperties::IsOverflowHidden() const {
  return (*this)[P::OverFlow].Is(u"hidden");
}

bool TProperties::Collapse() const {
  return (*this)[P::BorderCollapse].Is(u"collapse");
}

bool TProperties::ShowEmptyCells() const {
  return (*this)[P::piEmptyCells].Is(u"show");
}

TextTransformType TProperties::GetTextTransform() const {
  const PropValue& V = (*this)[P::TextTransform];
  // The range check comes before the cast, so a number outside txNone to txLower cannot become an
  // invalid enum value.
  if (V.IsInt() && V.Int() >= txNone && V.Int() <= txLower)
    return static_cast<TextTransformType>(V.Int());
  return txNone;
}

std::u16string TProperties::GetFontVariant() const {
  const PropValue& V = (*this)[P::FontVariant];
  return V.IsString() ? V.Str() : u"normal";
}

void TProperties::GetPageBreaks(bool& Before, bool& After, bool& Intact) const {
  // Only "always" forces a break; other keywords, such as "left" or "right", read as false.
  Before = (*this)[P::PageBreakBefore].Is(u"always");
  After = (*this)[P::PageBreakAfter].Is(u"always");
  Intact = (*this)[P::PageBreakInside].Is(u"avoid");
}

platform::Color TProperties::GetBackgroundColor() const {
  const PropValue& V = (*this)[P::BackgroundColor];
  // Original is required so that a colour the element did not set itself gives NoColor instead of
  // being taken as its own.
  return V.IsInt() && Original(P::BackgroundColor) ? V.AsColor() : NoColor;
}

platform::Color TProperties::GetOriginalForegroundColor() const {
  const PropValue& V = (*this)[P::Color];
  return V.IsInt() && Original(P::Color) ? V.AsColor() : NoColor;
}

// Without a background colour of its own the element keeps the FontBG it already has; it is not
// reset to NoColor.
void TProperties::SetFontBG() {
  const PropValue& V = (*this)[P::BackgroundColor];
  if (V.IsInt() && Original(P::BackgroundColor)) FontBG = V.AsColor();
}

int TProperties::GetLineHeight() const {
  const PropValue& V = (*this)[P::LineHeight];
  if (!V.IsString()) return -1;
  // calc(1.5), calc(1em + 4px): a number scales the font size here too.
  if (CalcExpression::StartsMathFunction(V.Str()))
    return ConvertLength(V.Str(), true, EmSize, EmSize, ExSize, -1);
  double N = 0;
  std::u16string Unit;
  // Keywords such as "normal" are not lengths and end here with -1, the same answer as for an
  // unset slot.
  if (!SplitLength(V.Str(), N, Unit)) return -1;
  if (Unit.empty()) {
    // A plain number scales the font size (CSS 2.1 10.8.1), as "em" does: 1.5 at
    // 13 px is 20 px, whatever the face's cell height. A size kept in fractions
    // scales unrounded: 1.5 at 11.375 px is 17 px.
    const double Em = TheFont && TheFont->Height64 > 0 ? TheFont->ExactHeight() : EmSize;
    // Clamped while still a double, so a huge factor is cut to LengthLimit before the conversion
    // to int.
    const double Px = std::clamp(N * Em, -double(LengthLimit), double(LengthLimit));
    // Halves go to the even neighbour: 1.5 at 13 px is 19.5 and gives 20, but 1.5 at 15 px is 22.5
    // and gives 22.
    return platform::RoundHalfEven(Px);
  }
  // Passing EmSize as the percentage base makes 200% at 13 px come out as 26 px.
  return ConvertLength(V.Str(), false, EmSize, EmSize, ExSize, -1);
}

int TProperties::GetTextIndent(bool& Percent) const {
  Percent = false;
  const PropValue& V = (*this)[P::TextIndent];
  // An integer slot is returned as it stands, with Percent false; an unset slot falls through to
  // 0.
  if (V.IsSetInt()) return V.Int();
  if (!V.IsString()) return 0;
  if (V.Str().find(u'%') != std::u16string::npos) {
    Percent = true;
    // With Percent true the result is the percentage itself, not pixels: base 100 turns 10% into
    // 10, and the caller has to apply it to a width.
    return ConvertLength(V.Str(), false, 100, EmSize, EmSize, 0);
  }
  return ConvertLength(V.Str(), false, 0, EmSize, EmSize, 0);
}

}  // namespace norlo
