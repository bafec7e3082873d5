#pragma once

#include <QPalette>

namespace norlo {

// View > Theme: the window's colours, and with them the colours of pages
// that set none of their own.
enum class WindowTheme { Desktop = 0, Light = 1, Dark = 2 };

// The palette of a theme; `desktop` is the desktop's own, as the program
// found it at start.
QPalette ThemePalette(WindowTheme theme, const QPalette& desktop);

}  // namespace norlo
