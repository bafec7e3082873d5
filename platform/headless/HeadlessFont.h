#pragma once

#include "platform/Font.h"

namespace norlo::platform::headless {

// Synthetic font metrics, simple enough to compute expected geometry by hand. For a
// description with `height` h:
//
//   character height E:  h < 0: E = -h;   h > 0: E = h - h / 5;   h == 0: E = 16
//   cell height      H:   h < 0: H = E + E / 4;   h > 0: H = h;   h == 0: H = 20
//   internalLeading   = H - E           (so h < 0 and h = H give the same font)
//   ascent            = (8 * H + 5) / 10   (H * 0.8, rounded)
//   descent           = H - ascent
//   externalLeading   = 0
//   advance           = max(1, E / 2) whole pixels for every character, except wide (East Asian
//   full
//                       width) characters and all code points above U+FFFF, which get
//                       max(1, E)
//   aveCharWidth      = max(1, E / 2);   maxCharWidth = max(1, E)
//   overhang          = 0; weight, italic, underline and strike-out change no metric
//
// Example: height -16 gives E 16, H 20, internal leading 4, ascent 16, descent 4,
// advance 8 ("Hello" is 40 pixels wide).
//
// Family: an alias resolves through the alias table; a name that is not one of the
// headless faces (see HeadlessFontFactory) gives the default face.
// Character set chosen: default (1) becomes ANSI (0); the faces "Symbol", "Wingdings"
// and "Webdings" give symbol (2); any other set is granted as asked.
class HeadlessFont : public Font {
 public:
  HeadlessFont(const FontDescription& description, std::u16string face);

  const FontDescription& Description() const override { return description_; }
  const FontMetrics& Metrics() const override { return metrics_; }
  std::int32_t Advance64(char32_t codePoint) const override;

  static bool IsWideCharacter(char32_t codePoint);

 private:
  FontDescription description_;
  FontMetrics metrics_;
  int characterHeight_ = 0;
};

}  // namespace norlo::platform::headless
