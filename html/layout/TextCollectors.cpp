/*
 * Collects selected text as a count, into a fixed buffer or into a growing string. TextWidthOf is
 * the measure they share: placeholders count 0, a forced break 2, other units 1. A count taken
 * first therefore gives the size for a buffer filled from the same calls, plus one for the closing
 * zero.
 */
#include "html/layout/TextCollectors.h"

#include <algorithm>
#include <cstdint>

#include "html/layout/Section.h"

namespace norlo {

namespace {

// How many characters C stands for in the text.
int TextWidthOf(char16_t C) {
  if (C == kControlChar || C == kObjectChar) return 0;
  return C == kBreakChar ? 2 : 1;
}

}  // namespace

void SelTextCount::AddText(std::u16string_view Text) {
  for (const char16_t c : Text) Leng += TextWidthOf(c);
}

void SelTextCount::AddTextCR(std::u16string_view Text) {
  AddText(Text);
  AddText(u"\r\n");
}

int SelTextCount::Terminate() {
  return Leng;
}

SelTextBuf::SelTextBuf(char16_t* Buffer, int BufferLeng)
    : FBuffer(Buffer), FBufferLeng(std::max(BufferLeng, 0)) {}

void SelTextBuf::Append(char16_t C) {
  if (!FFull && Leng < FBufferLeng - 1)
    FBuffer[Leng++] = C;
  else
    FFull = true;
}

void SelTextBuf::AddText(std::u16string_view Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const char16_t c = Text[i];
    if (c == kBreakChar) {
      Append(u'\r');
      Append(u'\n');
    } else if (c >= 0xD800 && c < 0xDC00 && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
               Text[i + 1] < 0xE000) {
      // A pair goes in whole or not at all: half a character is no text.
      if (Leng < FBufferLeng - 2) {
        // Both halves fit here, with one place still left for the closing zero.
        Append(c);
        Append(Text[i + 1]);
      } else {
        FFull = true;
      }
      ++i;
    } else if (TextWidthOf(c) == 1) {
      Append(c);
    }
  }
}

int SelTextBuf::Terminate() {
  if (FBufferLeng <= 0) return 0;
  // Append stops at FBufferLeng - 1, so this index is inside the buffer even when it is full.
  FBuffer[Leng] = 0;
  return Leng + 1;
}

void SelTextString::AddText(std::u16string_view Text) {
  for (const char16_t c : Text) {
    if (c == kBreakChar)
      FText += u"\r\n";
    else if (TextWidthOf(c) == 1)
      FText.push_back(c);
  }
  Leng = static_cast<int>(std::min<size_t>(FText.size(), INT32_MAX));
}

ClipBuffer::ClipBuffer(int Leng)
    : SelTextBuf(nullptr, Leng), FOwned(static_cast<size_t>(std::max(Leng, 0)), u'\0') {
  // The base class is built before FOwned exists, so it starts with a null pointer and gets the
  // real one here.
  FBuffer = FOwned.data();
}

}  // namespace norlo
