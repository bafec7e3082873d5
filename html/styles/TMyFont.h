#pragma once
// A screen font as text sections use it: the description it was made from,
// the created platform font, and the metrics layout needs at hand.

#include <cstdint>
#include <memory>
#include <string>

#include "html/styles/LengthMarkers.h"
#include "html/styles/ThtFontInfo.h"
#include "platform/Color.h"
#include "platform/Font.h"

namespace norlo {

namespace platform {
class Canvas;
}

class TMyFont {
 public:
  // The platform font properties.
  std::u16string Name;
  int Height = 0;  // pixels; negative asks for that character height
  // The character height in sixty-fourths of a pixel when it is kept in fractions
  // (0: -Height exactly).
  int Height64 = 0;
  TFontStyles Style;
  platform::Color Color = 0;
  uint8_t Charset = platform::charset::kDefault;

  // Measured and added values.
  platform::Color bgColor = NoColor;
  int tmHeight = 0;
  int tmDescent = 0;
  int tmExternalLeading = 0;
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
  int tmCharset = 0;
  int CharExtra = 0;  // extra pixels after every character

  // The character height in pixels, unrounded.
  double ExactHeight() const {
    return Height64 > 0 ? Height64 / double{platform::kSubpixels} : -Height;
  }

  // Copies the eight integers and the font properties (and shares the
  // created platform font).
  void Assign(const TMyFont& Source) { *this = Source; }

  // The canvas takes the font and the inter-character spacing CharExtra.
  void AssignToCanvas(platform::Canvas& Canvas) const;

  platform::FontDescription Description() const;
  // The created platform font (made on first use from the description).
  const platform::FontPtr& Handle() const;
  // Makes the platform font for the description and copies its metrics
  // into the tm values.
  void Measure();
  // Drops the created font after a property changed.
  void Changed() { FHandle.reset(); }

 private:
  // Whether D is this font's description (Description() == D, without making one).
  bool Describes(const platform::FontDescription& D) const;

  mutable platform::FontPtr FHandle;
};

// A measured font, shared by the element that made it, the elements that
// decide their font alike and the text runs set in it. Never changed once
// shared: a run that needs another font makes its own.
using SharedFont = std::shared_ptr<const TMyFont>;

}  // namespace norlo
