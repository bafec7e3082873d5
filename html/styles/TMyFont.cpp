/*
 * Turns the font properties into a platform font and keeps it until they change. Handle compares
 * the kept font with the properties at each call, so drawing and measuring both get a current one.
 */
#include "html/styles/TMyFont.h"

#include "platform/Canvas.h"
#include "platform/Platform.h"

namespace norlo {

platform::FontDescription TMyFont::Description() const {
  platform::FontDescription D;
  D.family = Name;
  D.height = Height;
  // The fractional height counts only beside a negative Height; otherwise 0 is passed and Height
  // decides alone.
  D.exactHeight64 = Height < 0 ? Height64 : 0;
  D.weight = Style.Bold ? platform::kFontWeightBold : platform::kFontWeightNormal;
  D.italic = Style.Italic;
  D.underline = Style.Underline;
  D.strikeOut = Style.StrikeOut;
  D.charset = Charset;
  return D;
}

// Field by field, so that the common case (the font is still current) builds no
// description and copies no face name.
bool TMyFont::Describes(const platform::FontDescription& D) const {
  return D.family == Name && D.height == Height && D.exactHeight64 == (Height < 0 ? Height64 : 0) &&
         D.weight == (Style.Bold ? platform::kFontWeightBold : platform::kFontWeightNormal) &&
         D.italic == Style.Italic && D.underline == Style.Underline &&
         D.strikeOut == Style.StrikeOut && D.charset == Charset;
}

const platform::FontPtr& TMyFont::Handle() const {
  // Also catches a property changed without a call of Changed. The returned reference is to the
  // member, so a later call may replace the font behind it.
  if (!FHandle || !Describes(FHandle->Description()))
    FHandle = platform::Current().Fonts().CreateFont(Description());
  return FHandle;
}

void TMyFont::Measure() {
  // Dropped first, so the metrics come from a newly requested font.
  Changed();
  const platform::FontMetrics& M = Handle()->Metrics();
  tmHeight = M.height;
  tmDescent = M.descent;
  tmExternalLeading = M.externalLeading;
  tmAveCharWidth = M.aveCharWidth;
  tmMaxCharWidth = M.maxCharWidth;
  tmCharset = M.charset;
}

void TMyFont::AssignToCanvas(platform::Canvas& Canvas) const {
  Canvas.SetFont(Handle());
  Canvas.SetTextCharacterExtra(CharExtra);
}

}  // namespace norlo
