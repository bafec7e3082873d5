/*
 * Paints canvas operations through a QPainter, either one it makes over a picture's pixels or one
 * lent by the caller. Helpers turn colours, rectangles, pens and pictures into Qt's types, and the
 * shape methods set the pen and brush they need just before drawing, since earlier calls leave
 * theirs in place. ClipChanged copies the base class's clip region to the painter. On an empty
 * picture painter_ is null and drawing does nothing. Text passes from DrawTextRun, which handles
 * backgrounds, clipping and lines, to DrawCharacters, which places the glyphs.
 */
#include "platform/qt/QtCanvas.h"

#include <QGlyphRun>
#include <QPolygon>
#include <QRegion>

#include "platform/CodePages.h"
#include "platform/qt/QtFont.h"

namespace norlo::platform::qt {

namespace {

// A translucent colour keeps its opacity, and the painter's default composition
// (source over) blends it with what lies beneath.
QColor ToQColor(Color color) {
  const Color rgb = ResolveColor(color);
  return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb), AlphaOf(color));
}

// Right and bottom are exclusive in Rect, so the size carries over unchanged: left 0 and right 10
// cover pixels 0 to 9.
QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

Qt::PenStyle ToQtPenStyle(PenStyle style) {
  switch (style) {
    case PenStyle::Solid: return Qt::SolidLine;
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::None: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

QPolygon ToQPolygon(const std::vector<Point>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const Point& p : points) polygon << QPoint(p.x, p.y);
  return polygon;
}

// A read-only view of a picture's pixels; RGBX ignores alpha for opaque copies.
QImage ViewOf(const Picture& picture, QImage::Format format) {
  // The image borrows the pixels without copying them, so it must not outlive the picture.
  return QImage(reinterpret_cast<const uchar*>(picture.Pixels().data()), picture.Width(),
                picture.Height(), picture.Width() * 4, format);
}

// The picture with masked pixels made fully transparent and all others opaque.
QImage MaskedCopy(const Picture& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_RGBA8888);
  for (int y = 0; y < picture.Height(); ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
    const std::uint32_t* in = picture.Row(y);
    for (int x = 0; x < picture.Width(); ++x) {
      // On a little-endian machine the top byte of the word is the fourth in memory, which is the
      // alpha of RGBA8888.
      out[x] = picture.IsMasked(x, y) ? 0u : (in[x] | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace

// The painter is made from image_, and painter_ from ownedPainter_, so the members must stay
// declared in that order.
QtCanvas::QtCanvas(Picture& target)
    : BasicCanvas(Rect{0, 0, target.Width(), target.Height()}),
      image_(std::make_unique<QImage>(reinterpret_cast<uchar*>(target.Pixels().data()),
                                      target.Width(), target.Height(), target.Width() * 4,
                                      QImage::Format_RGBA8888)),
      ownedPainter_(target.IsEmpty() ? nullptr : std::make_unique<QPainter>(image_.get())),
      painter_(ownedPainter_.get()) {
  // The clip is applied here because a virtual call made while the base class is being constructed
  // would not reach this override.
  ClipChanged();
}

// The caller's painter is used directly: its clip is replaced, and the pen and brush set while
// drawing stay on it afterwards.
QtCanvas::QtCanvas(QPainter& painter, const Rect& bounds)
    : BasicCanvas(bounds), painter_(&painter) {
  ClipChanged();
}

QtCanvas::~QtCanvas() {
  // Only a painter made here is ended, and that happens while image_ still exists; a lent one
  // stays active for its owner.
  if (ownedPainter_) ownedPainter_->end();
}

void QtCanvas::ClipChanged() {
  // An empty clip needs no special case here, as the drawing methods test Visible() before they
  // reach the painter.
  if (!painter_) return;
  QRegion region;
  for (const Rect& r : ClipRegion().Rects()) region += ToQRect(r);
  painter_->setClipRegion(region);
}

void QtCanvas::ApplyPen() {
  const Pen& pen = CurrentPen();
  QPen qpen(ToQColor(pen.color));
  // A width of 0 becomes 1; Qt would take 0 as a cosmetic pen that ignores scaling.
  qpen.setWidth(std::max(1, pen.width));
  qpen.setStyle(ToQtPenStyle(pen.style));
  // Dashes end square and dots round, as a geometric border pen draws them;
  // solid lines end flat so that joined sides meet without overshoot.
  qpen.setCapStyle(pen.style == PenStyle::Dash  ? Qt::SquareCap
                   : pen.style == PenStyle::Dot ? Qt::RoundCap
                                                : Qt::FlatCap);
  // Mitred joins keep the corners of rectangles and polygons sharp.
  qpen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(qpen);
}

void QtCanvas::ApplyBrush() {
  const Brush& brush = CurrentBrush();
  painter_->setBrush(brush.clear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color)));
}

void QtCanvas::FillRect(const Rect& rect, Color color) {
  if (!painter_ || !Visible() || rect.IsEmpty() || color == kColorNone) return;
  painter_->fillRect(ToQRect(rect), ToQColor(color));
}

// Builds a one-pixel frame inside the rectangle from four fills. For left 0, top 0, right 10,
// bottom 5 these are rows 0 and 4 and columns 0 and 9. FillRect checks the painter, the clip and
// the colour.
void QtCanvas::FrameRect(const Rect& rect, Color color) {
  if (rect.IsEmpty()) return;
  FillRect(Rect{rect.left, rect.top, rect.right, rect.top + 1}, color);
  FillRect(Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  FillRect(Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  FillRect(Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void QtCanvas::Rectangle(const Rect& rect) {
  if (!painter_ || !Visible() || rect.IsEmpty()) return;
  // The fill is separate from the outline so that it covers the full rectangle even when no pen is
  // drawn; the brush is then switched off to keep drawRect from filling again.
  if (!CurrentBrush().clear) painter_->fillRect(ToQRect(rect), ToQColor(CurrentBrush().color));
  if (CurrentPen().style != PenStyle::None) {
    ApplyPen();
    painter_->setBrush(Qt::NoBrush);
    // The outline lies inside the rectangle, as the fill does.
    painter_->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  }
}

void QtCanvas::Ellipse(const Rect& bounds) {
  if (!painter_ || !Visible() || bounds.IsEmpty()) return;
  ApplyPen();
  ApplyBrush();
  painter_->drawEllipse(QRect(bounds.left, bounds.top, bounds.Width() - 1, bounds.Height() - 1));
}

void QtCanvas::Polygon(const std::vector<Point>& points) {
  if (!painter_ || !Visible() || points.size() < 2) return;
  ApplyPen();
  ApplyBrush();
  painter_->drawPolygon(ToQPolygon(points));
}

void QtCanvas::Polyline(const std::vector<Point>& points) {
  // No brush is set, because drawPolyline neither closes nor fills the shape.
  if (!painter_ || !Visible() || points.size() < 2 || CurrentPen().style == PenStyle::None) return;
  ApplyPen();
  painter_->drawPolyline(ToQPolygon(points));
}

// Draws with a fixed black dotted pen, whatever the current pen and brush are.
void QtCanvas::DrawFocusRect(const Rect& rect) {
  if (!painter_ || !Visible() || rect.IsEmpty()) return;
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  pen.setWidth(1);
  painter_->setPen(pen);
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
}

void QtCanvas::DrawTextRun(const TextRun& run) {
  if (!painter_ || !Visible()) return;
  // This comes before the test for empty text, so a run without characters still paints its
  // background.
  if (run.opaqueRect && run.backgroundColor != kColorNone) {
    painter_->fillRect(ToQRect(*run.opaqueRect), ToQColor(run.backgroundColor));
  }
  if (!run.font || run.text.empty()) return;
  // A run wholly outside the clip is not sent at all: a painter clips it
  // away on screen, but a PDF would keep it as invisible text to find.
  // Glyphs may reach past their cells by a little: sideways for italics,
  // up and down for marks the font's cell leaves out.
  const int across = run.cellHeight;
  // A cell height of 16 gives a margin of 16 to each side and 3 above and below.
  const int down = run.cellHeight / 8 + 1;
  const Rect cells{run.origin.x - across, run.origin.y - down, run.origin.x + run.width + across,
                   run.origin.y + run.cellHeight + down};
  if (!ClipRegion().Intersects(cells) || (run.clipRect && !run.clipRect->Intersects(cells))) return;
  // A line at y 95 with cells 20 high has its middle at 105, so with a cut at 100 its characters
  // go on the second sheet only. The background rectangle above has already been painted on
  // either.
  if (runsByMiddle_ && !ClipRegion().Contains(
                           Point{run.origin.x + run.width / 2, run.origin.y + run.cellHeight / 2}))
    return;
  painter_->save();
  // This narrows the painter's clip alone; ClipRegion() is untouched, and restore() below brings
  // the painter back in step with it.
  if (run.clipRect) painter_->setClipRect(ToQRect(*run.clipRect), Qt::IntersectClip);
  if (run.opaqueCells && run.backgroundColor != kColorNone) {
    painter_->fillRect(QRect(run.origin.x, run.origin.y, run.width, run.cellHeight),
                       ToQColor(run.backgroundColor));
  }
  // A font of another class has no Qt handle, so a QFont is rebuilt from its description, family
  // and character height. DrawCharacters then gets no raw font and draws character by character.
  const auto* own = dynamic_cast<const QtFont*>(run.font.get());
  const FontDescription& description = run.font->Description();
  const QFont font =
      own ? own->QtHandle()
          : QtFont::MakeQFont(description, QString::fromStdU16String(run.font->Metrics().family),
                              run.font->Metrics().CharacterHeight());
  painter_->setFont(font);
  painter_->setPen(ToQColor(run.textColor));
  DrawCharacters(run, own ? &own->RawFont() : nullptr);
  // MakeQFont leaves Qt's own underline and strike-out off, so the lines are drawn once here, at
  // least one pixel thick and unbroken over the run's width.
  if (description.underline || description.strikeOut) {
    const QFontMetrics metrics(font);
    const int thickness = std::max(1, metrics.lineWidth());
    if (description.underline) {
      painter_->fillRect(
          QRect(run.origin.x, run.baseline + metrics.underlinePos(), run.width, thickness),
          ToQColor(run.textColor));
    }
    if (description.strikeOut) {
      painter_->fillRect(
          QRect(run.origin.x, run.baseline - metrics.strikeOutPos(), run.width, thickness),
          ToQColor(run.textColor));
    }
  }
  painter_->restore();
}

void QtCanvas::DrawCharacters(const TextRun& run, const QRawFont* raw) {
  const std::u16string& text = run.text;
  // Glyphs the face has go out as one glyph run at the shared offsets; characters it
  // lacks (and surrogate pairs) are drawn one by one so that Qt's font fallback finds
  // them a face.
  QList<quint32> glyphs;
  if (raw && raw->isValid()) glyphs = raw->glyphIndexesForString(QString::fromStdU16String(text));
  // Glyphs can be looked up by text index only when there is one for each UTF-16 unit. A letter
  // and a surrogate pair make three units but two glyphs, so every character of such a run is
  // drawn singly.
  const bool haveGlyphs = glyphs.size() == static_cast<qsizetype>(text.size());
  QList<quint32> runGlyphs;
  QList<QPointF> runPositions;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    char32_t cp = CodePointAt(text, i, &units);
    // A surrogate without its partner is shown as the replacement character.
    if (IsSurrogate(cp)) cp = 0xFFFD;
    // Offsets are indexed by UTF-16 unit, so run.offsets needs an entry at the start of each
    // character.
    const QPointF at(run.origin.x + run.offsets[i], run.baseline);
    if (cp == U' ') {
      // Nothing to draw.
    } else if (haveGlyphs && units == 1 && glyphs[static_cast<qsizetype>(i)] != 0) {
      runGlyphs.push_back(glyphs[static_cast<qsizetype>(i)]);
      runPositions.push_back(at);
    } else {
      const char32_t one[1] = {cp};
      painter_->drawText(at, QString::fromUcs4(one, 1));
    }
    i += units;
  }
  // Collected glyphs exist only when raw was valid, so it can be dereferenced here. Their
  // positions are already absolute, hence the zero origin below.
  if (!runGlyphs.isEmpty()) {
    QGlyphRun glyphRun;
    glyphRun.setRawFont(*raw);
    glyphRun.setGlyphIndexes(runGlyphs);
    glyphRun.setPositions(runPositions);
    painter_->drawGlyphRun(QPointF(0, 0), glyphRun);
  }
}

void QtCanvas::DrawPicture(const Picture& picture, const Rect& source, const Rect& dest,
                           PictureDrawMode mode) {
  if (!painter_ || !Visible() || picture.IsEmpty() || dest.IsEmpty()) return;
  const QRect from = ToQRect(source).intersected(QRect(0, 0, picture.Width(), picture.Height()));
  if (from.isEmpty()) return;
  painter_->save();
  // Scaled pictures keep hard pixel edges instead of blended ones.
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (mode == PictureDrawMode::Masked && picture.HasMask()) {
    painter_->drawImage(ToQRect(dest), MaskedCopy(picture), from);
  } else if (mode == PictureDrawMode::Alpha) {
    painter_->drawImage(ToQRect(dest), ViewOf(picture, QImage::Format_RGBA8888), from);
  } else {
    // Source mode replaces what lies beneath instead of blending. Masked mode also ends up here
    // when the picture has no mask.
    painter_->setCompositionMode(QPainter::CompositionMode_Source);
    painter_->drawImage(ToQRect(dest), ViewOf(picture, QImage::Format_RGBX8888), from);
  }
  painter_->restore();
}

}  // namespace norlo::platform::qt
