#include "html/core/TokenObj.h"

#include <numeric>

#include "html/core/TokenCapacity.h"

namespace norlo {

TokenObj::TokenObj() {
  FC.reserve(TokenInitialCapacity);
  FI.reserve(TokenInitialCapacity);
}

void TokenObj::AddUnicodeChar(char16_t Ch, int Index) {
  FC.push_back(Ch);
  FI.push_back(Index);
}

void TokenObj::AddRun(std::u16string_view Text, int FirstIndex) {
  FC.append(Text);
  const std::size_t Start = FI.size();
  FI.resize(Start + Text.size());
  std::iota(FI.begin() + static_cast<std::ptrdiff_t>(Start), FI.end(), FirstIndex);
}

void TokenObj::AddString(const TCharCollection& Collection, int /*CodePage*/) {
  FC.append(Collection.AsString());
  // The collection's own indexes are copied, so gaps between source positions survive.
  FI.insert(FI.end(), Collection.Indices().begin(), Collection.Indices().end());
}

void TokenObj::Concat(const TokenObj& Other) {
  FC.append(Other.FC);
  FI.insert(FI.end(), Other.FI.begin(), Other.FI.end());
}

void TokenObj::Clear() {
  FC.clear();
  FI.clear();
}

void TokenObj::Remove(int N) {
  // N counts from 1, so position N is stored at N - 1; both edges are checked before the
  // subtraction.
  if (N < 1 || N > Leng()) return;
  FC.erase(static_cast<std::size_t>(N - 1), 1);
  FI.erase(FI.begin() + (N - 1));
}

void TokenObj::Truncate(int N) {
  if (N < 0 || N >= Leng()) return;
  if (N > 0 && FC[static_cast<std::size_t>(N - 1)] >= 0xD800 &&
      FC[static_cast<std::size_t>(N - 1)] <= 0xDBFF)
    --N;
  FC.resize(static_cast<std::size_t>(N));
  FI.resize(static_cast<std::size_t>(N));
}

void TokenObj::Replace(int N, char16_t Ch) {
  if (N < 1 || N > Leng()) return;
  // The source index stays that of the character replaced.
  FC[static_cast<std::size_t>(N - 1)] = Ch;
}

}  // namespace norlo
