/*
 * Walks a menu bar's actions into flat rows of command and keys, then shows such rows in a
 * read-only two-column table. The walk recurses through submenus, passing down the path text
 * gathered so far. The window knows only the rows it is given, so collecting and showing can be
 * used separately.
 */
#include "app/KeyboardShortcuts.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

namespace norlo {
namespace {

void AddMenuRows(const QMenu& menu, const QString& path, std::vector<ShortcutRow>& rows) {
  for (QAction* action : menu.actions()) {
    if (action->isSeparator()) continue;
    const QString name = path + QStringLiteral(" > ") + PlainMenuText(action->text());
    // An action that opens a submenu gets no row itself; its name becomes the prefix of the rows
    // below it, as in "View > Zoom > In".
    if (QMenu* sub = action->menu()) {
      AddMenuRows(*sub, name, rows);
      continue;
    }
    QStringList keys;
    for (const QKeySequence& key : action->shortcuts())
      keys << key.toString(QKeySequence::NativeText);
    // An action with several shortcuts still makes one row, its keys joined by commas.
    if (!keys.isEmpty()) rows.push_back({name, keys.join(QStringLiteral(", "))});
  }
}

}  // namespace

QString PlainMenuText(const QString& menuText) {
  return QString(menuText).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

std::vector<ShortcutRow> MenuShortcutRows(const QMenuBar& menuBar) {
  std::vector<ShortcutRow> rows;
  for (QAction* action : menuBar.actions())
    if (QMenu* menu = action->menu()) AddMenuRows(*menu, PlainMenuText(menu->title()), rows);
  return rows;
}

QDialog* ShowKeyboardShortcuts(QWidget* parent, const std::vector<ShortcutRow>& rows) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("KeyboardShortcuts"));
  dialog->setWindowTitle(QStringLiteral("Keyboard Shortcuts"));
  // Closing deletes the dialog, so the returned pointer must not be used after that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  auto* table = new QTableWidget(static_cast<int>(rows.size()), 2, dialog);
  table->setHorizontalHeaderLabels({QStringLiteral("Command"), QStringLiteral("Keys")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    table->setItem(row, 0, new QTableWidgetItem(rows[row].command));
    table->setItem(row, 1, new QTableWidgetItem(rows[row].keys));
  }
  table->resizeColumnsToContents();
  table->horizontalHeader()->setStretchLastSection(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so the box emits rejected for it.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(table);
  layout->addWidget(buttons);
  dialog->resize(520, 480);
  // show() returns at once without blocking; the table items hold their own copies of the texts.
  dialog->show();
  return dialog;
}

}  // namespace norlo
