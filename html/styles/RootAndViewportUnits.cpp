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

// The further properties whose values hold lengths, alone or among other words.
constexpr ExtraProp LengthExtras[] = {
    ExtraProp::BorderTopLeftRadius,
    ExtraProp::BorderTopRightRadius,
    ExtraProp::BorderBottomRightRadius,
    ExtraProp::BorderBottomLeftRadius,
    ExtraProp::BoxShadow,
    ExtraProp::OutlineWidth,
    ExtraProp::OutlineOffset,
    ExtraProp::FlexBasis,
    ExtraProp::RowGap,
    ExtraProp::ColumnGap,
    ExtraProp::GridTemplateColumns,
    ExtraProp::GridTemplateRows,
    ExtraProp::GridTemplate,
    ExtraProp::GridAutoColumns,
    ExtraProp::GridAutoRows,
};

bool StartsNumber(std::u16string_view Text, std::size_t At) {
  const char16_t C = Text[At];
  const bool Digit = C >= u'0' && C <= u'9';
  const bool Lead = Digit || C == u'.' ||
                    ((C == u'-' || C == u'+') && At + 1 < Text.size() &&
                     ((Text[At + 1] >= u'0' && Text[At + 1] <= u'9') || Text[At + 1] == u'.'));
  if (!Lead) return false;
  // Not inside a name ("h1", "col-2") or a hex colour.
  if (At == 0) return true;
  const char16_t Before = Text[At - 1];
  return Before == u' ' || Before == u'(' || Before == u',' || Before == u'/' || Before == u'[' ||
         Before == u'*';
}

// Text with every such length among its words in pixels; false when none was.
bool ResolveWithin(std::u16string_view Text, const UnitBases& Bases, std::u16string& Out) {
  bool Changed = false;
  Out.clear();
  std::u16string Px;
  std::size_t At = 0;
  while (At < Text.size()) {
    if (!StartsNumber(Text, At)) {
      Out += Text[At++];
      continue;
    }
    std::size_t End = At + 1;
    while (End < Text.size() && Text[End] != u' ' && Text[End] != u',' && Text[End] != u')' &&
           Text[End] != u'/' && Text[End] != u'*')
      ++End;
    const std::u16string_view Word = Text.substr(At, End - At);
    if (ResolveRootAndViewportUnits(Word, Bases, Px)) {
      Out += Px;
      Changed = true;
    } else {
      Out += Word;
    }
    At = End;
  }
  return Changed;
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
    if (!V.IsString()) continue;
    // Inside calc(), min(), max() and clamp() each length on its own.
    const bool Resolved = V.Str().find(u'(') == std::u16string::npos
                              ? ResolveRootAndViewportUnits(V.Str(), Bases, Px)
                              : ResolveWithin(V.Str(), Bases, Px);
    if (Resolved) V = PropValue(Px);
  }
  if (Element.Extras.Empty()) return;
  for (const ExtraProp P : LengthExtras) {
    const PropValue* V = Element.Extra(P);
    if (V && V->IsString() && ResolveWithin(V->Str(), Bases, Px)) Element.Extras.Set(P, Px);
  }
}

}  // namespace norlo
