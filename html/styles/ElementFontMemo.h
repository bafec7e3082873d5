#pragma once
// The fonts made lately for elements of one parse, by what decides them.
//
// Every cell, code span and link of a long table asks for its font, and
// nearly all of them ask for one of the same few: making and measuring each
// anew was the largest part of starting a section. An element whose
// font-deciding slots equal those of a remembered one takes that font and its
// em size instead. Only a few are kept, so a page of many fonts pays a few
// comparisons per element and nothing more.

#include <array>
#include <cstddef>
#include <string>

#include "html/styles/PropValue.h"
#include "html/styles/TMyFont.h"
#include "platform/Color.h"

namespace norlo {

class TProperties;

class ElementFontMemo {
 public:
  struct Made {
    SharedFont Font;
    int EmSize = 0;
  };

  // The font made for an element that decides its font as Element does,
  // or nullptr.
  const Made* Find(const TProperties& Element) const;
  void Remember(const TProperties& Element, const SharedFont& Font, int EmSize);
  void Clear();

 private:
  struct Inputs {
    std::array<PropValue, 8> Slots;
    std::u16string DefFontname;
    platform::Color FontBG = 0;
    uint8_t CharSet = 0;
  };
  static Inputs InputsOf(const TProperties& Element);
  static bool Decides(const Inputs& Kept, const TProperties& Element);

  struct Entry {
    Inputs Key;
    Made Value;
  };
  static constexpr std::size_t kKept = 8;
  std::array<Entry, kKept> FEntries;
  std::size_t FCount = 0;
  std::size_t FNext = 0;  // the entry the next new font replaces once all are used
};

}  // namespace norlo
