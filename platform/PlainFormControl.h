#pragma once
// A form control as plain state, without a window: what a backend without a display
// gives a page (the page then paints the control's look itself), and the base of the
// headless backend's controls that tests drive.

#include <string>
#include <vector>

#include "platform/FormControl.h"

namespace norlo::platform {

class PlainFormControl : public FormControl {
 public:
  explicit PlainFormControl(FormControlKind kind) : FormControl(kind) {}

  void SetBounds(const Rect& bounds) override { bounds_ = bounds; }
  Rect Bounds() const override { return bounds_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  bool Visible() const override { return visible_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void SetFont(const FontDescription& font) override { font_ = font; }
  const FontDescription& Font() const { return font_; }
  void SetBackground(Color color) override { background_ = color; }
  Color Background() const { return background_; }
  void SetFrameless(bool frameless) override { frameless_ = frameless; }
  bool Frameless() const { return frameless_; }
  void SetTabStop(bool tabStop) override { tabStop_ = tabStop; }
  bool TabStop() const override { return tabStop_; }
  void TakeFocus() override { focused_ = true; }
  bool HasFocus() const override { return focused_; }

  void SetText(const std::u16string& text) override;
  std::u16string Text() const override { return text_; }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }
  void SetMaxLength(int length) override;
  int MaxLength() const { return maxLength_; }
  void SetPasswordMode(bool password) override { password_ = password; }
  bool PasswordMode() const { return password_; }
  void SetWordWrap(bool wrap) override { wordWrap_ = wrap; }
  bool WordWrap() const { return wordWrap_; }
  // The text's own lines: without a window nothing is wrapped.
  std::vector<std::u16string> DisplayedLines() const override;
  void MoveCaretToStart() override { caretAtStart_ = true; }
  bool CaretAtStart() const { return caretAtStart_; }

  void SetChecked(bool checked) override { checked_ = checked; }
  bool Checked() const override { return checked_; }

  void ClearItems() override;
  void AddItem(const std::u16string& text) override;
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  const std::vector<std::u16string>& Items() const { return items_; }
  void SetMultiSelect(bool multi) override { multi_ = multi; }
  bool MultiSelect() const { return multi_; }
  void SetItemSelected(int index, bool selected) override;
  bool ItemSelected(int index) const override;
  void SetItemIndex(int index) override;
  int ItemIndex() const override { return itemIndex_; }
  void ScrollToTop() override { topIndex_ = 0; }

  // An edit box's font height plus its frame and margins.
  int NaturalHeight() const override;
  int ScrollBarWidth() const override { return 16; }
  int FrameSize() const override { return 4; }
  bool PaintsItself() const override { return false; }

 protected:
  void SetFocusFlag(bool focused) { focused_ = focused; }
  // The text as the user would leave it after typing (cut to the maximum length).
  std::u16string Limited(const std::u16string& text) const;

 private:
  Rect bounds_{};
  bool visible_ = true;
  bool enabled_ = true;
  FontDescription font_{};
  Color background_ = kColorNone;
  bool frameless_ = false;
  bool tabStop_ = true;
  bool focused_ = false;
  std::u16string text_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  bool password_ = false;
  bool wordWrap_ = true;
  bool caretAtStart_ = false;
  bool checked_ = false;
  std::vector<std::u16string> items_;
  std::vector<bool> selected_;
  bool multi_ = false;
  int itemIndex_ = -1;
  int topIndex_ = 0;
};

}  // namespace norlo::platform
