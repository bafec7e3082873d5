#include "html/core/TCharCollection.h"

#include "html/core/TokenCapacity.h"

namespace norlo {

TCharCollection::TCharCollection() {
  FChars.reserve(TokenInitialCapacity);
  FIndices.reserve(TokenInitialCapacity);
}

void TCharCollection::Add(char16_t C, int Index) {
  FChars.push_back(C);
  FIndices.push_back(Index);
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
