#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace norlo {

class TPageViewer;
struct PageFindState;

// The find bar above the page (Ctrl+F): a field, Previous and Next, match case
// and highlight-all toggles and a line that says which match is selected of how
// many ("3 of 17"), that the search went round the page, or "Not found". Enter
// and F3 find the next match, Shift+Enter and Shift+F3 the previous one, Escape
// closes the bar and gives the page the focus back. Typing finds as the reader
// types, from the start of the current match, so a word being completed keeps
// its place; when the text is nowhere, the selection and the view go back to
// where they were before the search began.
class FindBar : public QWidget {
 public:
  // state: the search of the page searched, which the bar keeps up to date.
  FindBar(TPageViewer& viewer, PageFindState& state, QWidget* parent);

  // The page searched from now on (another tab's) with that tab's own search: the bar
  // shows as it was left there, its text, toggles, count and marks.
  void SetViewer(TPageViewer& viewer, PageFindState& state);

  // Shows the bar with its text selected and the cursor in it.
  void Open();
  void Close();
  // The next or previous match of the field's text; opens the bar when it has
  // no text yet.
  void FindNext();
  void FindPrevious();

  // Another page (or another place in it) is shown: "Not found" goes back there from
  // now on, and an open bar that highlights all matches marks the new page's.
  void PageShown();

  // Called after Escape or the close button, to give the focus back.
  std::function<void()> OnClosed;

  // For inspection by tests.
  QLineEdit* Field() const { return FField; }
  QCheckBox* MatchCaseBox() const { return FMatchCase; }
  QCheckBox* HighlightAllBox() const { return FHighlightAll; }
  QLabel* StatusLine() const { return FStatus; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The field and the toggles into the state.
  void KeepState();
  void Step(bool reverse);
  void Find(bool reverse, bool fromMatchStart);
  void StartInView();
  void KeepPlace();
  void RestorePlace();
  // The count in the status line and the marks on the page for the field's text.
  void ShowMatches(const QString& wrapNote);
  void ClearMarks();
  std::u16string Sought() const;

  TPageViewer* FViewer;
  QLineEdit* FField = nullptr;
  QToolButton* FPrevious = nullptr;
  QToolButton* FNext = nullptr;
  QCheckBox* FMatchCase = nullptr;
  QCheckBox* FHighlightAll = nullptr;
  QLabel* FStatus = nullptr;
  PageFindState* FState;
  QToolButton* FClose = nullptr;
};

}  // namespace norlo
