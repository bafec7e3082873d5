#pragma once
// Box values of one element, slots BackgroundColor through LeftPos: as
// written (TVMarginArray) and converted to pixels, colours and border style
// numbers (TMarginArray).

#include <array>
#include <cstdint>

#include "html/styles/PropIndices.h"
#include "html/styles/PropValue.h"

namespace norlo {

inline constexpr PropIndices FirstBoxValue = PropIndices::BackgroundColor;
inline constexpr PropIndices LastBoxValue = PropIndices::LeftPos;
inline constexpr int BoxValueCount = Idx(LastBoxValue) - Idx(FirstBoxValue) + 1;  // 28

constexpr bool IsBoxValue(PropIndices P) {
  return Idx(P) >= Idx(FirstBoxValue) && Idx(P) <= Idx(LastBoxValue);
}

template <typename T>
struct BoxValueArray {
  std::array<T, BoxValueCount> Values{};

  T& operator[](PropIndices P) { return Values[static_cast<size_t>(Idx(P) - Idx(FirstBoxValue))]; }
  const T& operator[](PropIndices P) const {
    return Values[static_cast<size_t>(Idx(P) - Idx(FirstBoxValue))];
  }
};

using TVMarginArray = BoxValueArray<PropValue>;
using TMarginArray = BoxValueArray<int32_t>;

}  // namespace norlo
