#pragma once

#include <QString>
#include <vector>

class QDialog;
class QMenuBar;
class QWidget;

namespace norlo {

// A menu item's text without its mnemonic marks and trailing dots.
QString PlainMenuText(const QString& menuText);

// One line of Help > Keyboard Shortcuts: what is done and the keys that do it.
struct ShortcutRow {
  QString command;
  QString keys;
};

// The commands of the menu bar that have keys, menu by menu in menu order
// ("Go > Back"), with their keys as the desktop writes them; submenus are
// walked too.
std::vector<ShortcutRow> MenuShortcutRows(const QMenuBar& menuBar);

// The list as a window of its own over `parent`, closed with Esc or Close;
// named "KeyboardShortcuts".
QDialog* ShowKeyboardShortcuts(QWidget* parent, const std::vector<ShortcutRow>& rows);

}  // namespace norlo
