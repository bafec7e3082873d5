#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace norlo {

class TPageViewer;

// The find bar above the page (Ctrl+F): a field, Previous and Next, a match
// case toggle and a line that says "Not found" or that the search went round
// the page. Enter and F3 find the next match, Shift+Enter and Shift+F3 the
// previous one, Escape closes the bar and gives the page the focus back.
// Typing finds as the reader types, from the start of the current match, so
// a word being completed keeps its place.
class FindBar : public QWidget {
 public:
  FindBar(TPageViewer& viewer, QWidget* parent);

  // The page searched from now on (another tab's); the bar closes.
  void SetViewer(TPageViewer& viewer);

  // Shows the bar with its text selected and the cursor in it.
  void Open();
  void Close();
  // The next or previous match of the field's text; opens the bar when it has
  // no text yet.
  void FindNext();
  void FindPrevious();

  // Called after Escape or the close button, to give the focus back.
  std::function<void()> OnClosed;

  // For inspection by tests.
  QLineEdit* Field() const { return FField; }
  QCheckBox* MatchCaseBox() const { return FMatchCase; }
  QLabel* StatusLine() const { return FStatus; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(bool reverse);
  void Find(bool reverse, bool fromMatchStart);
  void StartInView();

  TPageViewer* FViewer;
  QLineEdit* FField = nullptr;
  QToolButton* FPrevious = nullptr;
  QToolButton* FNext = nullptr;
  QCheckBox* FMatchCase = nullptr;
  QLabel* FStatus = nullptr;
  QToolButton* FClose = nullptr;
};

}  // namespace norlo
