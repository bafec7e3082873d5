/*
 * Builds up a run of characters and their source indexes in two parallel containers. Both are
 * grown or emptied together, so entry N of one describes entry N of the other.
 */
#include "html/core/TCharCollection.h"

#include <numeric>

#include "html/core/TokenCapacity.h"

namespace norlo {

TCharCollection::TCharCollection() {
  FChars.reserve(TokenInitialCapacity);
  FIndices.reserve(TokenInitialCapacity);
}

void TCharCollection::AddRun(std::u16string_view Text, int FirstIndex) {
  FChars.append(Text);
  const std::size_t Start = FIndices.size();
  FIndices.resize(Start + Text.size());
  // Numbers the new slots upwards: three characters from index 40 get 40, 41 and 42.
  std::iota(FIndices.begin() + static_cast<std::ptrdiff_t>(Start), FIndices.end(), FirstIndex);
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
