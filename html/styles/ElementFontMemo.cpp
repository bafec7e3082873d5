/*
 * Remembers a few fonts under the style values that decide them, so that an element with equal
 * values can reuse the font and its em size. A caller asks Find first, and on nullptr makes the
 * font and hands it to Remember, which does not itself look for an equal entry. The pointer from
 * Find leads into the array, so it must not be used after a later Remember or Clear.
 */
#include "html/styles/ElementFontMemo.h"

#include "html/styles/TProperties.h"

namespace norlo {

namespace {

using P = PropIndices;

// Every slot the font of an element is made from (see FillFontInfo and
// TProperties::GetFont).
constexpr std::array<P, 8> kFontSlots = {P::Color,          P::FontWeight, P::FontStyle,
                                         P::TextDecoration, P::FontSize,   P::LetterSpacing,
                                         P::FontFamily,     P::Visibility};

}  // namespace

ElementFontMemo::Inputs ElementFontMemo::InputsOf(const TProperties& Element) {
  Inputs In;
  for (std::size_t I = 0; I < kFontSlots.size(); ++I) In.Slots[I] = Element[kFontSlots[I]];
  In.DefFontname = Element.DefFontname;
  In.FontBG = Element.FontBG;
  In.CharSet = Element.CharSet;
  return In;
}

bool ElementFontMemo::Decides(const Inputs& Kept, const TProperties& Element) {
  // The two plain numbers are compared first, as they are cheaper than slots and strings.
  if (Kept.FontBG != Element.FontBG || Kept.CharSet != Element.CharSet) return false;
  for (std::size_t I = 0; I < kFontSlots.size(); ++I)
    if (!(Kept.Slots[I] == Element[kFontSlots[I]])) return false;
  return Kept.DefFontname == Element.DefFontname;
}

const ElementFontMemo::Made* ElementFontMemo::Find(const TProperties& Element) const {
  for (std::size_t I = 0; I < FCount; ++I)
    if (Decides(FEntries[I].Key, Element)) return &FEntries[I].Value;
  return nullptr;
}

void ElementFontMemo::Remember(const TProperties& Element, const SharedFont& Font, int EmSize) {
  std::size_t Slot = FCount;
  if (FCount < kKept) {
    ++FCount;
  } else {
    // Once full, the oldest entry goes first: the ninth font replaces entry 0, the tenth entry 1.
    Slot = FNext;
    FNext = (FNext + 1) % kKept;
  }
  FEntries[Slot].Key = InputsOf(Element);
  FEntries[Slot].Value.Font = Font;
  FEntries[Slot].Value.EmSize = EmSize;
}

void ElementFontMemo::Clear() {
  // Overwriting the used entries releases their shared fonts now, not when a slot is next filled.
  for (std::size_t I = 0; I < FCount; ++I) FEntries[I] = Entry{};
  FCount = 0;
  FNext = 0;
}

}  // namespace norlo
