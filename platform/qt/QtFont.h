#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>
#include <unordered_map>

#include "platform/Font.h"

namespace norlo::platform::qt {

// A font backed by a QFont. Metrics follow the classic cell model: height = ascent +
// descent, and for a character height asked as a negative height the internal leading
// is exactly height - character height (the pixel size of the QFont). Advances are the
// face's linear (design) advances in sixty-fourths of a pixel, unhinted as browsers lay
// text out; a character the face lacks takes Qt's fallback face's advance. Both are
// remembered per code point.
class QtFont : public Font {
 public:
  QtFont(const FontDescription& description, const QString& face);

  const FontDescription& Description() const override { return description_; }
  const FontMetrics& Metrics() const override { return metrics_; }
  std::int32_t Advance64(char32_t codePoint) const override;

  const QFont& QtHandle() const { return font_; }
  // The face as a raw font, for placing glyphs at exact positions (may be invalid).
  const QRawFont& RawFont() const { return raw_; }

  // A QFont for a description (used for fonts not made by this backend).
  static QFont MakeQFont(const FontDescription& description, const QString& face, int pixelSize);

 private:
  FontDescription description_;
  FontMetrics metrics_;
  QFont font_;
  QFontMetrics qtMetrics_;
  QRawFont raw_;
  mutable std::unordered_map<char32_t, std::int32_t> advances_;
};

}  // namespace norlo::platform::qt
