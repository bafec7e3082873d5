/*
 * Scales the seven HTML font sizes from one default size and turns CSS font-size texts into
 * points. Setting the default fills both tables and decides how the size keywords are read, so it
 * comes before any lookup. FontSizeFromText reads lengths and keywords against that state and
 * leaves "smaller" and "larger" to StepFontSize. Both return their result through ClampPoints.
 */
#include "html/styles/TFontSizes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "html/styles/Lengths.h"

namespace norlo {

namespace {

// Sizes for a default of 12 points, which is why FillTables divides by 12: with a default of 10,
// HTML size 7 becomes 10 * 36 / 12 = 30 points.
constexpr std::array<double, 7> NormalSteps{8, 10, 12, 14, 18, 24, 36};
constexpr std::array<double, 7> PreSteps{7, 8, 10, 12, 15, 20, 30};

// xx-small to xx-large against medium, the default size.
constexpr std::array<double, 7> CssKeywordRatios{3.0 / 5, 3.0 / 4, 8.0 / 9, 1, 6.0 / 5, 3.0 / 2, 2};

constexpr std::u16string_view SizeKeywords[] = {u"xx-small", u"x-small", u"small",   u"medium",
                                                u"large",    u"x-large", u"xx-large"};

}  // namespace

double TFontSizes::ClampPoints(double Points) {
  if (!(Points >= MinFontPoints))  // NaN too
    return MinFontPoints;
  return std::min(Points, MaxFontPoints);
}

void TFontSizes::SetDefaultSize(int ASize) {
  ASize = std::clamp(ASize, 1, static_cast<int>(MaxFontPoints));
  FillTables(ASize);
  CssKeywords = false;
}

void TFontSizes::SetStandardsDefaultSize(int ASize) {
  ASize = std::clamp(ASize, 1, static_cast<int>(MaxFontPoints));
  const double Ppi = ScreenPixelsPerInch();
  const double Pixels = std::max(1.0, std::round(ASize * Ppi / 72.0));
  // Back to points from whole pixels: 10 points at 96 pixels per inch are rounded to 13 pixels, so
  // the default becomes 9.75.
  FillTables(ClampPoints(Pixels * 72.0 / Ppi));
  CssKeywords = true;
}

void TFontSizes::FillTables(double Points) {
  DefaultPointSize = Points;
  for (size_t I = 0; I < 7; ++I) {
    FontSizeTable[I] = Points * NormalSteps[I] / 12.0;
    PreFontSizeTable[I] = Points * PreSteps[I] / 12.0;
  }
}

double TFontSizes::FontSizeFromText(std::u16string_view Text, double Ref, double Root) const {
  double N = 0;
  std::u16string Unit;
  if (SplitLength(Text, N, Unit)) {
    // Stays in force when the unit is none of those below.
    double Points = DefaultPointSize;
    if (Unit == u"in")
      Points = N * 72;
    else if (Unit == u"cm")
      Points = N * 72 * 0.3937007874015748;
    else if (Unit == u"mm")
      Points = N * 72 * 0.03937007874015748;
    else if (Unit == u"pt")
      Points = N;
    else if (Unit == u"px" || Unit.empty())
      Points = N * 72 / ScreenPixelsPerInch();
    else if (Unit == u"pc")
      Points = N * 12;
    else if (Unit == u"em")
      Points = N * Ref;
    else if (Unit == u"ex")
      Points = N * Ref * 0.5;
    else if (Unit == u"rem")
      Points = N * (Root > 0 ? Root : DefaultPointSize);
    else if (Unit == u"%")
      Points = N * Ref * 0.01;
    return ClampPoints(Points);
  }
  if (Text == u"smaller") return StepFontSize(-1, Ref);
  if (Text == u"larger") return StepFontSize(+1, Ref);
  // With a default of 12, "medium" gives 12 by the ratios but 14 by the table.
  for (size_t I = 0; I < 7; ++I)
    if (Text == SizeKeywords[I])
      return ClampPoints(CssKeywords ? DefaultPointSize * CssKeywordRatios[I] : FontSizeTable[I]);
  return ClampPoints(DefaultPointSize);
}

// Scales Size by the ratio of two neighbouring entries instead of snapping to the table. With a
// default of 12, one step up from 13 finds entry 3 (12) as nearest and returns 13 * 14 / 12, about
// 15.17.
double TFontSizes::StepFontSize(int Direction, double Size) const {
  const auto T = [this](int I) { return FontSizeTable[static_cast<size_t>(I - 1)]; };
  int B = 4;
  // Nearest entry; a tie goes to the smaller one.
  while (Size < T(B) && B > 1) {
    if (Size >= T(B - 1)) {
      if (Size - T(B - 1) <= T(B) - Size) --B;
      break;
    }
    --B;
  }
  while (Size > T(B) && B < 7) {
    if (Size <= T(B + 1)) {
      if (T(B + 1) - Size < Size - T(B)) ++B;
      break;
    }
    ++B;
  }
  // Past either end the ratio of the last pair is used again, so size 7 still grows by 36 / 24.
  int D = B + Direction;
  if (D == 0) {
    D = 1;
    B = 2;
  } else if (D == 8) {
    D = 7;
    B = 6;
  }
  if (T(B) <= 0) return ClampPoints(Size);
  return ClampPoints(Size * T(D) / T(B));
}

}  // namespace norlo
