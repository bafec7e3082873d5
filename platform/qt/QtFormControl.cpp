/*
 * Wraps one native Qt widget as a page form control. The constructor builds the widget for the
 * kind, then hooks it up twice: Connect takes the clicks and picks Qt reports as signals, while
 * eventFilter takes focus changes, keys and presses in text fields, and both end at listener_. The
 * setters and getters cast widget_ to the class they need, so a call that doesn't fit the kind
 * does nothing or gives a neutral value. The widget belongs to a Qt parent that may delete it
 * first, so widget_ can turn null at any time. Bounds and font are kept unzoomed, and Rescale
 * derives the screen values from them.
 */
#include "platform/qt/QtFormControl.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "platform/Platform.h"
#include "platform/qt/QtFont.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtViewerWidget.h"

namespace norlo::platform::qt {

namespace {

// The length is passed explicitly, so a null character inside the text doesn't cut the copy short.
std::u16string FromQString(const QString& s) {
  return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                        static_cast<std::size_t>(s.size()));
}

QWidget* MakeWidget(FormControlKind kind, QWidget* parent) {
  switch (kind) {
    case FormControlKind::Edit: return new QLineEdit(parent);
    case FormControlKind::Button: return new QPushButton(parent);
    case FormControlKind::CheckBox: return new QCheckBox(parent);
    case FormControlKind::RadioButton: {
      auto* radio = new QRadioButton(parent);
      // The page groups its radio buttons by name, not Qt by parent.
      radio->setAutoExclusive(false);
      return radio;
    }
    case FormControlKind::ListBox: return new QListWidget(parent);
    case FormControlKind::ComboBox: return new QComboBox(parent);
    case FormControlKind::Memo: return new QPlainTextEdit(parent);
  }
  // A kind the switch doesn't list gets a plain widget, because the constructor uses widget_
  // straight away without a null check.
  return new QWidget(parent);
}

ViewerKey ArrowKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left: return ViewerKey::Left;
    case Qt::Key_Up: return ViewerKey::Up;
    case Qt::Key_Right: return ViewerKey::Right;
    case Qt::Key_Down: return ViewerKey::Down;
    case Qt::Key_PageUp: return ViewerKey::PageUp;
    case Qt::Key_PageDown: return ViewerKey::PageDown;
    case Qt::Key_Home: return ViewerKey::Home;
    case Qt::Key_End: return ViewerKey::End;
    case Qt::Key_Space: return ViewerKey::Space;
    default: return ViewerKey::Other;
  }
}

}  // namespace

QtFormControl::QtFormControl(FormControlKind kind, QtViewerWidget& owner, QWidget* parent)
    : FormControl(kind), owner_(owner), widget_(MakeWidget(kind, parent)) {
  // An explicit hide keeps the widget hidden even when its parent is shown later, until
  // SetVisible(true).
  widget_->hide();
  widget_->installEventFilter(this);
  // The text areas of lists and memos receive the mouse.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_.data()))
    area->viewport()->installEventFilter(this);
  if (auto* list = qobject_cast<QListWidget*>(widget_.data()))
    list->setSelectionMode(QAbstractItemView::SingleSelection);
  Connect();
}

QtFormControl::~QtFormControl() {
  // Hiding a focused widget sends a focus-out, and a viewport's filter is still installed at this
  // point, so the listener is cut off before the widget is touched.
  listener_ = nullptr;
  if (widget_) {
    widget_->removeEventFilter(this);
    widget_->hide();
    widget_->deleteLater();
  }
}

// Reads listener_ when the signal fires, so a listener set or cleared after Connect takes effect.
// Nothing may use a member after the call, since the listener can free this control from inside
// it.
void QtFormControl::Report(void (FormControlListener::*call)()) {
  if (listener_) (listener_->*call)();
}

// Qt emits these signals for clicks and picks, not when setChecked or setCurrentIndex changes the
// state, so filling in a control from code reports nothing. Edits and memos have no branch here;
// eventFilter reports their clicks.
void QtFormControl::Connect() {
  QWidget* w = widget_.data();
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    QObject::connect(button, &QPushButton::clicked, this,
                     [this] { Report(&FormControlListener::ControlClick); });
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    // Without autoExclusive a click toggles the button, so one that was checked arrives here
    // unchecked. It is checked again before the listener can read its state.
    QObject::connect(radio, &QRadioButton::clicked, this, [this, radio] {
      // Clicking a checked radio button leaves it checked.
      if (!radio->isChecked()) radio->setChecked(true);
      Report(&FormControlListener::ControlClick);
    });
  } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
    QObject::connect(box, &QCheckBox::clicked, this,
                     [this] { Report(&FormControlListener::ControlClick); });
  } else if (auto* list = qobject_cast<QListWidget*>(w)) {
    QObject::connect(list, &QListWidget::itemClicked, this,
                     [this] { Report(&FormControlListener::ControlClick); });
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QObject::connect(combo, &QComboBox::activated, this,
                     [this] { Report(&FormControlListener::ControlClick); });
  }
}

// Returning true swallows the event and false lets the widget handle it as usual. Only key events
// can be swallowed; focus changes and mouse presses are reported and then passed on.
bool QtFormControl::eventFilter(QObject* watched, QEvent* event) {
  if (!listener_) return false;
  switch (event->type()) {
    case QEvent::FocusIn:
      // A viewport shares this filter, so the comparison limits focus reports to the control's own
      // widget.
      if (watched == widget_) listener_->ControlEnter();
      return false;
    case QEvent::FocusOut:
      if (watched == widget_) listener_->ControlExit();
      return false;
    case QEvent::MouseButtonPress:
      // A line edit gets the press on the widget itself and a memo on its viewport, so watched
      // isn't compared here. The press still goes on to Qt, which places the caret.
      if (kind_ == FormControlKind::Edit || kind_ == FormControlKind::Memo)
        listener_->ControlClick();
      return false;
    case QEvent::KeyPress: {
      if (watched != widget_) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (kind_ == FormControlKind::CheckBox || kind_ == FormControlKind::RadioButton) {
        const ViewerKey k = ArrowKeyOf(key->key());
        // Space stays with the widget, which toggles on it and reports through its clicked signal.
        if (k == ViewerKey::Other || k == ViewerKey::Space) return false;
        ShiftState shift = 0;
        if (key->modifiers() & Qt::ShiftModifier) shift |= kShiftKey;
        if (key->modifiers() & Qt::ControlModifier) shift |= kCtrlKey;
        // If the listener takes the key, Qt doesn't see it and so doesn't also move the focus with
        // the arrow.
        return listener_->ControlKeyDown(k, shift);
      }
      if (kind_ != FormControlKind::Edit && kind_ != FormControlKind::Memo) return false;
      // Both Enter keys are reported as a carriage return here, because the loop below skips
      // characters under 32.
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return listener_->ControlKeyPress(u'\r');
      const QString text = key->text();
      // Control characters such as Backspace (8) and Tab (9) reach the widget unreported. The
      // first character the listener takes ends the loop and swallows the whole event.
      for (QChar c : text)
        if (c.unicode() >= 32 && listener_->ControlKeyPress(c.unicode())) return true;
      return false;
    }
    default: return false;
  }
}

void QtFormControl::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  Rescale();
}

// Recomputes everything from the unzoomed bounds_, so repeated zoom changes don't add up rounding
// errors. Each side is at least one pixel, even for an empty box.
void QtFormControl::Rescale() {
  if (!widget_) return;
  widget_->setGeometry(owner_.ToScreen(bounds_.left), owner_.ToScreen(bounds_.top),
                       std::max(1, owner_.ToScreen(bounds_.Width())),
                       std::max(1, owner_.ToScreen(bounds_.Height())));
  // fontZoom_ is a plain copy of the owner's zoom, so an exact comparison is enough to notice a
  // change. Mere moves skip the font work.
  if (fontSet_ && fontZoom_ != owner_.Zoom()) SetFont(font_);
}

void QtFormControl::SetVisible(bool visible) {
  if (widget_) widget_->setVisible(visible);
}
bool QtFormControl::Visible() const {
  // Asks for the widget's own flag: isVisible would also be false while a parent is hidden.
  return widget_ && !widget_->isHidden();
}
void QtFormControl::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}
bool QtFormControl::Enabled() const {
  // Unlike Visible, this also turns false while a parent widget is disabled.
  return widget_ && widget_->isEnabled();
}

// The description and zoom are recorded first, even when no font can be applied. Without a current
// platform, or with a font that isn't a QtFont, the widget keeps the font it has.
void QtFormControl::SetFont(const FontDescription& font) {
  font_ = font;
  fontSet_ = true;
  fontZoom_ = owner_.Zoom();
  if (!widget_) return;
  Platform* backend = TryCurrent();
  FontPtr made = backend ? backend->Fonts().CreateFont(font) : nullptr;
  const auto* qtFont = dynamic_cast<const QtFont*>(made.get());
  if (!qtFont) return;
  // Zoom is applied to a copy, because the QtFont may be shared with other users of the same
  // description. A QFont sized in points reports a pixel size of -1 and is left unscaled.
  QFont f = qtFont->QtHandle();
  if (f.pixelSize() > 0) f.setPixelSize(std::max(1, owner_.ToScreen(f.pixelSize())));
  widget_->setFont(f);
}

void QtFormControl::SetBackground(Color color) {
  // Radio buttons take their flow's colour at every paint: only a change counts.
  if (!widget_ || (backgroundSet_ && color == background_)) return;
  background_ = color;
  backgroundSet_ = true;
  if (color == kColorNone) {
    // A default palette drops the colours set earlier, so the widget goes back to the inherited
    // ones.
    widget_->setPalette(QPalette());
    widget_->setAutoFillBackground(false);
    return;
  }
  const Color c = ResolveColor(color);
  QPalette p = widget_->palette();
  // Red sits in the lowest byte: a resolved 0x336699 gives QColor(153, 102, 51).
  const QColor q(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
  // Text fields and lists fill themselves with Base. Check boxes and radio buttons don't, so for
  // them auto-fill is turned on below and paints Window.
  p.setColor(QPalette::Base, q);
  p.setColor(QPalette::Window, q);
  widget_->setPalette(p);
  widget_->setAutoFillBackground(kind_ == FormControlKind::RadioButton ||
                                 kind_ == FormControlKind::CheckBox);
}

// QLineEdit isn't a QFrame and has its own switch, while lists and memos are frames. Buttons and
// combo boxes match neither cast and stay as they are.
void QtFormControl::SetFrameless(bool frameless) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) edit->setFrame(!frameless);
  if (auto* frame = qobject_cast<QFrame*>(widget_.data()))
    frame->setFrameShape(frameless ? QFrame::NoFrame : QFrame::StyledPanel);
}

void QtFormControl::SetTabStop(bool tabStop) {
  if (!widget_) return;
  // ClickFocus leaves the control reachable by mouse while Tab skips it. TabStop reads the same
  // choice back from the TabFocus bit, which StrongFocus contains.
  widget_->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
bool QtFormControl::TabStop() const {
  return widget_ && (widget_->focusPolicy() & Qt::TabFocus) != 0;
}
void QtFormControl::TakeFocus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}
bool QtFormControl::HasFocus() const {
  return widget_ && widget_->hasFocus();
}

void QtFormControl::SetText(const std::u16string& text) {
  const QString q = ToQString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
    edit->setText(q);
  else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data()))
    memo->setPlainText(QString(q).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget_.data()))
    button->setText(q);
}

std::u16string QtFormControl::Text() const {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) return FromQString(edit->text());
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    // The memo keeps line feeds; pages send CR LF.
    QString t = memo->toPlainText();
    // toPlainText separates lines with a single line feed, so "a\nb" becomes "a\r\nb" and no
    // carriage return is doubled.
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQString(t);
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget_.data()))
    return FromQString(button->text());
  return {};
}

void QtFormControl::SetReadOnly(bool readOnly) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data())) edit->setReadOnly(readOnly);
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data())) memo->setReadOnly(readOnly);
}

// Zero or a negative length means no limit of the page's own and restores Qt's default of 32767.
// Qt cuts text that is already longer than a new limit.
void QtFormControl::SetMaxLength(int length) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
    edit->setMaxLength(length > 0 ? length : 32767);
}

void QtFormControl::SetPasswordMode(bool password) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget_.data()))
    edit->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void QtFormControl::SetWordWrap(bool wrap) {
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    memo->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    // With the vertical bar shown in both modes, the wrapping width doesn't change when the text
    // outgrows the box.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  }
}

// Gives the memo's text as it is broken on screen, one entry per visual line. A block wrapped into
// lines that start at 0 and 6 with lengths 6 and 4 yields mid(0, 6) and mid(6, 4).
std::vector<std::u16string> QtFormControl::DisplayedLines() const {
  std::vector<std::u16string> lines;
  auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data());
  if (!memo) return lines;
  for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    // A block that isn't wrapped, or has no lines laid out yet, is given whole. An empty block
    // gives an empty string, so blank lines are kept.
    if (!layout || layout->lineCount() <= 1) {
      lines.push_back(FromQString(text));
      continue;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.push_back(FromQString(text.mid(line.textStart(), line.textLength())));
    }
  }
  return lines;
}

void QtFormControl::MoveCaretToStart() {
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget_.data())) {
    QTextCursor cursor = memo->textCursor();
    cursor.movePosition(QTextCursor::Start);
    // textCursor returns a copy, so the move has no effect on the memo until the cursor is set
    // back.
    memo->setTextCursor(cursor);
    memo->verticalScrollBar()->setValue(0);
  }
}

void QtFormControl::SetChecked(bool checked) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) button->setChecked(checked);
}
bool QtFormControl::Checked() const {
  auto* button = qobject_cast<QAbstractButton*>(widget_.data());
  return button && button->isChecked();
}

void QtFormControl::ClearItems() {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) list->clear();
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->clear();
}

void QtFormControl::AddItem(const std::u16string& text) {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) list->addItem(ToQString(text));
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->addItem(ToQString(text));
}

int QtFormControl::ItemCount() const {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) return list->count();
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return combo->count();
  return 0;
}

void QtFormControl::SetMultiSelect(bool multi) {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data()))
    list->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
}

void QtFormControl::SetItemSelected(int index, bool selected) {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
    // item gives null for an index outside the list, which makes such a call a no-op.
    if (QListWidgetItem* item = list->item(index)) item->setSelected(selected);
  } else if (selected) {
    // A combo box holds just one choice, so selecting an item makes it current and deselecting one
    // is ignored.
    SetItemIndex(index);
  }
}

bool QtFormControl::ItemSelected(int index) const {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
    const QListWidgetItem* item = list->item(index);
    return item && item->isSelected();
  }
  // ItemIndex is -1 when nothing is chosen, so without the range check index -1 would count as
  // selected.
  return index >= 0 && index == ItemIndex();
}

void QtFormControl::SetItemIndex(int index) {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) {
    // The old selection is dropped first, so that index -1 leaves a single-selection list with
    // nothing selected.
    if (list->selectionMode() == QAbstractItemView::SingleSelection) list->clearSelection();
    list->setCurrentRow(index);
  }
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->setCurrentIndex(index);
}

int QtFormControl::ItemIndex() const {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) return list->currentRow();
  if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) return combo->currentIndex();
  return -1;
}

void QtFormControl::ScrollToTop() {
  if (auto* list = qobject_cast<QListWidget*>(widget_.data())) list->scrollToTop();
}

// The size hint follows the zoomed font, so it is divided by the zoom to get page units: a hint of
// 31 at zoom 1.5 gives 21. A zoom of zero or less counts as 1.
int QtFormControl::NaturalHeight() const {
  if (!widget_) return 0;
  const double zoom = owner_.Zoom() > 0 ? owner_.Zoom() : 1.0;
  return static_cast<int>(std::lround(widget_->sizeHint().height() / zoom));
}

int QtFormControl::ScrollBarWidth() const {
  // The style's value is returned without any zoom applied; 16 stands in once the widget is gone.
  return widget_ ? widget_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

int QtFormControl::FrameSize() const {
  auto* frame = qobject_cast<QFrame*>(widget_.data());
  // Counts the frame on both sides, so a frame width of 1 gives 2. Widgets that aren't a QFrame,
  // line edits among them, give 4.
  return frame ? 2 * frame->frameWidth() : 4;
}

}  // namespace norlo::platform::qt
