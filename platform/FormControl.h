#pragma once
// The windowed controls that a page's form elements own: an edit box, a push
// button, a check box, a radio button, a list box, a drop-down list and a
// multi-line memo, children of a viewer's paint surface. The engine drives them
// through this interface and hears the user through FormControlListener; each
// backend supplies its own (real widgets on Qt, plain state without a display).

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Geometry.h"
#include "platform/ViewerSurface.h"

namespace norlo::platform {

enum class FormControlKind { Edit, Button, CheckBox, RadioButton, ListBox, ComboBox, Memo };

// What the user does to a control. Every call comes on the user-interface thread,
// from the control's own event; the control stays alive until the call returns.
class FormControlListener {
 public:
  virtual ~FormControlListener() = default;
  virtual void ControlEnter() = 0;
  virtual void ControlExit() = 0;
  // A button pressed, a box or radio button toggled, a list clicked, a drop-down opened.
  virtual void ControlClick() = 0;
  // A character typed (13 for Enter); true swallows it.
  virtual bool ControlKeyPress(char16_t Key) = 0;
  // An arrow or other key pressed on a check box or radio button; true takes it.
  virtual bool ControlKeyDown(ViewerKey Key, ShiftState Shift) = 0;
};

class FormControl {
 public:
  explicit FormControl(FormControlKind kind) : kind_(kind) {}
  virtual ~FormControl() = default;
  FormControl(const FormControl&) = delete;
  FormControl& operator=(const FormControl&) = delete;

  FormControlKind Kind() const { return kind_; }
  void SetListener(FormControlListener* listener) { listener_ = listener; }
  FormControlListener* Listener() const { return listener_; }

  // --- window ------------------------------------------------------------------
  // In paint-surface coordinates (page pixels).
  virtual void SetBounds(const Rect& bounds) = 0;
  virtual Rect Bounds() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Visible() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;
  virtual void SetFont(const FontDescription& font) = 0;
  // kColorNone: the desktop's own colour.
  virtual void SetBackground(Color color) = 0;
  // No frame of its own (the page draws a border around it).
  virtual void SetFrameless(bool frameless) = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  virtual bool TabStop() const = 0;
  virtual void TakeFocus() = 0;
  virtual bool HasFocus() const = 0;

  // --- text: edit and memo contents, button caption ------------------------------
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::u16string Text() const = 0;
  virtual void SetReadOnly(bool readOnly) = 0;
  // Characters an edit box takes; 0 for no limit.
  virtual void SetMaxLength(int length) = 0;
  // An edit box shows "*" for each character.
  virtual void SetPasswordMode(bool password) = 0;
  // A memo wraps its lines at words (true) or scrolls sideways (false).
  virtual void SetWordWrap(bool wrap) = 0;
  // The memo's lines as it shows them now (wrapped lines apart).
  virtual std::vector<std::u16string> DisplayedLines() const = 0;
  // The caret to the start, nothing selected, scrolled to the top.
  virtual void MoveCaretToStart() = 0;

  // --- check box and radio button --------------------------------------------------
  virtual void SetChecked(bool checked) = 0;
  virtual bool Checked() const = 0;

  // --- list box and drop-down list -------------------------------------------------
  virtual void ClearItems() = 0;
  virtual void AddItem(const std::u16string& text) = 0;
  virtual int ItemCount() const = 0;
  virtual void SetMultiSelect(bool multi) = 0;
  // Selection of one item (a multi-select list box).
  virtual void SetItemSelected(int index, bool selected) = 0;
  virtual bool ItemSelected(int index) const = 0;
  // The current item (-1 for none); in a single-select list it is the selection.
  virtual void SetItemIndex(int index) = 0;
  virtual int ItemIndex() const = 0;
  virtual void ScrollToTop() = 0;

  // --- measures ---------------------------------------------------------------------
  // Height of an edit box or drop-down list with its font and frame.
  virtual int NaturalHeight() const = 0;
  // Width of a vertical scroll bar; and of the frame around a list's or memo's client area
  // (both sides together).
  virtual int ScrollBarWidth() const = 0;
  virtual int FrameSize() const = 0;
  // True when the control shows itself on the surface; false when the page must
  // paint its look (a backend without a display).
  virtual bool PaintsItself() const = 0;

 protected:
  FormControlKind kind_;
  FormControlListener* listener_ = nullptr;
};

}  // namespace norlo::platform
