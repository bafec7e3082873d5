#pragma once

#include <string>

namespace norlo::platform {

// The system clipboard with the two formats the viewer writes: Unicode text, and an
// HTML fragment offered next to it (as the text/html format, holding the HTML itself:
// UTF-8, no platform header).
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::u16string& text) = 0;
  // Both formats in one clipboard change.
  virtual void SetTextAndHtml(const std::u16string& text, const std::string& htmlUtf8) = 0;
  // The primary selection, where the desktop has one (X11: what a middle click pastes);
  // nothing happens elsewhere. An empty htmlUtf8 offers the text alone.
  virtual void SetPrimarySelection(const std::u16string& text, const std::string& htmlUtf8) = 0;
  virtual std::u16string Text() const = 0;
  // Empty when the clipboard holds no HTML.
  virtual std::string Html() const = 0;
};

}  // namespace norlo::platform
