/*
 * Turns the box values declared for one element into pixels, colours and border style numbers,
 * reading them from VM and writing them to M under the same slot names. Each of the public
 * conversions fills just the slots its kind of element needs and leaves the others in M untouched.
 * Strings are measured by ConvertLength against the base the caller passes, while set numbers are
 * taken as pixels already. AutoLength and UnsetLength in M stand for sizes that have no pixel
 * value yet.
 */
#include "html/styles/BoxValueConversion.h"

#include <array>
#include <string_view>

#include "html/styles/Lengths.h"
#include "html/styles/StyleEnums.h"
#include "platform/Arithmetic.h"

namespace norlo {

namespace {

using P = PropIndices;

struct Side {
  P Width;
  P Style;
};

constexpr std::array<Side, 4> Sides{{{P::BorderTopWidth, P::BorderTopStyle},
                                     {P::BorderRightWidth, P::BorderRightStyle},
                                     {P::BorderBottomWidth, P::BorderBottomStyle},
                                     {P::BorderLeftWidth, P::BorderLeftStyle}}};

constexpr std::array<P, 4> Paddings{P::PaddingTop, P::PaddingRight, P::PaddingBottom,
                                    P::PaddingLeft};

// A string through ConvertLength; a number other than UnsetLength as is;
// anything else Unset.
int ConvertOr(const PropValue& V, int Base, int EmSize, int ExSize, int Default, int Unset) {
  if (V.IsString()) return ConvertLength(V.Str(), false, Base, EmSize, ExSize, Default);
  if (V.IsSetInt()) return V.Int();
  return Unset;
}

int32_t ColorOrNone(const PropValue& V) {
  return V.IsSetInt() ? V.Int() : static_cast<int32_t>(NoColor);
}

void ConvertBorderWidths(const TVMarginArray& VM, int Base, int BorderDefault, int EmSize,
                         int ExSize, TMarginArray& M) {
  for (const Side& S : Sides)
    M[S.Width] = ConvertBorderWidth(VM[S.Width], VM[S.Style], Base, BorderDefault, EmSize, ExSize);
}

}  // namespace

int BorderStyleFromName(std::u16string_view Name) {
  static constexpr std::u16string_view Names[] = {
      u"none", u"solid", u"inset", u"outset", u"groove", u"ridge", u"dashed", u"dotted", u"double"};
  // The index is the result, so Names has to keep the numbering of BorderStyleType: "solid" gives
  // 1 and "double" 8. The comparison is exact, capitals included.
  for (int I = 0; I < 9; ++I)
    if (Names[I] == Name) return I;
  return bssNone;
}

int ConvertBorderWidth(const PropValue& Width, const PropValue& Style, int Base, int BorderDefault,
                       int EmSize, int ExSize) {
  // Without a style there is no border, whatever its width says: "thick" with no style gives 0,
  // with solid it gives 6.
  if (!Style.IsInt() || Style.Int() == bssNone) return 0;
  if (Width.IsString()) {
    const auto& T = Width.Str();
    if (T == u"thin") return 2;
    if (T == u"medium") return 4;
    if (T == u"thick") return 6;
    return ConvertLength(T, false, Base, EmSize, ExSize, BorderDefault);
  }
  if (Width.IsSetInt()) return Width.Int();
  return BorderDefault;
}

void ConvertBoxValues(const TVMarginArray& VM, int BaseWidth, int BaseHeight, TMarginArray& M,
                      int& AutoCount, int BorderDefault, int EmSize, int ExSize) {
  AutoCount = 0;
  M[P::BackgroundColor] = ColorOrNone(VM[P::BackgroundColor]);
  M[P::BorderColor] = ColorOrNone(VM[P::BorderColor]);

  for (const P Margin : {P::MarginRight, P::MarginLeft}) {
    const PropValue& V = VM[Margin];
    if (V.Is(u"auto")) {
      M[Margin] = AutoLength;
      ++AutoCount;
    } else {
      M[Margin] = ConvertOr(V, BaseWidth, EmSize, ExSize, 0, 0);
    }
  }
  for (const P Padding : Paddings)
    M[Padding] = ConvertOr(VM[Padding], BaseWidth, EmSize, ExSize, 0, 0);
  ConvertBorderWidths(VM, BaseWidth, BorderDefault, EmSize, ExSize, M);
  for (const P Col :
       {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor, P::BorderLeftColor})
    M[Col] = ColorOrNone(VM[Col]);
  for (const Side& S : Sides)
    M[S.Style] = VM[S.Style].IsInt() ? VM[S.Style].Int() : static_cast<int32_t>(bssNone);

  M[P::Width] = ConvertOr(VM[P::Width], BaseWidth, EmSize, ExSize, AutoLength, AutoLength);
  // AutoCount ends between 0 and 3: the two side margins and the width. An undeclared width counts
  // as auto too, but an undeclared margin is 0.
  if (M[P::Width] == AutoLength) ++AutoCount;

  const PropValue& H = VM[P::Height];
  M[P::Height] = ConvertOr(H, BaseHeight, EmSize, ExSize, 0, 0);
  // The paddings and border widths have to be in M by now. With a BaseHeight of 400, "50%" gives
  // 200, and paddings of 10 and borders of 2 above and below leave 176. The 64-bit sum keeps large
  // values from overflowing before the result is brought back to int.
  if (H.IsString() && H.Str().find(u'%') != std::u16string::npos) {
    // A percentage names the outer height; the box holds the content.
    const int64_t Frame = int64_t(M[P::PaddingTop]) + M[P::PaddingBottom] + M[P::BorderTopWidth] +
                          M[P::BorderBottomWidth];
    M[P::Height] = platform::SaturateToInt(int64_t(M[P::Height]) - Frame);
  }

  for (const P Pos : {P::TopPos, P::BottomPos})
    M[Pos] = ConvertOr(VM[Pos], BaseHeight, EmSize, ExSize, AutoLength, AutoLength);
  for (const P Pos : {P::RightPos, P::LeftPos})
    M[Pos] = ConvertOr(VM[Pos], BaseWidth, EmSize, ExSize, AutoLength, AutoLength);
}

void ResolveVerticalMargins(const TVMarginArray& VM, int Base, int EmSize, int ExSize,
                            bool& TopAuto, bool& BottomAuto, TMarginArray& M) {
  const auto Resolve = [&](P Margin, bool& Flag) {
    const PropValue& V = VM[Margin];
    // Cleared first so that a flag left from an earlier call can't survive. A declared 14 gives
    // the same pixels as the default but leaves the flag false.
    Flag = false;
    if (V.IsString()) {
      M[Margin] = ConvertLength(V.Str(), false, Base, EmSize, ExSize, 0);
    } else if (V.IsInt() && V.Int() == DefaultVMargin) {
      M[Margin] = DefaultVMarginPixels;
      Flag = true;
    } else {
      M[Margin] = V.IsSetInt() ? V.Int() : 0;
    }
  };
  Resolve(P::MarginTop, TopAuto);
  Resolve(P::MarginBottom, BottomAuto);
}

void ConvertInlineBoxValues(const TVMarginArray& VM, int Base, TMarginArray& M, int EmSize,
                            int ExSize) {
  // UnsetLength lets the caller tell an undeclared margin from a declared 0.
  for (const P Margin : {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft})
    M[Margin] = ConvertOr(VM[Margin], Base, EmSize, ExSize, 0, UnsetLength);
  ConvertBorderWidths(VM, Base, 4, EmSize, ExSize, M);
  for (const P Size : {P::Width, P::Height})
    M[Size] = ConvertOr(VM[Size], Base, EmSize, ExSize, AutoLength, UnsetLength);
}

void ConvertCellPaddings(const TVMarginArray& VM, int EmSize, int ExSize, TMarginArray& M) {
  // The base of -100 is what turns a percentage into its own negative; an undeclared padding gives
  // -1.
  for (const P Padding : Paddings) M[Padding] = ConvertOr(VM[Padding], -100, EmSize, ExSize, 0, -1);
}

}  // namespace norlo
