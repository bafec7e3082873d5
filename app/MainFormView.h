#pragma once

#include <string>

namespace norlo {

// The window pieces the navigation drives: caption, history list box, history
// panel, the Back/Forward/History buttons, the status line, messages, the
// desktop's own programs for web and mail links, and closing. TMainForm
// implements it with real widgets; tests implement it with a recording fake.
class MainFormView {
 public:
  virtual ~MainFormView() = default;

  virtual void SetCaption(const std::u16string& caption) = 0;

  // An entry of the history list box shows the page's title; the member name
  // is its tooltip.
  virtual void AddHistoryItem(const std::u16string& title, const std::u16string& page) = 0;
  virtual void ClearHistoryItems() = 0;
  virtual void RemoveHistoryItem(int index) = 0;
  // Entry `index` now stands for another page (a redirect replaced it).
  virtual void SetHistoryItem(int index, const std::u16string& title,
                              const std::u16string& page) = 0;
  virtual void SelectHistoryItem(int index) = 0;
  // Index of the selected entry of the history list box, -1 when none is.
  virtual int SelectedHistoryItem() const = 0;

  virtual int HistoryPanelWidth() const = 0;
  virtual void SetHistoryPanelWidth(int width) = 0;
  virtual void SetHistoryButtonCaption(const std::u16string& caption) = 0;

  virtual void SetBackEnabled(bool enabled) = 0;
  virtual void SetForwardEnabled(bool enabled) = 0;

  // A short note in the status line (empty clears it).
  virtual void SetStatus(const std::u16string& text) = 0;
  // One modal message about a failure.
  virtual void ShowError(const std::u16string& text) = 0;
  // Hands a web or mail address to the desktop's browser or mail program;
  // False when the desktop has none for it.
  virtual bool OpenExternal(const std::u16string& url) = 0;

  virtual void CloseWindow() = 0;
};

}  // namespace norlo
