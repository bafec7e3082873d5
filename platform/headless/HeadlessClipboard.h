/*
 * Keeps text and HTML in plain strings so that a copy can be read back at once. The primary
 * selection has its own pair of strings, so setting it leaves the main content as it was.
 */
#pragma once

#include <string>

#include "platform/Clipboard.h"

namespace norlo::platform::headless {

// An in-memory clipboard. SetText drops any HTML, as a new clipboard content does.
class HeadlessClipboard : public Clipboard {
 public:
  void SetText(const std::u16string& text) override {
    text_ = text;
    html_.clear();
    // Counts calls, not differences: setting the same text twice adds 2.
    ++changes_;
  }
  void SetTextAndHtml(const std::u16string& text, const std::string& htmlUtf8) override {
    text_ = text;
    html_ = htmlUtf8;
    ++changes_;
  }
  // Leaves changes_ alone, so ChangeCount() tells only of the main content.
  void SetPrimarySelection(const std::u16string& text, const std::string& htmlUtf8) override {
    primaryText_ = text;
    primaryHtml_ = htmlUtf8;
  }
  std::u16string Text() const override { return text_; }
  std::string Html() const override { return html_; }
  int ChangeCount() const { return changes_; }
  std::u16string PrimaryText() const { return primaryText_; }
  std::string PrimaryHtml() const { return primaryHtml_; }

 private:
  std::u16string primaryText_;
  std::string primaryHtml_;
  std::u16string text_;
  std::string html_;
  int changes_ = 0;
};

}  // namespace norlo::platform::headless
