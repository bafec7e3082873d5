#pragma once
// A form control as a real Qt widget on the viewer's paint panel. The widget is made
// for the kind (line edit, push button, check box, radio button, list widget, combo
// box, plain text edit) and reports the user's actions to the listener. Radio buttons
// are not grouped by Qt: the page decides which of them go together.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/FormControl.h"

namespace norlo::platform::qt {

class QtViewerWidget;

class QtFormControl : public QObject, public FormControl {
 public:
  QtFormControl(FormControlKind kind, QtViewerWidget& owner, QWidget* parent);
  // The widget goes later, so that a control freed from inside one of its own
  // signals returns safely.
  ~QtFormControl() override;

  QWidget* Widget() const { return widget_; }

  void SetBounds(const Rect& bounds) override;
  Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override;
  bool Visible() const override;
  void SetEnabled(bool enabled) override;
  bool Enabled() const override;
  void SetFont(const FontDescription& font) override;
  void SetBackground(Color color) override;
  void SetFrameless(bool frameless) override;
  void SetTabStop(bool tabStop) override;
  bool TabStop() const override;
  void TakeFocus() override;
  bool HasFocus() const override;

  void SetText(const std::u16string& text) override;
  std::u16string Text() const override;
  void SetReadOnly(bool readOnly) override;
  void SetMaxLength(int length) override;
  void SetPasswordMode(bool password) override;
  void SetWordWrap(bool wrap) override;
  std::vector<std::u16string> DisplayedLines() const override;
  void MoveCaretToStart() override;

  void SetChecked(bool checked) override;
  bool Checked() const override;

  void ClearItems() override;
  void AddItem(const std::u16string& text) override;
  int ItemCount() const override;
  void SetMultiSelect(bool multi) override;
  void SetItemSelected(int index, bool selected) override;
  bool ItemSelected(int index) const override;
  void SetItemIndex(int index) override;
  int ItemIndex() const override;
  void ScrollToTop() override;

  int NaturalHeight() const override;
  int ScrollBarWidth() const override;
  int FrameSize() const override;
  bool PaintsItself() const override { return true; }

  // Applies the owner's zoom to the widget's place and font again.
  void Rescale();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Connect();
  void Report(void (FormControlListener::*call)());

  QtViewerWidget& owner_;
  QPointer<QWidget> widget_;
  Rect bounds_{};
  FontDescription font_{};
  bool fontSet_ = false;
  double fontZoom_ = 0;
  Color background_ = kColorNone;
  bool backgroundSet_ = false;
};

}  // namespace norlo::platform::qt
