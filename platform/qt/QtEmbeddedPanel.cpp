/*
 * Mirrors an embedded panel's bounds, visibility and colour onto a plain Qt widget, updating the
 * base class first. The widget pointer becomes null if Qt destroys the widget with its parent, so
 * each method tests it before use.
 */
#include "platform/qt/QtEmbeddedPanel.h"

#include <QPalette>
#include <algorithm>

#include "platform/qt/QtViewerWidget.h"

namespace norlo::platform::qt {

QtEmbeddedPanel::QtEmbeddedPanel(QtViewerWidget& owner, QWidget* parent)
    : owner_(owner), widget_(new QWidget(parent)) {
  widget_->setAutoFillBackground(true);
  widget_->hide();
}

QtEmbeddedPanel::~QtEmbeddedPanel() {
  if (!widget_) return;
  widget_->hide();
  widget_->deleteLater();
}

void QtEmbeddedPanel::SetBounds(const Rect& bounds) {
  EmbeddedPanel::SetBounds(bounds);
  if (!widget_) return;
  // The bounds are converted by the owner's ToScreen, and the size is kept to at least one pixel.
  widget_->setGeometry(owner_.ToScreen(bounds.left), owner_.ToScreen(bounds.top),
                       std::max(1, owner_.ToScreen(bounds.Width())),
                       std::max(1, owner_.ToScreen(bounds.Height())));
}

void QtEmbeddedPanel::SetVisible(bool visible) {
  EmbeddedPanel::SetVisible(visible);
  if (widget_) widget_->setVisible(visible);
}

void QtEmbeddedPanel::SetColor(Color color) {
  EmbeddedPanel::SetColor(color);
  if (!widget_ || color == kColorNone) return;
  const Color c = ResolveColor(color);
  QPalette p = widget_->palette();
  // Red is the lowest byte, so 0x0000FF gives pure red.
  p.setColor(QPalette::Window, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
  widget_->setPalette(p);
}

}  // namespace norlo::platform::qt
