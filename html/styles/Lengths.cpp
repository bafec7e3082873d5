/*
 * Turns length texts into whole pixels. ConvertLengthValue takes a stored number as it is and
 * hands a string to ConvertLength, which works out math functions through CalcExpression and has
 * SplitLength cut other texts into a number and a unit to scale by. Computed results are clamped
 * before they are rounded, so they cannot meet a length marker. A text that cannot be read gives
 * the caller's Default.
 */
#include "html/styles/Lengths.h"

#include <algorithm>
#include <cmath>

#include "html/styles/CalcExpression.h"
#include "platform/Arithmetic.h"
#include "platform/NumberScanner.h"
#include "platform/Platform.h"

namespace norlo {

int ScreenPixelsPerInch() {
  if (const auto* P = platform::TryCurrent()) return P->Settings().ScreenPixelsPerInch();
  return 96;
}

bool SplitLength(std::u16string_view Text, double& Number, std::u16string& Unit) {
  size_t Start = 0;
  while (Start < Text.size() && Text[Start] == u' ') ++Start;
  // An "e" ends the number and starts the unit ("2em", "1.5ex"), so the
  // number is read from the text before the first one.
  std::u16string_view Rest = Text.substr(Start);
  // In "2em" only "2" is scanned, and the unit is then cut from the whole of Rest, so it keeps its
  // "e". Exponents are therefore not read: "1e3px" gives 1 with the unit "e3px", which
  // ConvertLength answers with Default.
  const auto E = Rest.find_first_of(u"eE");
  const size_t Read = platform::ScanNumber(Rest.substr(0, E), Number);
  if (Read == 0) {
    Number = 0;
    return false;
  }
  std::u16string_view U = Rest.substr(Read);
  while (!U.empty() && U.front() == u' ') U.remove_prefix(1);
  while (!U.empty() && U.back() == u' ') U.remove_suffix(1);
  Unit.assign(U);
  return true;
}

int ConvertLength(std::u16string_view Text, bool Relative, int Base, int EmSize, int ExSize,
                  int Default) {
  if (CalcExpression::StartsMathFunction(Text)) {
    const std::optional<CalcExpression> E = CalcExpression::Parse(Text);
    const std::optional<double> V = E ? E->Evaluate(Base, EmSize, ExSize) : std::nullopt;
    if (!V) return Default;
    // A number alone is a length only where a number is a multiple of the base.
    if (E->ResultType() == CalcExpression::Type::Number && !Relative) return Default;
    // A plain number multiplies Base here: 1.5 on a Base of 20 makes 30 pixels.
    const double Px = E->ResultType() == CalcExpression::Type::Number ? *V * Base : *V;
    return platform::RoundHalfEven(
        std::clamp(Px, -static_cast<double>(LengthLimit), static_cast<double>(LengthLimit)));
  }
  double N = 0;
  std::u16string Unit;
  if (!SplitLength(Text, N, Unit)) return Default;
  // At 96 pixels per inch, "12pt" becomes 12 * 96 / 72 = 16 pixels.
  const double Ppi = ScreenPixelsPerInch();
  double Px = 0;
  if (Unit.empty())
    Px = Relative ? Base * N : N;
  else if (Unit == u"%")
    Px = Base * N * 0.01;
  else if (Unit == u"in")
    Px = N * Ppi;
  else if (Unit == u"cm")
    Px = N * Ppi * 0.3937007874015748;
  else if (Unit == u"mm")
    Px = N * Ppi * 0.03937007874015748;
  else if (Unit == u"pt")
    Px = N * Ppi * 0.013888888888888888;
  else if (Unit == u"pc")
    Px = N * Ppi * 0.16666666666666666;
  else if (Unit == u"px")
    Px = N;
  else if (Unit == u"em")
    Px = N * EmSize;
  else if (Unit == u"ex")
    Px = N * ExSize;
  else
    return Default;
  // Page numbers stay far away from the length markers.
  Px = std::clamp(Px, -static_cast<double>(LengthLimit), static_cast<double>(LengthLimit));
  return platform::RoundHalfEven(Px);
}

int ConvertLengthValue(const PropValue& Value, bool Relative, int Base, int Default, int EmSize,
                       int ExSize) {
  // ConvertLength takes Default last, after the em and ex sizes; all are ints, so a swapped order
  // would still compile.
  if (Value.IsString()) return ConvertLength(Value.Str(), Relative, Base, EmSize, ExSize, Default);
  // Not clamped, so a marker such as AutoLength passes through unchanged.
  if (Value.IsSetInt()) return Value.Int();
  return Default;
}

}  // namespace norlo
