/*
 * Packs specificities with saturating counts and tests positions, counted from 1, against An+B
 * patterns.
 */
#include "html/styles/Selector.h"

#include <algorithm>

namespace norlo {

Specificity Specificity::Of(unsigned Ids, unsigned Classes, unsigned Types) {
  const auto Cap = [](unsigned N) { return std::min(N, 1023u); };
  return {Cap(Ids) << 20 | Cap(Classes) << 10 | Cap(Types)};
}

Specificity Specificity::operator+(Specificity Other) const {
  return Of((Packed >> 20) + (Other.Packed >> 20),
            ((Packed >> 10) & 1023) + ((Other.Packed >> 10) & 1023),
            (Packed & 1023) + (Other.Packed & 1023));
}

bool NthPattern::Matches(long long Position) const {
  if (Position < 1) return false;
  const long long Offset = Position - B;
  // A zero A would divide by zero below. With A -1 and B 3, position 2 gives n = 1 and matches,
  // while position 4 gives n = -1 and does not.
  if (A == 0) return Offset == 0;
  // Position = A*n + B for some n >= 0.
  return Offset % A == 0 && Offset / A >= 0;
}

}  // namespace norlo
