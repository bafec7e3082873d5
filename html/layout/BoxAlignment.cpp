#include "html/layout/BoxAlignment.h"

#include <cmath>
#include <string>

namespace norlo {

namespace {

// The value lower-cased, without a leading "safe" or "unsafe", blanks around
// it dropped and runs of blanks inside made one space; empty when it is too
// long to be a keyword.
std::u16string Keyword(std::u16string_view Value) {
  if (Value.size() > 80) return {};
  std::u16string Out;
  bool Blank = false;
  for (char16_t C : Value) {
    if (C <= u' ') {
      Blank = true;
      continue;
    }
    if (Blank && !Out.empty()) Out += u' ';
    Blank = false;
    Out += C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C + 32) : C;
  }
  for (std::u16string_view Prefix :
       {std::u16string_view(u"unsafe "), std::u16string_view(u"safe ")})
    if (std::u16string_view(Out).starts_with(Prefix)) Out.erase(0, Prefix.size());
  return Out;
}

template <typename T>
struct KeywordEntry {
  std::u16string_view Name;
  T Value;
};

template <typename T, std::size_t N>
std::optional<T> LookUp(std::u16string_view Value, const KeywordEntry<T> (&Table)[N]) {
  const std::u16string K = Keyword(Value);
  for (const KeywordEntry<T>& E : Table)
    if (K == E.Name) return E.Value;
  return std::nullopt;
}

}  // namespace

std::optional<ContentAlign> ParseContentAlign(std::u16string_view Value) {
  static constexpr KeywordEntry<ContentAlign> Table[] = {
      {u"normal", ContentAlign::Normal},
      {u"start", ContentAlign::WritingStart},
      {u"end", ContentAlign::WritingEnd},
      {u"left", ContentAlign::WritingStart},
      {u"right", ContentAlign::WritingEnd},
      {u"flex-start", ContentAlign::FlexStart},
      {u"flex-end", ContentAlign::FlexEnd},
      {u"center", ContentAlign::Center},
      {u"space-between", ContentAlign::SpaceBetween},
      {u"space-around", ContentAlign::SpaceAround},
      {u"space-evenly", ContentAlign::SpaceEvenly},
      {u"stretch", ContentAlign::Stretch},
      {u"baseline", ContentAlign::FlexStart},
      {u"first baseline", ContentAlign::FlexStart},
      {u"last baseline", ContentAlign::FlexEnd},
  };
  return LookUp(Value, Table);
}

std::optional<SelfAlign> ParseSelfAlign(std::u16string_view Value) {
  static constexpr KeywordEntry<SelfAlign> Table[] = {
      {u"auto", SelfAlign::Auto},
      {u"normal", SelfAlign::Normal},
      {u"stretch", SelfAlign::Stretch},
      {u"start", SelfAlign::WritingStart},
      {u"self-start", SelfAlign::WritingStart},
      {u"left", SelfAlign::WritingStart},
      {u"end", SelfAlign::WritingEnd},
      {u"self-end", SelfAlign::WritingEnd},
      {u"right", SelfAlign::WritingEnd},
      {u"flex-start", SelfAlign::FlexStart},
      {u"flex-end", SelfAlign::FlexEnd},
      {u"center", SelfAlign::Center},
      {u"baseline", SelfAlign::Baseline},
      {u"first baseline", SelfAlign::Baseline},
      {u"last baseline", SelfAlign::LastBaseline},
  };
  return LookUp(Value, Table);
}

SpaceDistribution DistributeSpace(ContentAlign Align, double Free, std::size_t Count) {
  if (!std::isfinite(Free)) Free = 0;
  const double N = static_cast<double>(Count);
  switch (Align) {
    case ContentAlign::End:
    case ContentAlign::FlexEnd:
    case ContentAlign::WritingEnd: return {Free, 0};
    case ContentAlign::Center: return {Free / 2, 0};
    case ContentAlign::SpaceBetween:
      if (Free <= 0 || Count < 2) return {0, 0};
      return {0, Free / (N - 1)};
    case ContentAlign::SpaceAround:
      if (Free <= 0 || Count == 0) return {Free / 2, 0};
      return {Free / N / 2, Free / N};
    case ContentAlign::SpaceEvenly:
      if (Free <= 0 || Count == 0) return {Free / 2, 0};
      return {Free / (N + 1), Free / (N + 1)};
    default: return {0, 0};
  }
}

double SelfOffset(SelfAlign Align, double Free) {
  if (!std::isfinite(Free)) return 0;
  switch (Align) {
    case SelfAlign::End:
    case SelfAlign::FlexEnd:
    case SelfAlign::WritingEnd: return Free;
    case SelfAlign::Center: return Free / 2;
    default: return 0;
  }
}

}  // namespace norlo
