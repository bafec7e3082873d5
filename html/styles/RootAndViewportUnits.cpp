#include "html/styles/RootAndViewportUnits.h"

#include <algorithm>
#include <string>

#include "html/styles/LengthMarkers.h"
#include "html/styles/Lengths.h"
#include "html/styles/TProperties.h"

namespace norlo {

namespace {

using P = PropIndices;

constexpr P LengthSlots[] = {
    P::MarginTop,
    P::MarginRight,
    P::MarginBottom,
    P::MarginLeft,
    P::PaddingTop,
    P::PaddingRight,
    P::PaddingBottom,
    P::PaddingLeft,
    P::BorderTopWidth,
    P::BorderRightWidth,
    P::BorderBottomWidth,
    P::BorderLeftWidth,
    P::Width,
    P::Height,
    P::TopPos,
    P::BottomPos,
    P::RightPos,
    P::LeftPos,
    P::LineHeight,
    P::TextIndent,
    P::LetterSpacing,
    P::MinWidth,
    P::MaxWidth,
    P::MinHeight,
    P::MaxHeight,
};

// The pixels one of Unit is worth, or 0 when the unit is not one of these or its base
// is unknown.
double PixelsPerUnit(std::u16string_view Unit, const UnitBases& B) {
  const double W = B.ViewportWidth > 0 ? B.ViewportWidth / 100.0 : 0;
  const double H = B.ViewportHeight > 0 ? B.ViewportHeight / 100.0 : 0;
  if (Unit == u"rem") return B.RootEmPixels;
  // A digit's advance is not known before the font is made; CSS takes half an em then.
  if (Unit == u"ch") return B.EmPixels / 2;
  if (Unit == u"vw") return W;
  if (Unit == u"vh") return H;
  if (Unit == u"vmin") return W > 0 && H > 0 ? std::min(W, H) : 0;
  if (Unit == u"vmax") return W > 0 && H > 0 ? std::max(W, H) : 0;
  return 0;
}

}  // namespace

bool ResolveRootAndViewportUnits(std::u16string_view Text, const UnitBases& Bases,
                                 std::u16string& Px) {
  // Only a length ending as one of these units does ("rem", "ch", "vw", "vh", "vmin",
  // "vmax") is worth splitting.
  if (Text.size() < 3) return false;
  const char16_t Last = Text.back();
  if (Last != u'm' && Last != u'w' && Last != u'h' && Last != u'n' && Last != u'x') return false;
  double N = 0;
  std::u16string Unit;
  if (!SplitLength(Text, N, Unit)) return false;
  const double PerUnit = PixelsPerUnit(Unit, Bases);
  if (PerUnit <= 0) return false;
  const double Pixels =
      std::clamp(N * PerUnit, -static_cast<double>(LengthLimit), static_cast<double>(LengthLimit));
  const std::string Digits = std::to_string(Pixels);
  Px.assign(Digits.begin(), Digits.end());
  Px += u"px";
  return true;
}

void ResolveRootAndViewportUnits(TProperties& Element, const UnitBases& Bases) {
  std::u16string Px;
  for (const P Slot : LengthSlots) {
    PropValue& V = Element[Slot];
    if (V.IsString() && ResolveRootAndViewportUnits(V.Str(), Bases, Px)) V = PropValue(Px);
  }
}

}  // namespace norlo
