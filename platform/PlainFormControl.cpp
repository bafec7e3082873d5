/*
 * Keeps a form control's text and list state in plain members, with no window behind them. Text
 * passes through Limited both when it is set and when the limit changes. List selection lives in
 * itemIndex_ for single choice and in the selected_ flags for multiple choice, and multi_ decides
 * which one is used.
 */
#include "platform/PlainFormControl.h"

#include <algorithm>

#include "platform/Platform.h"

namespace norlo::platform {

std::u16string PlainFormControl::Limited(const std::u16string& text) const {
  if (kind_ != FormControlKind::Edit || maxLength_ <= 0 ||
      text.size() <= static_cast<std::size_t>(maxLength_))
    return text;
  // With a limit of 3, "ab" followed by a surrogate pair is cut to "ab".
  std::size_t n = static_cast<std::size_t>(maxLength_);
  // Never half a surrogate pair.
  if (text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;
  return text.substr(0, n);
}

void PlainFormControl::SetText(const std::u16string& text) {
  text_ = Limited(text);
  caretAtStart_ = false;
}

void PlainFormControl::SetMaxLength(int length) {
  maxLength_ = std::max(0, length);
  // The cut is permanent: raising the limit later does not bring text back.
  text_ = Limited(text_);
}

std::vector<std::u16string> PlainFormControl::DisplayedLines() const {
  // Starting with one line means empty text gives one empty line, and a trailing break adds
  // another.
  std::vector<std::u16string> lines(1);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    const char16_t c = text_[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

void PlainFormControl::ClearItems() {
  items_.clear();
  selected_.clear();
  itemIndex_ = -1;
  topIndex_ = 0;
}

void PlainFormControl::AddItem(const std::u16string& text) {
  items_.push_back(text);
  selected_.push_back(false);
}

void PlainFormControl::SetItemSelected(int index, bool selected) {
  if (index < 0 || index >= ItemCount()) return;
  if (!multi_) {
    // Deselecting an item that is not the current one leaves the choice alone.
    SetItemIndex(selected ? index : (itemIndex_ == index ? -1 : itemIndex_));
    return;
  }
  selected_[static_cast<std::size_t>(index)] = selected;
}

bool PlainFormControl::ItemSelected(int index) const {
  if (index < 0 || index >= ItemCount()) return false;
  if (!multi_) return index == itemIndex_;
  return selected_[static_cast<std::size_t>(index)];
}

void PlainFormControl::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < ItemCount() ? index : -1;
}

int PlainFormControl::NaturalHeight() const {
  // A negative height grows by a quarter: -12 gives 15, so 21 is returned if no font can be
  // created.
  int height = font_.height < 0 ? -font_.height + -font_.height / 4 : font_.height;
  if (Platform* backend = TryCurrent()) {
    if (FontPtr font = backend->Fonts().CreateFont(font_)) height = font->Metrics().height;
  }
  return std::max(height, 1) + 6;
}

}  // namespace norlo::platform
