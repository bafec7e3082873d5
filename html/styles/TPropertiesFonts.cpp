/*
 * Builds the font of a style on demand and keeps the character set and code page that feed it.
 * GetFont looks first at TheFont, then at the memo shared through the property stack, and only
 * then makes and measures a new font, storing it in both. EmSize and ExSize are set along the way,
 * so length conversions that use them depend on GetFont having run. Changing the character set
 * drops TheFont, so the next GetFont call builds or finds another.
 */
#include <algorithm>

#include "html/styles/FontChoice.h"
#include "html/styles/Lengths.h"
#include "html/styles/TMyFont.h"
#include "html/styles/TPropStack.h"
#include "html/styles/TProperties.h"
#include "platform/CodePages.h"
#include "platform/Platform.h"

namespace norlo {

namespace {

// The character set the platform chooses for a font of that set.
uint8_t MeasuredCharset(uint8_t CS) {
  // The set is learned by creating a font and reading its metrics; with no platform running,
  // default counts as ANSI.
  if (auto* Backend = platform::TryCurrent()) {
    platform::FontDescription D;
    D.charset = CS;
    return Backend->Fonts().CreateFont(D)->Metrics().charset;
  }
  return CS == platform::charset::kDefault ? platform::charset::kAnsi : CS;
}

}  // namespace

const SharedFont& TProperties::GetFont() {
  if (!TheFont && PropStack) {
    if (const ElementFontMemo::Made* Made = PropStack->Fonts.Find(*this)) {
      TheFont = Made->Font;
      // The sizes must come with the memoised font, since the measuring below is skipped.
      EmSize = Made->EmSize;
      ExSize = EmSize / 2;
    }
  }
  if (!TheFont) {
    ThtFontInfo Info;
    FillFontInfo(*this, Info);
    auto F = std::make_shared<TMyFont>();
    F->Name = Info.iName;
    if (PropStack && PropStack->FractionalFontSizes) {
      // Standards-mode pages keep their sizes in fractions of a pixel, as browsers do:
      // 87.5 % of 13 px is 11.375 px.
      F->Height64 = FontHeight64ForPoints(Info.iSize);
      F->Height = -std::max(1, static_cast<int>(platform::RoundSubpixels(F->Height64)));
    } else {
      F->Height = FontHeightForPoints(Info.iSize);
    }
    F->Style = Info.iStyle;
    F->bgColor = Info.ibgColor;
    F->Color = Info.iColor;

    // A symbol face keeps its own character set whatever the document's.
    F->Charset = platform::charset::kDefault;
    // The first measurement, with the default set, only reveals whether the face is a symbol face;
    // the second applies the set finally chosen.
    F->Measure();
    if (F->tmCharset != platform::charset::kSymbol)
      F->Charset = Info.iCharSet;
    else
      F->Charset = platform::charset::kSymbol;
    if (F->Charset != platform::charset::kDefault) F->Measure();

    const platform::FontMetrics& M = F->Handle()->Metrics();
    // A cell height of 16 with internal leading 3 gives EmSize 13 and ExSize 6.
    EmSize = M.height - M.internalLeading;
    ExSize = EmSize / 2;

    const PropValue& Spacing = (*this)[PropIndices::LetterSpacing];
    if (Spacing.IsInt())
      F->CharExtra = Spacing.Int();
    else if (Spacing.IsString() && Spacing.Str() != u"normal")
      F->CharExtra = ConvertLength(Spacing.Str(), false, EmSize, EmSize, ExSize, 0);
    else
      F->CharExtra = 0;
    TheFont = std::move(F);
    if (PropStack) PropStack->Fonts.Remember(*this, TheFont, EmSize);
  }
  return TheFont;
}

void TProperties::GetFontInfo(TFontInfoArray& AFI) const {
  if (FIArray) AFI.Assign(*FIArray);
}

void TProperties::AssignCharSet(uint8_t CS) {
  if (CS == 31) {  // ISO 8859-2 as the lexer marks it
    CharSet = platform::charset::kEastEurope;
    CodePage = 28592;
  } else {
    const uint8_t Measured = MeasuredCharset(CS);
    // A default request stays default in CharSet, while CodePage follows the measured set.
    CharSet = CS == platform::charset::kDefault ? CS : Measured;
    if (const auto Page = CodePageOfCharset(Measured)) CodePage = *Page;
  }
  if (FIArray)
    for (auto& Info : OwnFIArray().Ar) Info.iCharSet = CharSet;
  TheFont.reset();
}

void TProperties::AssignUTF8() {
  CodePage = platform::kCodePageUtf8;
  CharSet = platform::charset::kAnsi;
  TheFont.reset();
}

}  // namespace norlo
