#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "html/core/TCharCollection.h"

namespace norlo {

// The text of one text symbol: 16-bit characters, each carrying the source
// index of the character (or of the "&" of the reference) it was read from.
// Positions are 1-based in Remove and Replace, as the builder counts them.
class TokenObj {
 public:
  TokenObj();

  void AddUnicodeChar(char16_t Ch, int Index);
  // Characters read one after the other from FirstIndex on.
  void AddRun(std::u16string_view Text, int FirstIndex);
  // The code page travels with the call for the builder's sake; the
  // characters are already 16-bit and are not converted.
  void AddString(const TCharCollection& Collection, int CodePage = 0);
  void Concat(const TokenObj& Other);
  void Clear();
  // Deletes / overwrites the N-th character (from 1); out of range does nothing.
  void Remove(int N);
  // Keeps the first N characters, one fewer when the N-th opens a surrogate pair.
  void Truncate(int N);
  void Replace(int N, char16_t Ch);

  const std::u16string& S() const { return FC; }
  int Leng() const { return static_cast<int>(FC.size()); }
  // The characters and their source indexes, as parallel arrays.
  const std::u16string& C() const { return FC; }
  const std::vector<int>& I() const { return FI; }

 private:
  std::u16string FC;
  std::vector<int> FI;
};

}  // namespace norlo
