#pragma once
// The math functions of lengths: calc(), min(), max() and clamp(), with +, -, * and /,
// parentheses and one another nested inside, over numbers, lengths of every unit and
// percentages.
//
// A declared value keeps its text; the expression is read where the value is turned
// into pixels, when the size its percentages are of is known (ConvertLength), so
// "calc(100% - 200px)" resolves against the containing block at layout as a
// percentage alone does. A box's layout style keeps it as pixels plus a percentage
// when it is linear in its percentages (Linear), and as the expression otherwise:
// min(), max() and clamp() over percentages are worked out each time their base is
// known, exactly, never approximated by one of their arguments.
//
// Reading is bounded: kMaxNesting levels of parentheses and functions, kMaxNodes
// terms. What CSS would not accept is no expression: a + or - without blanks around
// it, types that do not match (a length plus a number, a length times a length, a
// division by a length or by zero), a clamp() without three arguments.

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace norlo {

class CalcExpression {
 public:
  static constexpr int kMaxNesting = 16;
  static constexpr std::size_t kMaxNodes = 256;

  enum class Type : uint8_t { Number, Length };

  // Whether Text starts as one of the functions does ("calc(", "min(", ...), in any case.
  static bool StartsMathFunction(std::u16string_view Text);
  // The whole of Text as one function; nothing when it is not one, or is malformed.
  static std::optional<CalcExpression> Parse(std::u16string_view Text);

  Type ResultType() const { return FType; }
  bool HasPercent() const { return FHasPercent; }
  // Whether it holds a unit whose size the element alone does not give (rem, ch and the
  // viewport units, which the element's style turns into px before layout).
  bool HasUnresolvedUnits() const;

  // The value: pixels, percentages of Base, em and ex of the font; a number for
  // a Number expression. Nothing when a unit is unresolved or a result is not finite.
  std::optional<double> Evaluate(double Base, double EmPixels, double ExPixels) const;
  // Pixels and a percentage, when the value is linear in its percentages.
  std::optional<std::pair<double, double>> Linear(double EmPixels, double ExPixels) const;
  // The same expression with em, ex and the absolute units as pixels.
  CalcExpression WithFontUnits(double EmPixels, double ExPixels) const;

 private:
  enum class Unit : uint8_t {
    Number,
    Px,
    Percent,
    Em,
    Ex,
    In,
    Cm,
    Mm,
    Q,
    Pt,
    Pc,
    // Known only where the element's style is worked out.
    Rem,
    Ch,
    Vw,
    Vh,
    Vmin,
    Vmax,
  };
  enum class Op : uint8_t { Leaf, Add, Sub, Mul, Div, Min, Max, Clamp };
  struct Node {
    Op Is = Op::Leaf;
    Unit In = Unit::Number;
    double Value = 0;
    // The children: First, and the next Count - 1 nodes after it in Children order.
    uint16_t First = 0, Count = 0;
  };
  class Reader;

  std::optional<double> ValueOf(uint16_t Index, double Base, double Em, double Ex) const;
  std::optional<std::pair<double, double>> LinearOf(uint16_t Index, double Em, double Ex) const;
  static std::optional<double> PixelsPer(Unit U, double Em, double Ex);
  bool IsNumber(uint16_t Index) const;

  std::vector<Node> FNodes;
  std::vector<uint16_t> FChildren;  // child node indices, each node's in a run
  uint16_t FRoot = 0;
  Type FType = Type::Length;
  bool FHasPercent = false;
};

}  // namespace norlo
