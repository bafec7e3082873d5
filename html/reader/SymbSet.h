#pragma once
// Sets of lexer symbols: the stop sets the document readers pass down and the
// fixed symbol groups they dispatch on.

#include <bitset>
#include <initializer_list>

#include "html/core/Symb.h"

namespace norlo {

class SymbSet {
 public:
  SymbSet() = default;
  SymbSet(std::initializer_list<Symb> Symbols) {
    for (Symb S : Symbols) FBits.set(S);
  }

  bool Has(Symb S) const { return FBits.test(S); }
  SymbSet operator+(const SymbSet& Other) const {
    SymbSet Result = *this;
    Result.FBits |= Other.FBits;
    return Result;
  }
  SymbSet operator-(const SymbSet& Other) const {
    SymbSet Result = *this;
    Result.FBits &= ~Other.FBits;
    return Result;
  }

 private:
  std::bitset<SymbCount> FBits;
};

// b, i, em, strong, ... and their end tags: elements that only change the font.
const SymbSet& FontStyleSymbols();
// What may stand inside a line of text.
const SymbSet& InlineSymbols();
// What the content reader hands to the inline reader.
const SymbSet& FlowSymbols();
// ol, ul, dir, menu, dl.
const SymbSet& ListSymbols();

}  // namespace norlo
