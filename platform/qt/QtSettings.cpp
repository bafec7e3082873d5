/*
 * Answers the viewer's questions about desktop settings by asking Qt at the moment of the call.
 * Nothing is cached, so a changed style or palette shows at the next call.
 */
#include "platform/qt/QtSettings.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleHints>
#include <algorithm>

namespace norlo::platform::qt {

// A desktop that reports 0 lines still gives 1, so a wheel step never counts as nothing.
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

Color QtSettings::DesktopColor(SystemColor which) const {
  QPalette::ColorRole role;
  switch (which) {
    case SystemColor::Window: role = QPalette::Base; break;
    case SystemColor::WindowText: role = QPalette::Text; break;
    case SystemColor::ButtonFace: role = QPalette::Button; break;
    case SystemColor::ButtonText: role = QPalette::ButtonText; break;
    case SystemColor::Highlight: role = QPalette::Highlight; break;
    case SystemColor::HighlightText: role = QPalette::HighlightedText; break;
    // Returns at once, so role is set whenever the palette is read below.
    default: return SystemSettings::DesktopColor(which);
  }
  // The Active group keeps the colours the same when the window loses focus.
  const QColor c = QApplication::palette().color(QPalette::Active, role);
  return Rgb(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
             static_cast<std::uint8_t>(c.blue()));
}

}  // namespace norlo::platform::qt
