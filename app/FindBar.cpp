/*
 * Ties the search field, its buttons and its toggles to the page shown. Find is the centre: it
 * runs FindInPage, then lets ShowMatches write the count and the marks, or goes back to the saved
 * place when nothing is sought or found. That place, the text and the toggles are kept in the
 * PageFindState, which belongs to the page searched and is swapped together with the viewer.
 * KeepPlace has to run before a search first moves the selection, which Open and Step see to when
 * the bar was hidden.
 */
#include "app/FindBar.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/PageFind.h"
#include "html/viewer/TPageViewer.h"

namespace norlo {

namespace {

QToolButton* BarButton(const QString& text, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

FindBar::FindBar(TPageViewer& viewer, PageFindState& state, QWidget* parent)
    : QWidget(parent), FViewer(&viewer), FState(&state) {
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setSpacing(4);
  layout->addWidget(new QLabel(QStringLiteral("Find:"), this));
  FField = new QLineEdit(this);
  FField->setMinimumWidth(120);
  FField->setMaximumWidth(260);
  FField->installEventFilter(this);
  layout->addWidget(FField, 1);
  FPrevious =
      BarButton(QStringLiteral("\u25B2"), QStringLiteral("Previous match (Shift+F3)"), this);
  FNext = BarButton(QStringLiteral("\u25BC"), QStringLiteral("Next match (F3)"), this);
  layout->addWidget(FPrevious);
  layout->addWidget(FNext);
  FMatchCase = new QCheckBox(QStringLiteral("Match case"), this);
  layout->addWidget(FMatchCase);
  FHighlightAll = new QCheckBox(QStringLiteral("Highlight all"), this);
  layout->addWidget(FHighlightAll);
  FStatus = new QLabel(this);
  FStatus->setTextFormat(Qt::PlainText);
  layout->addWidget(FStatus, 1);
  FClose = BarButton(QStringLiteral("\u2715"), QStringLiteral("Close (Esc)"), this);
  layout->addWidget(FClose);
  // Hidden explicitly, as Qt would otherwise show the bar together with its parent.
  setVisible(false);

  // textEdited is not emitted by setText, so SetViewer can fill the field without starting a
  // search.
  connect(FField, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  connect(FPrevious, &QToolButton::clicked, this, [this] { FindPrevious(); });
  connect(FNext, &QToolButton::clicked, this, [this] { FindNext(); });
  // Another case rule can change which match is the current one.
  connect(FMatchCase, &QCheckBox::toggled, this, [this] { Find(false, true); });
  connect(FHighlightAll, &QCheckBox::toggled, this, [this] {
    // With no text or a hidden bar there is nothing to mark; the box just keeps its new state for
    // later.
    if (FField->text().isEmpty() || !isVisible()) return;
    if (FHighlightAll->isChecked())
      ShowMatches({});
    else
      ClearMarks();
  });
  connect(FClose, &QToolButton::clicked, this, [this] { Close(); });
}

void FindBar::Open() {
  // A bar already open keeps its saved place and status, so opening it again only focuses the
  // field and selects the text.
  if (!isVisible()) {
    KeepPlace();
    StartInView();
    FStatus->clear();
  }
  setVisible(true);
  FField->setFocus(Qt::ShortcutFocusReason);
  FField->selectAll();
}

void FindBar::SetViewer(TPageViewer& viewer, PageFindState& state) {
  // Both calls work through the old pointers and so must come before the switch; after it they
  // would overwrite the new page's state with the old text and leave the old page marked.
  KeepState();
  ClearMarks();
  FViewer = &viewer;
  FState = &state;
  // setChecked emits toggled when the value changes. Unblocked, the case box would start a search
  // that can move the new page's selection.
  const QSignalBlocker blockCase(FMatchCase), blockAll(FHighlightAll);
  FField->setText(QString::fromStdU16String(state.text));
  FMatchCase->setChecked(state.matchCase);
  FHighlightAll->setChecked(state.highlightAll);
  FStatus->clear();
  setVisible(state.open);
  // Only counts and marks. Find would search again and, on a miss, move the page to its saved
  // place.
  if (state.open && !state.text.empty()) ShowMatches({});
}

void FindBar::KeepState() {
  FState->text = Sought();
  FState->matchCase = FMatchCase->isChecked();
  FState->highlightAll = FHighlightAll->isChecked();
  FState->open = isVisible();
}

void FindBar::Close() {
  // Noted before hiding, so that closing a bar that is already closed does not call OnClosed.
  const bool wasVisible = isVisible();
  ClearMarks();
  setVisible(false);
  FStatus->clear();
  if (wasVisible && OnClosed) OnClosed();
}

void FindBar::FindNext() {
  Step(false);
}

void FindBar::FindPrevious() {
  Step(true);
}

void FindBar::Step(bool reverse) {
  if (FField->text().isEmpty()) {
    Open();
    return;
  }
  // A step on a hidden bar that still has text saves the place first, since Find may move away
  // from it. Unlike Open, it does not call StartInView, so the search goes on from the caret even
  // when that is out of sight.
  if (!isVisible()) KeepPlace();
  setVisible(true);
  Find(reverse, false);
}

void FindBar::PageShown() {
  // A hidden bar needs nothing here, as its place is saved when it is next shown.
  if (!isVisible()) return;
  KeepPlace();
  if (!FField->text().isEmpty() && FHighlightAll->isChecked()) ShowMatches({});
}

void FindBar::KeepPlace() {
  ViewerDocument& document = FViewer->Document();
  FState->selB = document.SelB();
  FState->selE = document.SelE();
  FState->caret = FViewer->SelStart();
  FState->top = FViewer->VScrollBarPosition();
  FState->left = FViewer->HScrollBarPosition();
}

void FindBar::RestorePlace() {
  // The scroll positions come after the caret and the selection, so they have the last word over
  // where the page stands.
  FViewer->SetCaretPos(FState->caret);
  FViewer->Document().SetSelection(FState->selB, FState->selE);
  FViewer->SetVScrollBarPosition(FState->top);
  FViewer->SetHScrollBarPosition(FState->left);
  FViewer->Surface().Invalidate();
}

std::u16string FindBar::Sought() const {
  const QString text = FField->text();
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<std::size_t>(text.size()));
}

void FindBar::ShowMatches(const QString& wrapNote) {
  const std::u16string sought = Sought();
  const PageMatches matches = CountMatches(*FViewer, sought, FMatchCase->isChecked());
  const QString total =
      QString::number(matches.Starts.size()) + (matches.Capped ? QStringLiteral("+") : QString());
  // Current counts from zero and is negative when no match is the current one. Current 2 with 17
  // starts gives "3 of 17", or "3 of 17+" when the count was capped; without a current match it
  // reads "17 matches".
  QString status = matches.Current >= 0
                       ? QStringLiteral("%1 of %2").arg(matches.Current + 1).arg(total)
                       : QStringLiteral("%1 matches").arg(total);
  if (!wrapNote.isEmpty()) status += QStringLiteral(", ") + wrapNote;
  FStatus->setText(status);
  // The count is shown either way; only the marks depend on the box.
  if (!FHighlightAll->isChecked()) return;
  std::vector<std::pair<int, int>> marks;
  marks.reserve(matches.Starts.size());
  const int length = static_cast<int>(sought.size());
  // A match is as long as the sought text in UTF-16 units: a start of 40 and five units give the
  // pair 40 and 45.
  for (const int start : matches.Starts) marks.emplace_back(start, start + length);
  // Cells of a table are searched row by row, which the page's order can differ from.
  std::sort(marks.begin(), marks.end());
  FViewer->SetMarkedRanges(std::move(marks));
}

void FindBar::ClearMarks() {
  FViewer->SetMarkedRanges({});
}

// The reader scrolled away from the caret (or never placed one): the search
// begins at what the page shows, not at a place out of sight.
void FindBar::StartInView() {
  int x = 0, y = 0;
  const int top = FViewer->VScrollBarPosition();
  // In view means from top up to, but not including, top plus the panel's height: with top 300 and
  // height 200, y from 300 to 499. The height counts as at least 1, so a panel without one still
  // leaves a range. A caret that CursorToXY cannot place counts as out of view.
  const bool caretInView = FViewer->Document().CursorToXY(FViewer->SelStart(), x, y) && y >= top &&
                           y < top + std::max(FViewer->Surface().PanelBounds().Height(), 1);
  if (!caretInView) FViewer->SetSelStart(FirstPositionInView(*FViewer));
}

// fromMatchStart is true for typing and for the case box, where the current match may be found
// again, and false for a step, which has to move on.
void FindBar::Find(bool reverse, bool fromMatchStart) {
  const QString text = FField->text();
  if (text.isEmpty()) {
    // Nothing sought: the reader's place comes back, as after "Not found".
    RestorePlace();
    ClearMarks();
    FStatus->clear();
    return;
  }
  switch (FindInPage(*FViewer, Sought(), FMatchCase->isChecked(), reverse, fromMatchStart)) {
    case PageFindResult::Found: ShowMatches({}); break;
    case PageFindResult::FoundAfterWrap:
      ShowMatches(reverse ? QStringLiteral("continued from the bottom")
                          : QStringLiteral("continued from the top"));
      break;
    case PageFindResult::NotFound:
      // A successful search does not renew the saved place. If "ca" and "cat" move the page and
      // "catx" is nowhere, the reader returns to where the search began, not to the match for
      // "cat".
      RestorePlace();
      ClearMarks();
      FStatus->setText(QStringLiteral("Not found"));
      break;
  }
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FField && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (key->modifiers() & Qt::ShiftModifier)
        FindPrevious();
      else
        FindNext();
      // Returning true consumes the key, so neither the field nor its parents act on it as well.
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      Close();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace norlo
