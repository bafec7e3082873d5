/*
 * Paints the button icons with QPainter on transparent pixmaps. Draw looks after the pixmap and
 * the painter, and takes the picture itself as a callback with coordinates fixed for the size
 * asked for. Changing a size therefore means changing the coordinates too, as nothing is scaled.
 */
#include "app/ButtonGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace norlo {

namespace {

QIcon Draw(int size, const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(size, size);
  // A new pixmap has undefined content, so it is filled before anything is painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  // Ends the painting before the icon takes its copy of the pixmap.
  painter.end();
  return QIcon(pixmap);
}

QIcon Arrow(bool pointsLeft) {
  return Draw(16, [pointsLeft](QPainter& p) {
    QPainterPath path;
    // Each pair adds up to 16, the width, so the two arrows mirror each other about x = 8.
    const qreal tip = pointsLeft ? 1.5 : 14.5;
    const qreal base = pointsLeft ? 8.5 : 7.5;
    const qreal tail = pointsLeft ? 14.5 : 1.5;
    path.moveTo(tip, 8);
    path.lineTo(base, 1.5);
    path.lineTo(base, 5);
    path.lineTo(tail, 5);
    path.lineTo(tail, 11);
    path.lineTo(base, 11);
    path.lineTo(base, 14.5);
    path.closeSubpath();
    p.setPen(QPen(QColor(0, 80, 0), 1));
    p.setBrush(QColor(40, 160, 40));
    p.drawPath(path);
  });
}

}  // namespace

QIcon HistoryGlyph() {
  return Draw(16, [](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // With a pen one pixel wide, an edge at 1.5 covers 1 to 2 exactly and stays sharp under
    // antialiasing.
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(QColor(0, 0, 160), 1.5));
    for (const qreal y : {5.0, 8.0, 11.0}) p.drawLine(QPointF(4, y), QPointF(12, y));
  });
}

QIcon BackGlyph() {
  return Arrow(true);
}

QIcon ForwardGlyph() {
  return Arrow(false);
}

QIcon CloseGlyph() {
  return Draw(24, [](QPainter& p) {
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(QRectF(3.5, 2.5, 11, 19));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(12, 12), 1.2, 1.2);
    // Painted last, since its shaft starts at 13.5 and overlaps the door's edge at 14.5.
    QPainterPath arrow;
    arrow.moveTo(22.5, 12);
    arrow.lineTo(17.5, 7.5);
    arrow.lineTo(17.5, 10);
    arrow.lineTo(13.5, 10);
    arrow.lineTo(13.5, 14);
    arrow.lineTo(17.5, 14);
    arrow.lineTo(17.5, 16.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(140, 0, 0), 1));
    p.setBrush(QColor(210, 40, 40));
    p.drawPath(arrow);
  });
}

}  // namespace norlo
