/*
 * Makes Qt fonts from font descriptions and measures them for layout. The constructor settles a
 * pixel size, builds the QFont and its raw face, and fills the metrics from them. Advance64 then
 * measures single characters on demand and caches the results, falling back to Qt's substitute
 * faces where the face has no glyph.
 */
#include "platform/qt/QtFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <algorithm>
#include <cmath>

#include "platform/AsciiCase.h"

namespace norlo::platform::qt {

namespace {

constexpr int kDefaultCharacterHeight = 16;
constexpr int kMaxPixelSize = 4096;  // beyond any screen font; keeps Qt's caches sane

QFontDatabase::WritingSystem WritingSystemOf(std::uint8_t set) {
  switch (set) {
    case charset::kShiftJis: return QFontDatabase::Japanese;
    case charset::kHangeul:
    case charset::kJohab: return QFontDatabase::Korean;
    case charset::kGb2312: return QFontDatabase::SimplifiedChinese;
    case charset::kBig5: return QFontDatabase::TraditionalChinese;
    case charset::kGreek: return QFontDatabase::Greek;
    case charset::kVietnamese: return QFontDatabase::Vietnamese;
    case charset::kHebrew: return QFontDatabase::Hebrew;
    case charset::kArabic: return QFontDatabase::Arabic;
    case charset::kRussian: return QFontDatabase::Cyrillic;
    case charset::kThai: return QFontDatabase::Thai;
    default: return QFontDatabase::Latin;
  }
}

bool IsSymbolFace(const QString& face) {
  const std::u16string name = face.toStdU16String();
  return AsciiEqualsIgnoreCase(name, u"Symbol") || AsciiEqualsIgnoreCase(name, u"Wingdings") ||
         AsciiEqualsIgnoreCase(name, u"Webdings");
}

// The character set the face can give: the one asked for when the face supports its
// writing system, else ANSI; default becomes ANSI, symbol faces give symbol.
std::uint8_t ChooseCharset(const QString& face, std::uint8_t asked) {
  if (IsSymbolFace(face)) return charset::kSymbol;
  if (asked == charset::kDefault || asked == charset::kAnsi || asked == charset::kSymbol) {
    return charset::kAnsi;
  }
  const auto systems = QFontDatabase::writingSystems(face);
  return systems.contains(WritingSystemOf(asked)) ? asked : charset::kAnsi;
}

// The pixel size (character height) whose cell is `cellHeight` pixels tall.
int PixelSizeForCell(const FontDescription& description, const QString& face, int cellHeight) {
  const QFont probe = QtFont::MakeQFont(description, face, 100);
  const QRawFont raw = QRawFont::fromFont(probe);
  const double cell100 = raw.isValid() ? raw.ascent() + raw.descent() : 115.0;
  return std::max(1, static_cast<int>(std::lround(cellHeight * 100.0 / std::max(1.0, cell100))));
}

}  // namespace

QFont QtFont::MakeQFont(const FontDescription& description, const QString& face, int pixelSize) {
  QFont font(face);
  font.setPixelSize(std::clamp(pixelSize, 1, kMaxPixelSize));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, 100, 900)));
  font.setItalic(description.italic);
  // Lines are drawn by the canvas across the whole run, not glyph by glyph.
  font.setUnderline(false);
  font.setStrikeOut(false);
  // Without kerning a character's advance does not depend on its neighbours, which lets Advance64
  // measure characters singly.
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// A negative height is the character height itself, so -20 gives 20 pixels; a positive one is the
// cell height and is converted; zero takes the default. The metrics and raw font are built from
// font_, which must therefore be declared before them.
QtFont::QtFont(const FontDescription& description, const QString& face)
    : description_(description),
      font_(MakeQFont(
          description, face,
          description.height < 0 ? std::min(-description.height, kMaxPixelSize)
          : description.height > 0
              ? PixelSizeForCell(description, face, std::min(description.height, kMaxPixelSize))
              : kDefaultCharacterHeight)),
      qtMetrics_(font_),
      raw_(QRawFont::fromFont(font_)) {
  // The exact height counts kSubpixels to the pixel and may give a fractional size. Only the raw
  // font takes it; font_ keeps its whole number of pixels.
  if (description.height < 0 && description.exactHeight64 > 0 && raw_.isValid())
    raw_.setPixelSize(std::min(description.exactHeight64, kMaxPixelSize * kSubpixels) /
                      double{kSubpixels});
  const int em = font_.pixelSize();
  metrics_.ascent = qtMetrics_.ascent();
  metrics_.descent = qtMetrics_.descent();
  // The cell is never shorter than the character height the caller asked for.
  if (metrics_.ascent + metrics_.descent < em) metrics_.descent = em - metrics_.ascent;
  metrics_.height = metrics_.ascent + metrics_.descent;
  metrics_.internalLeading = metrics_.height - em;
  metrics_.externalLeading = std::max(0, qtMetrics_.leading());
  metrics_.aveCharWidth = std::max(1, qtMetrics_.averageCharWidth());
  metrics_.maxCharWidth = std::max(metrics_.aveCharWidth, qtMetrics_.maxWidth());
  metrics_.overhang = 0;
  metrics_.weight = description.weight;
  const QString actual = QFontInfo(font_).family();
  // The family records the face Qt actually chose, which may differ from the one asked for.
  metrics_.family = (actual.isEmpty() ? face : actual).toStdU16String();
  metrics_.charset = ChooseCharset(face, description.charset);
}

std::int32_t QtFont::Advance64(char32_t codePoint) const {
  const auto cached = advances_.find(codePoint);
  if (cached != advances_.end()) return cached->second;
  const char32_t units[1] = {codePoint};
  const QString text = QString::fromUcs4(units, 1);
  // A negative value marks the advance as not yet found.
  double advance = -1;
  if (raw_.isValid() && codePoint <= 0xFFFF) {
    const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
    if (glyphs.size() == 1 && glyphs[0] != 0) {
      // Design metrics give advances free of hinting, so they scale evenly with the size.
      const QList<QPointF> advances =
          raw_.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
      if (advances.size() == 1) advance = advances[0].x();
    }
  }
  // Characters the face lacks are drawn in Qt's fallback face: measure them there.
  if (!(advance >= 0)) advance = QFontMetricsF(font_).horizontalAdvance(text);
  // Rounds to whole subpixels and bounds the value before it is narrowed to 32 bits.
  const std::int32_t advance64 = static_cast<std::int32_t>(
      std::clamp(std::lround(advance * kSubpixels), 0L, long{kMaxPixelSize} * 4 * kSubpixels));
  advances_.emplace(codePoint, advance64);
  return advance64;
}

}  // namespace norlo::platform::qt
