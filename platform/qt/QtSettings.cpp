#include "platform/qt/QtSettings.h"

#include <QApplication>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>

namespace norlo::platform::qt {

int QtSettings::WheelScrollLines() const {
  return std::max(1, QGuiApplication::styleHints()->wheelScrollLines());
}

int QtSettings::ScrollBarSize() const {
  const QStyle* style = QApplication::style();
  return style ? std::max(1, style->pixelMetric(QStyle::PM_ScrollBarExtent)) : 16;
}

int QtSettings::DoubleClickMilliseconds() const {
  return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

}  // namespace norlo::platform::qt
