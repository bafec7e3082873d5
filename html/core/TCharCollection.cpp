#include "html/core/TCharCollection.h"

#include "html/core/TokenCapacity.h"

namespace norlo {

TCharCollection::TCharCollection() {
  FChars.reserve(TokenInitialCapacity);
  FIndices.reserve(TokenInitialCapacity);
}

void TCharCollection::Clear() {
  FChars.clear();
  FIndices.clear();
}

void TCharCollection::Concat(const TCharCollection& Other) {
  FChars.append(Other.FChars);
  FIndices.insert(FIndices.end(), Other.FIndices.begin(), Other.FIndices.end());
}

}  // namespace norlo
