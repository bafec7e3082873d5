#pragma once
// A set of property slots, a bit each, walked in slot order.

#include <array>
#include <cstddef>
#include <cstdint>

#include "html/styles/PropIndices.h"

namespace norlo {

class SlotMask {
 public:
  void Add(int Slot) {
    FWords[static_cast<std::size_t>(Slot) / 64] |= std::uint64_t{1} << (Slot % 64);
  }

  // Calls Visit with every slot of the set, lowest first.
  template <typename V>
  void ForEach(V&& Visit) const {
    for (std::size_t W = 0; W < FWords.size(); ++W)
      for (std::uint64_t Bits = FWords[W]; Bits != 0; Bits &= Bits - 1)
        Visit(static_cast<int>(W * 64 + static_cast<std::size_t>(__builtin_ctzll(Bits))));
  }

 private:
  std::array<std::uint64_t, (PropCount + 63) / 64> FWords{};
};

}  // namespace norlo
