/*
 * Turns the attributes and style of an object in a text line into alignment, spacing and a
 * requested size, then works out its actual size and its place on the line. SpecWidth and
 * SpecHeight carry the request between these steps; a negative value means that none was made.
 * ScaleSize weighs them against the natural size and the available space, and PlaceAt fixes the
 * final position from the line's top and baseline.
 */
#include "html/layout/FloatingObj.h"

#include <algorithm>
#include <cstdlib>

#include "html/core/TAttributeList.h"
#include "html/layout/FontObj.h"
#include "html/layout/LayoutMath.h"
#include "html/styles/BoxValueConversion.h"
#include "html/styles/TProperties.h"
#include "platform/Arithmetic.h"
#include "platform/AsciiCase.h"

namespace norlo {

namespace {

constexpr int kMaxSpace = 40;
constexpr int kFloatSpace = 3;

// a * b / c rounded, 0 when c is not positive (an object without size).
int Proportion(int a, int b, int c) {
  if (c <= 0) return 0;
  return std::max(0, platform::MulDiv(a, b, c));
}

// width or height: pixels, or with "%" a percentage of 0..100 (other
// percentages are ignored).
void ReadSize(const TAttribute& A, int& Spec, bool& Percent) {
  if (A.Name.find(u'%') != std::u16string::npos) {
    // A percentage outside the range leaves both the size and the flag as they were.
    if (A.Value >= 0 && A.Value <= 100) {
      Spec = A.Value;
      Percent = true;
    }
  } else {
    Spec = std::max(0, A.Value);
    Percent = false;
  }
}

}  // namespace

bool TFloatingObj::ReadPlacementAttribute(const TAttribute& A) {
  switch (A.Which) {
    case AlignSy: {
      const std::u16string v = platform::AsciiUpperCase(A.Name);
      if (v == u"TOP") {
        VertAlign = ATop;
      } else if (v == u"MIDDLE" || v == u"ABSMIDDLE") {
        VertAlign = AMiddle;
      } else if (v == u"LEFT" || v == u"RIGHT") {
        // With ANone, TopOnLine takes its default branch, so a float hangs from the top of the
        // line and not from the baseline.
        VertAlign = ANone;
        HorzAlign = v == u"LEFT" ? ALeft : ARight;
      }
      return true;
    }
    case WidthSy: ReadSize(A, SpecWidth, PercentWidth); return true;
    case HeightSy: ReadSize(A, SpecHeight, PercentHeight); return true;
    case HSpaceSy:
      HSpaceL = HSpaceR = std::min(std::abs(A.Value), kMaxSpace);
      // Remembers that hspace was given, so that an explicit 0 is not replaced in
      // DefaultFloatSpace.
      FHasHSpace = true;
      return true;
    case VSpaceSy: VSpaceT = VSpaceB = std::min(std::abs(A.Value), kMaxSpace); return true;
    default: return false;
  }
}

void TFloatingObj::DefaultFloatSpace() {
  if (!FHasHSpace && Floats()) HSpaceL = HSpaceR = kFloatSpace;
}

void TFloatingObj::ProcessBoxStyle(TProperties& Prop) {
  AlignmentType align = ANone;
  if (Prop.GetVertAlign(align)) VertAlign = align;
  if (Prop.GetFloat(align) && align != ANone) {
    HorzAlign = align;
    // Only a starting value: margins given by the style replace it below, each side on its own.
    if (HSpaceR == 0) HSpaceL = HSpaceR = kFloatSpace;
  }
  TVMarginArray vm;
  Prop.GetVMarginArray(vm);
  TMarginArray m;
  ConvertInlineBoxValues(vm, 200, m, Prop.EmSize, Prop.ExSize);
  const auto given = [](int v) { return v != UnsetLength && v != AutoLength; };
  if (given(m[PropIndices::MarginLeft])) HSpaceL = std::max(0, m[PropIndices::MarginLeft]);
  if (given(m[PropIndices::MarginRight])) HSpaceR = std::max(0, m[PropIndices::MarginRight]);
  if (given(m[PropIndices::MarginTop])) VSpaceT = std::max(0, m[PropIndices::MarginTop]);
  if (given(m[PropIndices::MarginBottom])) VSpaceB = std::max(0, m[PropIndices::MarginBottom]);
  // Border widths widen the space around the object and must be added after the margins, which
  // overwrite it.
  if (Prop.BorderStyleNotBlank()) {
    const auto width = [&](PropIndices p) { return given(m[p]) ? std::max(0, m[p]) : 0; };
    HSpaceL = AddCoord(HSpaceL, width(PropIndices::BorderLeftWidth));
    HSpaceR = AddCoord(HSpaceR, width(PropIndices::BorderRightWidth));
    VSpaceT = AddCoord(VSpaceT, width(PropIndices::BorderTopWidth));
    VSpaceB = AddCoord(VSpaceB, width(PropIndices::BorderBottomWidth));
  }
  const auto size = [&](PropIndices p, int& Spec, bool& Percent) {
    const PropValue& v = vm[p];
    if (v.Is(u"auto")) {
      // An auto size also cancels one set by an attribute.
      Spec = -1;
      Percent = false;
    } else if (given(m[p])) {
      Percent = v.IsString() && v.Str().find(u'%') != std::u16string::npos;
      // Percentages were converted against a base of 200, so 30% arrives as 60, and 60 * 100 / 200
      // gives back 30.
      Spec = Percent ? m[p] * 100 / 200 : std::max(0, m[p]);
    }
  };
  size(PropIndices::Width, SpecWidth, PercentWidth);
  size(PropIndices::Height, SpecHeight, PercentHeight);
}

TFloatingObj::SizeSource TFloatingObj::ScaleSize(int NW, int NH, int AvailableWidth,
                                                 int AvailableHeight, int Frame, int& W,
                                                 int& H) const {
  // With 410 available, a Frame of 10 and a width of 50%, W is 200; a natural size of 100 x 50
  // then makes H 100 when no height was requested.
  if (PercentWidth) {
    W = Proportion(std::max(0, AvailableWidth - Frame), SpecWidth, 100);
    if (SpecHeight < 0)
      H = Proportion(W, NH, NW);
    else if (PercentHeight)
      H = Proportion(std::max(0, AvailableHeight - Frame), SpecHeight, 100);
    else
      H = SpecHeight;
    return SizeSource::Percentage;
  }
  if (PercentHeight) {
    H = Proportion(std::max(0, AvailableHeight - Frame), SpecHeight, 100);
    W = SpecWidth < 0 ? Proportion(H, NW, NH) : SpecWidth;
    return SizeSource::Percentage;
  }
  if (SpecWidth >= 0 && SpecHeight >= 0) {
    W = SpecWidth;
    H = SpecHeight;
    return SizeSource::Given;
  }
  // With one side requested, the other follows the natural proportions, so the result still counts
  // as Natural: it changes when the natural size does.
  if (SpecHeight >= 0) {
    H = SpecHeight;
    W = Proportion(SpecHeight, NW, NH);
  } else if (SpecWidth >= 0) {
    W = SpecWidth;
    H = Proportion(SpecWidth, NH, NW);
  } else {
    W = NW;
    H = NH;
  }
  return SizeSource::Natural;
}

void TFloatingObj::PlaceAt(int X, int TopY, int YBaseline, const TFontObj* FO) {
  DrawXX = X;
  DrawYY = TopOnLine(TopY, YBaseline, FO);
}

int TFloatingObj::TopOnLine(int TopY, int YBaseline, const TFontObj* FO) const {
  switch (VertAlign) {
    case AMiddle:
      // Centres the box, spacing included, on the middle of the text. With baseline 100, Descent 4
      // and tmHeight 16 the middle is 96, so an object 30 high without spacing starts at 81.
      return YBaseline + (FO ? FO->Descent - FO->tmHeight / 2 : 0) -
             (ImageHeight + VSpaceB - VSpaceT) / 2;
    case ABaseline:
    case ABottom: return YBaseline - AscentOnLine() + VSpaceT;
    default: return TopY + VSpaceT;
  }
}

}  // namespace norlo
