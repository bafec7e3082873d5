/*
 * Shows the bookmarks in a list whose row numbers are the indexes of the Bookmarks entries, so a
 * row goes straight to Rename, Remove or the open callback. That holds because Fill rebuilds all
 * rows from the entries after each change. The buttons and the key filter lead to the same
 * methods.
 */
#include "app/BookmarksDialog.h"

#include "app/Bookmarks.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace norlo {

using platform::qt::ToQString;

namespace {}  // namespace

BookmarksDialog::BookmarksDialog(Bookmarks& bookmarks, std::function<void(std::size_t index)> open,
                                 QWidget* parent)
    : QDialog(parent), FBookmarks(bookmarks), FOpen(std::move(open)) {
  setWindowTitle(QStringLiteral("Bookmarks"));
  resize(420, 320);
  auto* layout = new QVBoxLayout(this);
  FList = new QListWidget(this);
  FList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
  FList->installEventFilter(this);
  layout->addWidget(FList);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* openButton =
      buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::ActionRole);
  QPushButton* renameButton =
      buttons->addButton(QStringLiteral("&Rename"), QDialogButtonBox::ActionRole);
  QPushButton* deleteButton =
      buttons->addButton(QStringLiteral("&Delete"), QDialogButtonBox::ActionRole);
  buttons->addButton(QDialogButtonBox::Close);
  layout->addWidget(buttons);
  connect(openButton, &QPushButton::clicked, this, [this] { OpenSelected(); });
  connect(renameButton, &QPushButton::clicked, this, [this] {
    if (QListWidgetItem* item = FList->currentItem()) FList->editItem(item);
  });
  connect(deleteButton, &QPushButton::clicked, this, [this] { RemoveSelected(); });
  // Close has the reject role, so the box reports it as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // Skips the signals that Fill itself causes; only an edit by the reader goes on.
    if (FFilling) return;
    const QString title = item->text().trimmed();
    const auto index = static_cast<std::size_t>(FList->row(item));
    // A blank name is not stored, and the Fill below brings the old title back into the row.
    if (!title.isEmpty()) FBookmarks.Rename(index, title.toStdU16String());
    Fill();
    // Fill selects the first row, so the edited one is selected again.
    FList->setCurrentRow(static_cast<int>(index));
  });
  Fill();
}

void BookmarksDialog::Fill() {
  // Each item is in the list before its flags and tooltip are set, and both emit itemChanged.
  // Without this guard the handler would call Fill again while the loop runs.
  FFilling = true;
  FList->clear();
  for (const Bookmark& bookmark : FBookmarks.Entries()) {
    auto* item = new QListWidgetItem(ToQString(bookmark.title), FList);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setToolTip(ToQString(
        bookmark.fragment.empty() ? bookmark.page : bookmark.page + u"#" + bookmark.fragment));
  }
  if (FList->count() > 0) FList->setCurrentRow(0);
  FFilling = false;
}

void BookmarksDialog::RemoveSelected() {
  const int row = FList->currentRow();
  if (row < 0) return;
  FBookmarks.Remove(static_cast<std::size_t>(row));
  Fill();
  // Selects the row that moved up, or the new last one: after deleting row 4 of 0 to 4, row 3. An
  // emptied list gives -1, which is no selection in Qt.
  FList->setCurrentRow(std::min(row, FList->count() - 1));
}

void BookmarksDialog::OpenSelected() {
  const int row = FList->currentRow();
  if (row < 0) return;
  // The row is read and the dialog dismissed before the callback runs.
  accept();
  FOpen(static_cast<std::size_t>(row));
}

bool BookmarksDialog::eventFilter(QObject* watched, QEvent* event) {
  // Keys of the list, not while a name is being edited (the editor has them).
  if (watched == FList && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      RemoveSelected();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      OpenSelected();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace norlo
