#pragma once

#include "platform/Clipboard.h"

namespace norlo::platform::qt {

// The application clipboard: text as text/plain, the fragment as text/html; the X
// primary selection where the platform has one.
class QtClipboard : public Clipboard {
 public:
  void SetText(const std::u16string& text) override;
  void SetTextAndHtml(const std::u16string& text, const std::string& htmlUtf8) override;
  void SetPrimarySelection(const std::u16string& text, const std::string& htmlUtf8) override;
  std::u16string Text() const override;
  std::string Html() const override;
};

}  // namespace norlo::platform::qt
