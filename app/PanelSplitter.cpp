#include "app/PanelSplitter.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace norlo {

PanelSplitter::PanelSplitter(QWidget* panel, int barWidth, QWidget* parent)
    : QWidget(parent), FPanel(panel) {
  setFixedWidth(barWidth);
  setCursor(Qt::SplitHCursor);
}

void PanelSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A raised, bevelled bar in the highlight colour.
  qDrawShadePanel(&painter, rect(), palette(), false, 1, &palette().brush(QPalette::Highlight));
}

void PanelSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  FDragging = true;
  FDragStartX = static_cast<int>(event->globalPosition().x());
  FDragStartWidth = FPanel->width();
}

void PanelSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragging) return;
  const int delta = static_cast<int>(event->globalPosition().x()) - FDragStartX;
  // Leave the panel at least a pixel and the row beyond the bar at least one.
  const int room = parentWidget() ? parentWidget()->width() - width() - 1 : FDragStartWidth + delta;
  const int newWidth = std::clamp(FDragStartWidth + delta, 1, std::max(1, room));
  FPanel->setFixedWidth(newWidth);
  if (FOnMoved) FOnMoved(newWidth);
}

void PanelSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) FDragging = false;
}

}  // namespace norlo
