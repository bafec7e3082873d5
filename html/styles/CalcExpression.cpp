/*
 * Reads a math function into a flat tree and works out its value. Parse runs Reader over the text,
 * which checks types while it adds nodes to FNodes and child indices to FChildren, children before
 * their parent. Evaluate then walks from FRoot to a single number for a known base, while Linear
 * splits the value into a pixel part and a percentage part for when the base is not known yet.
 * WithFontUnits gives a copy whose font and absolute units are already pixels. A failure is an
 * empty optional that passes straight up and ends the work.
 */
#include "html/styles/CalcExpression.h"

#include <algorithm>
#include <cmath>

#include "html/styles/Lengths.h"
#include "platform/AsciiCase.h"
#include "platform/NumberScanner.h"

namespace norlo {

namespace {

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t' || C == u'\n' || C == u'\r' || C == u'\f';
}

bool IsLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

enum class Function : uint8_t { None, Calc, Min, Max, Clamp };

// The function whose name and "(" start Text, and their length.
Function FunctionAt(std::u16string_view Text, std::size_t& Length) {
  static constexpr std::pair<std::u16string_view, Function> Names[] = {
      {u"calc(", Function::Calc},
      {u"min(", Function::Min},
      {u"max(", Function::Max},
      {u"clamp(", Function::Clamp},
  };
  // The bracket is part of each name, so "calc (" and "minimum(" do not match. Length is left
  // alone when nothing does.
  for (const auto& [Name, F] : Names)
    if (Text.size() >= Name.size() &&
        platform::AsciiEqualsIgnoreCase(Text.substr(0, Name.size()), Name)) {
      Length = Name.size();
      return F;
    }
  return Function::None;
}

}  // namespace

// Recursive descent over the text, building the nodes as it goes.
class CalcExpression::Reader {
 public:
  Reader(std::u16string_view Text, CalcExpression& Out) : FText(Text), FOut(Out) {}

  bool ReadAll() {
    SkipBlanks();
    std::size_t Length = 0;
    const Function F = FunctionAt(FText.substr(FAt), Length);
    if (F == Function::None) return false;
    FAt += Length;
    const auto Root = FunctionBody(F, 1);
    SkipBlanks();
    // Text left over after the closing bracket makes the whole invalid, so "calc(1px) 2px" is
    // refused.
    if (!Root || FAt != FText.size()) return false;
    FOut.FRoot = Root->first;
    FOut.FType = Root->second;
    return true;
  }

 private:
  using Term = std::optional<std::pair<uint16_t, Type>>;

  void SkipBlanks() {
    while (FAt < FText.size() && IsBlank(FText[FAt])) ++FAt;
  }
  bool Take(char16_t C) {
    SkipBlanks();
    if (FAt < FText.size() && FText[FAt] == C) {
      ++FAt;
      return true;
    }
    return false;
  }

  std::optional<uint16_t> Add(Node N, const std::vector<uint16_t>& Children) {
    // The cap also keeps the 16-bit indices in range. A node has at most one parent, so FChildren
    // stays below kMaxNodes as well.
    if (FOut.FNodes.size() >= kMaxNodes) return std::nullopt;
    N.First = static_cast<uint16_t>(FOut.FChildren.size());
    N.Count = static_cast<uint16_t>(Children.size());
    FOut.FChildren.insert(FOut.FChildren.end(), Children.begin(), Children.end());
    FOut.FNodes.push_back(N);
    return static_cast<uint16_t>(FOut.FNodes.size() - 1);
  }

  // The type goes back with the index because Node has no field for it; later IsNumber has to work
  // it out again from the tree.
  Term Node2(Op O, const std::pair<uint16_t, Type>& A, const std::pair<uint16_t, Type>& B,
             Type Result) {
    const auto Index = Add(Node{O}, {A.first, B.first});
    if (!Index) return std::nullopt;
    return std::pair{*Index, Result};
  }

  // The arguments after a function's "(" up to its ")".
  Term FunctionBody(Function F, int Depth) {
    // Bounds the recursion, so that deeply nested text is refused instead of using up the stack.
    if (Depth > kMaxNesting) return std::nullopt;
    std::vector<std::pair<uint16_t, Type>> Args;
    for (;;) {
      const Term Arg = Sum(Depth);
      if (!Arg) return std::nullopt;
      Args.push_back(*Arg);
      if (Take(u',')) continue;
      if (!Take(u')')) return std::nullopt;
      break;
    }
    // Args can't be empty here, since the loop adds an argument before it can break. They have to
    // share one type: min(10px, 2) is refused.
    const Type T = Args[0].second;
    for (const auto& A : Args)
      if (A.second != T) return std::nullopt;
    // calc() adds no node of its own; its single argument's node stands for it.
    if (F == Function::Calc) return Args.size() == 1 ? Term(Args[0]) : std::nullopt;
    if (F == Function::Clamp && Args.size() != 3) return std::nullopt;
    std::vector<uint16_t> Children;
    for (const auto& A : Args) Children.push_back(A.first);
    const Op O = F == Function::Min ? Op::Min : F == Function::Max ? Op::Max : Op::Clamp;
    const auto Index = Add(Node{O}, Children);
    if (!Index) return std::nullopt;
    return std::pair{*Index, T};
  }

  // product [ ( " + " | " - " ) product ]*: a sign is an operator only with blanks
  // on both sides.
  Term Sum(int Depth) {
    Term Left = Product(Depth);
    while (Left) {
      // Product hands back the blanks it skipped, so they can be checked here. In "10px -5px" the
      // sign has no blank after it, FAt returns to Before, and FunctionBody then refuses the text
      // because it finds neither a comma nor a bracket.
      const std::size_t Before = FAt;
      SkipBlanks();
      if (FAt == Before || FAt + 1 >= FText.size() || (FText[FAt] != u'+' && FText[FAt] != u'-') ||
          !IsBlank(FText[FAt + 1])) {
        FAt = Before;
        return Left;
      }
      const Op O = FText[FAt] == u'+' ? Op::Add : Op::Sub;
      ++FAt;
      const Term Right = Product(Depth);
      if (!Right || Right->second != Left->second) return std::nullopt;
      // Folding into Left groups from the left: 10px - 3px - 2px is (10 - 3) - 2, or 5.
      Left = Node2(O, *Left, *Right, Left->second);
    }
    return Left;
  }

  // Binds tighter than Sum, so 2px + 3px * 2 is 8px. Blanks around * and / are optional.
  Term Product(int Depth) {
    Term Left = Value(Depth);
    while (Left) {
      const std::size_t Before = FAt;
      SkipBlanks();
      if (FAt >= FText.size() || (FText[FAt] != u'*' && FText[FAt] != u'/')) {
        FAt = Before;  // the blanks may stand before a + or -
        return Left;
      }
      const bool Times = FText[FAt] == u'*';
      ++FAt;
      const Term Right = Value(Depth);
      if (!Right) return std::nullopt;
      if (Times) {
        // One side at least is a number.
        if (Left->second == Type::Length && Right->second == Type::Length) return std::nullopt;
        const Type T = Left->second == Type::Length || Right->second == Type::Length ? Type::Length
                                                                                     : Type::Number;
        Left = Node2(Op::Mul, *Left, *Right, T);
      } else {
        // A zero divisor passes here, since it may come from a nested sum; ValueOf and LinearOf
        // catch it.
        if (Right->second != Type::Number) return std::nullopt;
        Left = Node2(Op::Div, *Left, *Right, Left->second);
      }
    }
    return Left;
  }

  Term Value(int Depth) {
    SkipBlanks();
    if (FAt >= FText.size()) return std::nullopt;
    if (FText[FAt] == u'(') {
      ++FAt;
      if (Depth + 1 > kMaxNesting) return std::nullopt;
      const Term Inner = Sum(Depth + 1);
      if (!Inner || !Take(u')')) return std::nullopt;
      return Inner;
    }
    std::size_t Length = 0;
    if (const Function F = FunctionAt(FText.substr(FAt), Length); F != Function::None) {
      FAt += Length;
      return FunctionBody(F, Depth + 1);
    }
    double N = 0;
    const std::size_t Read = platform::ScanNumber(FText.substr(FAt), N);
    if (Read == 0 || !std::isfinite(N)) return std::nullopt;
    FAt += Read;
    std::size_t UnitEnd = FAt;
    // Takes the whole run of letters and %, so "10pxx" fails as an unknown unit instead of leaving
    // an x behind.
    while (UnitEnd < FText.size() && (IsLetter(FText[UnitEnd]) || FText[UnitEnd] == u'%'))
      ++UnitEnd;
    const std::u16string Unit = platform::AsciiLowerCase(FText.substr(FAt, UnitEnd - FAt));
    FAt = UnitEnd;
    const auto U = UnitNamed(Unit);
    if (!U) return std::nullopt;
    if (*U == CalcExpression::Unit::Percent) FOut.FHasPercent = true;
    const auto Index = Add(Node{Op::Leaf, *U, N}, {});
    if (!Index) return std::nullopt;
    return std::pair{*Index, *U == CalcExpression::Unit::Number ? Type::Number : Type::Length};
  }

  static std::optional<CalcExpression::Unit> UnitNamed(std::u16string_view Name) {
    using U = CalcExpression::Unit;
    static constexpr std::pair<std::u16string_view, U> Units[] = {
        {u"", U::Number},   {u"px", U::Px},     {u"%", U::Percent}, {u"em", U::Em}, {u"ex", U::Ex},
        {u"in", U::In},     {u"cm", U::Cm},     {u"mm", U::Mm},     {u"q", U::Q},   {u"pt", U::Pt},
        {u"pc", U::Pc},     {u"rem", U::Rem},   {u"ch", U::Ch},     {u"vw", U::Vw}, {u"vh", U::Vh},
        {u"vmin", U::Vmin}, {u"vmax", U::Vmax},
    };
    for (const auto& [N, Unit] : Units)
      if (N == Name) return Unit;
    return std::nullopt;
  }

  std::u16string_view FText;
  std::size_t FAt = 0;
  CalcExpression& FOut;
};

// Looks at the start only: "calc(" alone passes here though Parse refuses it.
bool CalcExpression::StartsMathFunction(std::u16string_view Text) {
  std::size_t Length = 0;
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  return FunctionAt(Text, Length) != Function::None;
}

std::optional<CalcExpression> CalcExpression::Parse(std::u16string_view Text) {
  CalcExpression E;
  Reader R(Text, E);
  if (!R.ReadAll()) return std::nullopt;
  return E;
}

bool CalcExpression::HasUnresolvedUnits() const {
  // Relies on the order of Unit, where the units from Rem on are those PixelsPer can't give.
  return std::any_of(FNodes.begin(), FNodes.end(),
                     [](const Node& N) { return N.Is == Op::Leaf && N.In >= Unit::Rem; });
}

bool CalcExpression::IsNumber(uint16_t Index) const {
  const Node& N = FNodes[Index];
  switch (N.Is) {
    case Op::Leaf: return N.In == Unit::Number;
    // A product is a number only when both sides are, since one length makes it a length; a
    // quotient has the type of its left side.
    case Op::Mul: return IsNumber(FChildren[N.First]) && IsNumber(FChildren[N.First + 1]);
    default: return IsNumber(FChildren[N.First]);  // the types of the others match
  }
}

std::optional<double> CalcExpression::PixelsPer(Unit U, double Em, double Ex) {
  const double Ppi = ScreenPixelsPerInch();
  switch (U) {
    case Unit::Number:
    case Unit::Px: return 1.0;
    case Unit::Em: return Em;
    case Unit::Ex: return Ex;
    case Unit::In: return Ppi;
    case Unit::Cm: return Ppi / 2.54;
    case Unit::Mm: return Ppi / 25.4;
    // A Q is a quarter of a millimetre, hence 25.4 * 4.
    case Unit::Q: return Ppi / 101.6;
    case Unit::Pt: return Ppi / 72;
    case Unit::Pc: return Ppi / 6;
    default: return std::nullopt;  // a percentage, or a unit the style resolves
  }
}

// Works bottom-up, children first. A long chain of + leans to the left, so the depth follows the
// number of terms rather than kMaxNesting, and kMaxNodes is what bounds it.
std::optional<double> CalcExpression::ValueOf(uint16_t Index, double Base, double Em,
                                              double Ex) const {
  const Node& N = FNodes[Index];
  if (N.Is == Op::Leaf) {
    if (N.In == Unit::Percent) return N.Value * Base / 100;
    const auto Per = PixelsPer(N.In, Em, Ex);
    if (!Per) return std::nullopt;
    return N.Value * *Per;
  }
  std::vector<double> V;
  V.reserve(N.Count);
  for (uint16_t C = 0; C < N.Count; ++C) {
    const auto Child = ValueOf(FChildren[N.First + C], Base, Em, Ex);
    if (!Child) return std::nullopt;
    V.push_back(*Child);
  }
  double R = 0;
  switch (N.Is) {
    case Op::Add: R = V[0] + V[1]; break;
    case Op::Sub: R = V[0] - V[1]; break;
    case Op::Mul: R = V[0] * V[1]; break;
    case Op::Div:
      if (V[1] == 0) return std::nullopt;
      R = V[0] / V[1];
      break;
    case Op::Min: R = *std::min_element(V.begin(), V.end()); break;
    case Op::Max: R = *std::max_element(V.begin(), V.end()); break;
    // The lower bound wins over the upper one, as CSS has it.
    case Op::Clamp: R = std::max(V[0], std::min(V[1], V[2])); break;
    case Op::Leaf: break;
  }
  // Finite operands can still overflow, for example when two huge numbers are multiplied.
  if (!std::isfinite(R)) return std::nullopt;
  return R;
}

std::optional<double> CalcExpression::Evaluate(double Base, double EmPixels,
                                               double ExPixels) const {
  if (FNodes.empty()) return std::nullopt;
  return ValueOf(FRoot, Base, EmPixels, ExPixels);
}

// Gives pixels first and the percentage second: calc(100% - 200px) is {-200, 100}, which stands
// for 100% of any base less 200 pixels.
std::optional<std::pair<double, double>> CalcExpression::LinearOf(uint16_t Index, double Em,
                                                                  double Ex) const {
  const Node& N = FNodes[Index];
  if (N.Is == Op::Leaf) {
    if (N.In == Unit::Percent) return std::pair{0.0, N.Value};
    const auto Per = PixelsPer(N.In, Em, Ex);
    if (!Per) return std::nullopt;
    return std::pair{N.Value * *Per, 0.0};
  }
  std::vector<std::pair<double, double>> V;
  for (uint16_t C = 0; C < N.Count; ++C) {
    const auto Child = LinearOf(FChildren[N.First + C], Em, Ex);
    if (!Child) return std::nullopt;
    V.push_back(*Child);
  }
  switch (N.Is) {
    case Op::Add: return std::pair{V[0].first + V[1].first, V[0].second + V[1].second};
    case Op::Sub: return std::pair{V[0].first - V[1].first, V[0].second - V[1].second};
    case Op::Mul: {
      // One side is a number: its pixels are the factor, its percentage none.
      const bool LeftNumber = IsNumber(FChildren[N.First]);
      // For 2 * (10px + 5%) Factor is {2, 0} and Length {10, 5}, which gives {20, 10}. When both
      // sides are numbers the order makes no difference.
      const auto& Factor = LeftNumber ? V[0] : V[1];
      const auto& Length = LeftNumber ? V[1] : V[0];
      return std::pair{Length.first * Factor.first, Length.second * Factor.first};
    }
    case Op::Div:
      if (V[1].first == 0) return std::nullopt;
      return std::pair{V[0].first / V[1].first, V[0].second / V[1].first};
    default: {
      // min(), max() and clamp() are linear only without percentages.
      for (const auto& A : V)
        if (A.second != 0) return std::nullopt;
      // With no percentage left in the arguments the base has no effect, so 0 will do.
      const auto Value = ValueOf(Index, 0, Em, Ex);
      if (!Value) return std::nullopt;
      return std::pair{*Value, 0.0};
    }
  }
}

std::optional<std::pair<double, double>> CalcExpression::Linear(double EmPixels,
                                                                double ExPixels) const {
  if (FNodes.empty() || FType != Type::Length) return std::nullopt;
  return LinearOf(FRoot, EmPixels, ExPixels);
}

CalcExpression CalcExpression::WithFontUnits(double EmPixels, double ExPixels) const {
  CalcExpression E = *this;
  for (Node& N : E.FNodes) {
    // A plain number has to be skipped: PixelsPer gives 1 for it, so it would be relabelled as
    // pixels and IsNumber would then take a factor for a length.
    if (N.Is != Op::Leaf || N.In == Unit::Number || N.In == Unit::Percent) continue;
    if (const auto Per = PixelsPer(N.In, EmPixels, ExPixels)) {
      // 2em with an em of 16 becomes 32px. Units that PixelsPer can't give stay as they are, so
      // HasUnresolvedUnits still reports them.
      N.Value *= *Per;
      N.In = Unit::Px;
    }
  }
  return E;
}

}  // namespace norlo
