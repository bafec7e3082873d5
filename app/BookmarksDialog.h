#pragma once

#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

namespace norlo {

class Bookmarks;

// Bookmarks > Manage Bookmarks: the archive's bookmarks in a list where they
// are renamed (F2, or a double-click on the name), deleted (Delete) and
// opened (Enter, or Open).
class BookmarksDialog : public QDialog {
 public:
  BookmarksDialog(Bookmarks& bookmarks, std::function<void(std::size_t index)> open,
                  QWidget* parent);

  QListWidget* List() const { return FList; }
  void RemoveSelected();
  void OpenSelected();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Fill();

  Bookmarks& FBookmarks;
  std::function<void(std::size_t index)> FOpen;
  QListWidget* FList = nullptr;
  bool FFilling = false;
};

}  // namespace norlo
