/*
 * Picks the palette for a theme: dark colours built here, the application style's standard palette
 * for light, or the caller's desktop palette handed back unchanged.
 */
#include "app/WindowTheme.h"

#include <QApplication>
#include <QStyle>

namespace norlo {

namespace {

QPalette DarkPalette() {
  QPalette dark;
  const QColor window(45, 45, 48);
  const QColor base(30, 30, 30);
  const QColor text(220, 220, 220);
  const QColor muted(128, 128, 128);
  dark.setColor(QPalette::Window, window);
  dark.setColor(QPalette::WindowText, text);
  dark.setColor(QPalette::Base, base);
  dark.setColor(QPalette::AlternateBase, window);
  dark.setColor(QPalette::ToolTipBase, base);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::PlaceholderText, muted);
  dark.setColor(QPalette::Text, text);
  dark.setColor(QPalette::Button, window);
  dark.setColor(QPalette::ButtonText, text);
  dark.setColor(QPalette::BrightText, QColor(255, 100, 100));
  dark.setColor(QPalette::Light, QColor(70, 70, 74));
  dark.setColor(QPalette::Midlight, QColor(60, 60, 64));
  dark.setColor(QPalette::Mid, QColor(40, 40, 42));
  dark.setColor(QPalette::Dark, QColor(20, 20, 22));
  dark.setColor(QPalette::Shadow, Qt::black);
  dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(110, 170, 255));
  dark.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
  // The calls above set a role for every colour group, disabled included, so this loop must come
  // after them; run earlier, its muted grey would be overwritten and disabled text would look
  // enabled.
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    dark.setColor(QPalette::Disabled, role, muted);
  return dark;
}

}  // namespace

QPalette ThemePalette(WindowTheme theme, const QPalette& desktop) {
  switch (theme) {
    case WindowTheme::Light: return QApplication::style()->standardPalette();
    case WindowTheme::Dark: return DarkPalette();
    // Leaves the switch for the return below, which also serves a number cast to WindowTheme that
    // matches no enumerator.
    case WindowTheme::Desktop: break;
  }
  return desktop;
}

}  // namespace norlo
